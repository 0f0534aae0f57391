// The SDL backend's clock: POSIX's monotonic clock.
#include <time.h>

#include <cerrno>

#include "platform/sdl/sdl_backend.h"

namespace plat {
namespace sdl {

uint64_t SDLBackend::Micros() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

void SDLBackend::SleepTill(uint64_t deadline) {
    timespec ts;
    ts.tv_sec = static_cast<time_t>(deadline / 1000000u);
    ts.tv_nsec = static_cast<long>((deadline % 1000000u) * 1000u);
    // The deadline is absolute, so a sleep cut short by a signal goes back to waiting with the
    // same timespec and needs no remaining time worked out; a deadline already past returns at
    // once.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

}  // namespace sdl
}  // namespace plat
