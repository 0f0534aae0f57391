// The audio devices' constructors (platform internal; see audio.h).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "platform/audio.h"

namespace plat {

// The render threads keep their own clock: the platform's clock goes
// through the backend, which is the main thread's to choose.
inline uint64_t NowMicros() {
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

// Frames the device threads render in one cycle.
constexpr int kCycleFrames = 512;

// The SDL output; null (with the reason in `why`) when none opens or SDL's
// dummy driver is the one chosen.
AudioDevice* MakeSDLAudioDevice(char* why, size_t size);
AudioDevice* MakeNullAudioDevice();
AudioDevice* MakeCaptureAudioDevice();

}  // namespace plat
