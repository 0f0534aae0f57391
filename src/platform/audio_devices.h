// The audio devices' constructors (platform internal; see audio.h).
#pragma once

#include <cstddef>

#include "platform/audio.h"

namespace plat {

// The SDL output; null (with the reason in `why`) when none opens or SDL's
// dummy driver is the one chosen.
AudioDevice* MakeSDLAudioDevice(char* why, size_t size);
AudioDevice* MakeNullAudioDevice();
AudioDevice* MakeCaptureAudioDevice();

}  // namespace plat
