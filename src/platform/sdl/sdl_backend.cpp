// The SDL backend: starting and stopping SDL, and the backend's factory.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_manager.h"

namespace plat {
namespace sdl {

namespace {

const Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

// When no display answers, SDL quietly falls back to its "offscreen" or
// "dummy" video driver: neither shows a window, and the offscreen one's
// single-buffered contexts fail the game's OpenGL checks later with no hint
// of the display. Only when asked for by name are they what is wanted.
bool WindowlessDriver(const char* driver) {
    return driver && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0);
}

}  // namespace

bool SDLBackend::Start() {
    if (started_) return true;
    const char* asked = getenv("SDL_VIDEODRIVER");
    // A display server that does not answer yet (a busy X server just
    // started) gets one more chance after a short wait.
    for (int attempt = 1;; ++attempt) {
        if (SDL_Init(kSubsystems) != 0) {
            fprintf(stderr, "Cannot open the display: %s\n", SDL_GetError());
            return false;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        if ((asked && *asked) || !WindowlessDriver(driver)) break;
        char name[32];
        snprintf(name, sizeof(name), "%s", driver);
        SDL_QuitSubSystem(kSubsystems);
        if (attempt == 2) {
            const char* display = getenv("DISPLAY");
            fprintf(stderr,
                    "Cannot open the display: no display server answered (DISPLAY=%s); SDL offers only its "
                    "\"%s\" video driver, which shows no window\n",
                    display ? display : "", name);
            return false;
        }
        SDL_Delay(500);
    }
    SDL_StartTextInput();
    const char* alerts = getenv("ZANTRIO_ALERTS");
    alertsToStderrOnly_ = alerts && strcmp(alerts, "stderr") == 0;
    started_ = true;
    return true;
}

void SDLBackend::Stop() {
    if (!started_) return;
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) DestroyWindowQuietly(window_);
    window_ = nullptr;
    // SDL_Quit frees every cursor it made.
    cursor_ = nullptr;
    for (auto& named : namedCursors_) named.second.cursor = nullptr;
    SDL_Quit();
    started_ = false;
}

}  // namespace sdl

Backend* MakeSDLBackend() { return new sdl::SDLBackend(); }

}  // namespace plat
