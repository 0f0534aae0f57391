// The fake backend's events: the scripted queue (waiting advances the clock).
#include "platform/fake/fake_backend.h"

namespace plat {
namespace fake {

void QueueEvent(const Event& e) { S().events.push_back(e); }
void QueueQuitRequest() { S().events.push_back(MakeQuitRequestEvent()); }
size_t PendingEvents() { return S().events.size(); }

bool FakeBackend::NextEvent(Event& out, double wait) {
    if (S().events.empty()) {
        if (wait > 0) S().now += static_cast<uint64_t>(wait * 1e6);
        return false;
    }
    out = S().events.front();
    S().events.pop_front();
    return true;
}

void FakeBackend::Flush() { S().events.clear(); }

}  // namespace fake
}  // namespace plat
