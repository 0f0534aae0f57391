// The fake backend's clock: advanced by hand and by sleeps.
#include "platform/fake/fake_backend.h"

namespace plat {
namespace fake {

void AdvanceClock(uint64_t micros) { S().now += micros; }
uint64_t Now() { return S().now; }
std::vector<uint64_t> Sleeps() { return std::vector<uint64_t>(S().sleeps.begin(), S().sleeps.end()); }
uint64_t SleepCount() { return S().sleepCount; }

uint64_t FakeBackend::Micros() { return S().now; }

void FakeBackend::SleepTill(uint64_t deadline) {
    State& s = S();
    s.sleeps.push_back(deadline > s.now ? deadline - s.now : 0);
    if (s.sleeps.size() > kSleepsKept) s.sleeps.pop_front();
    ++s.sleepCount;
    if (deadline > s.now) s.now = deadline;
}

}  // namespace fake
}  // namespace plat
