// Clocks and sleeping.
#pragma once

#include <cstdint>

namespace plat {

// Monotonic microseconds since an arbitrary start; safe from any thread.
uint64_t Microseconds();
// Blocks the calling thread until Microseconds() reaches the deadline.
void SleepUntil(uint64_t deadlineMicroseconds);

}  // namespace plat
