// The fake backend's clock: advanced by hand and by sleeps.
#include "platform/fake/fake_backend.h"

namespace plat {
namespace fake {

void AdvanceClock(uint64_t micros) { S().now += micros; }
uint64_t Now() { return S().now; }
const std::vector<uint64_t>& Sleeps() { return S().sleeps; }

uint64_t FakeBackend::Micros() { return S().now; }

void FakeBackend::SleepTill(uint64_t deadline) {
    if (deadline > S().now) {
        S().sleeps.push_back(deadline - S().now);
        S().now = deadline;
    } else {
        S().sleeps.push_back(0);
    }
}

}  // namespace fake
}  // namespace plat
