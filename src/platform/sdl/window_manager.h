// Whether a window manager looks after the game's window.
#pragma once

struct SDL_Window;

namespace plat {

// True when the window's display has a window manager running, and for every
// video driver but X11 (their compositors always manage windows); false on a
// bare X server (Xvfb, a kiosk session), where nobody answers the requests a
// window manager would act on.
bool WindowManagerRunning(SDL_Window* window);

}  // namespace plat
