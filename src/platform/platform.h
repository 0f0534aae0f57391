// Choosing the implementation of the platform services.
//
// The real one runs on SDL2, OpenGL and POSIX; the fake one scripts events,
// records the display and answers alerts at once, for tests. The choice is
// made once, before any service is used.
#pragma once

namespace plat {

enum BackendKind { kBackendSDL, kBackendFake };

// Picks the backend from ZANTRIO_PLATFORM ("fake" or "sdl"; SDL by default).
void SelectBackendFromEnvironment();
void SelectBackend(BackendKind kind);
BackendKind CurrentBackendKind();
// Starts the backend's devices; false with a message on stderr when the
// real display cannot be opened.
bool StartPlatform();
void StopPlatform();

}  // namespace plat
