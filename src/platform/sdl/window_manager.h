// Whether a window manager looks after the game's window.
#pragma once

struct SDL_Window;

namespace plat {

// True when the window's display has a window manager running, and for every
// video driver but X11 (their compositors always manage windows); false on a
// bare X server (Xvfb, a kiosk session), where nobody answers the requests a
// window manager would act on.
bool WindowManagerRunning(SDL_Window* window);

// On X11, from then on: an X error caused by the game's window gone from
// under it (another client destroyed it, as `xdotool windowclose` does)
// neither ends the process nor prints anything; WindowLost() then says so
// once, and the game closes as if its close box had been pressed.
void WatchForWindowLoss(SDL_Window* window);
bool WindowLost();
// SDL_DestroyWindow; for a window lost from under the game, with its errors
// let pass rather than printed.
void DestroyWindowQuietly(SDL_Window* window);

}  // namespace plat
