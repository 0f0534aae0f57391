// The game's two windows (document window, full screen), display modes and
// the OpenGL context the video window draws with.
#pragma once

#include "platform/display.h"
#include "platform/types.h"

struct OpaqueContextRef {
    plat::GLContextRef context = nullptr;
    plat::WindowRef drawable = nullptr;
    int rendererID = 0;
    bool setUp = false;
};

namespace MacDisplay {

// Remembers the desktop mode. Always 0.
plat::Status Initialize();
// Creates both windows hidden; -50 before Initialize.
plat::Status SetupDisplay(int width, int height);
// Full screen takes a mode of exactly the requested size; when the display
// has none, it keeps the desktop's mode and the window takes the desktop's
// size (the view is scaled into it). False for sizes outside 1..16384, and
// for full screen when neither such a mode nor the desktop's is known.
bool SetMode(bool fullscreen, int width, int height, int depth, int refresh);
OpaqueContextRef* CreateScreenContext(int depthBits, bool stencil, int samples, int unused, int swapFlag,
                                      bool& auxBuffers);
void SwapContext(OpaqueContextRef* context);
// True when the driver took the interval.
bool SetSwapInterval(OpaqueContextRef* context, int interval);
void ReleaseContext(OpaqueContextRef*& context);
void SetCurrentContext(OpaqueContextRef* context);
void UpdateScreenContext();
void ReleaseDisplay();
bool IsFullscreen();
bool InWindowMode();
plat::WindowRef GetMainWindow();
// The drawing port of the main window: on this host the window itself.
plat::WindowRef GetMainPort();
void GlobalToLocal(plat::Point& point);
bool PointInWindow(plat::Point point);
void GetCurrentDimensions(int& width, int& height);

// Tests: forget every window, context and mode.
void ResetForTests();
int SwapCountForTests();

}  // namespace MacDisplay
