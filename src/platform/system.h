// System facts and small services the host start-up and tools ask about.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

namespace plat {

// The packed system version the host layer checks: major in the high byte
// (two BCD digits), minor in bits 4-7, revision in bits 0-3. This stand-in
// offers the service level of release 10.4.9 and reports 0x1049; 0 means the
// query failed.
uint32_t SystemVersion();

// Starts the movie services the host expects at start-up; 0 on success.
// Nothing here plays movies, so the real backend always succeeds.
Status StartMovieServices();

// Flags of the volume that holds the path: 0x0080 hardware-locked (never
// reported here), 0x8000 software-locked (mounted read-only). Fails with
// the status when the volume cannot be read.
enum : uint16_t { kVolumeHardwareLocked = 0x0080, kVolumeSoftwareLocked = 0x8000 };
Status GetVolumeFlags(const char* path, uint16_t& flags);

// Mouse buttons (bit 0 primary, 1 secondary, 2 tertiary) and modifier bits
// (events.h) held right now, as the hardware reports them.
uint32_t HeldMouseButtons();
uint32_t HeldModifiers();
// Caps Lock and Num Lock are on.
bool CapsLockOn();
bool NumLockOn();

// The last OpenGL error of the current context: 0 for none, else the GL
// error number with its text. Reading it clears it.
int GetGLError(char* text, size_t size);
// The last error of the context services (pixel formats, contexts): 0 for
// none, else a number with its text. Reading it clears it.
int GetContextError(char* text, size_t size);

}  // namespace plat
