// The SDL backend: starting and stopping SDL, and the backend's factory.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_manager.h"

namespace plat {
namespace sdl {

bool SDLBackend::Start() {
    if (started_) return true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        fprintf(stderr, "Cannot open the display: %s\n", SDL_GetError());
        return false;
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
