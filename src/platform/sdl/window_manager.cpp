// Xlib only here: its macros (Status, Bool, None ...) would clash with our
// names elsewhere.
#include "platform/sdl/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <atomic>

namespace plat {

namespace {

std::atomic<bool> gLost{false};
std::atomic<bool> gTold{false};

// Xlib's default handler prints the error and exits; with the window gone
// every request that names it fails, so the first failure is taken as the
// window's loss and the rest are let pass.
int OnXError(Display*, XErrorEvent* e) {
    if (e && (e->error_code == BadWindow || e->error_code == BadDrawable || e->error_code == BadMatch)) gLost = true;
    return 0;
}

}  // namespace

void WatchForWindowLoss(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSetErrorHandler(OnXError);
}

bool WindowLost() { return gLost && !gTold.exchange(true); }

void DestroyWindowQuietly(SDL_Window* window) {
    if (!window) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Display* display = nullptr;
    if (gLost && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        display = info.info.x11.display;
        XSetErrorHandler(OnXError);
    }
    SDL_DestroyWindow(window);
    // The errors of a window already gone arrive now, while they are let pass.
    if (display) XSync(display, False);
}

bool WindowManagerRunning(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // A running window manager announces itself on the root window.
    Display* display = info.info.x11.display;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool announced = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                              &type, &format, &count, &after, &data) == Success &&
                           type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return announced;
}

}  // namespace plat
