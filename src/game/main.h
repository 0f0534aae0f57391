// The game's entry, its start-up and frame loop.
#pragma once

#include "engine/Types.h"
#include "host/win32/MacWin32.h"


extern unsigned WindowWidth;
extern unsigned WindowHeight;
extern vertex WindowVirtualSize;

// Connects the game's rooms below to the ones above them: the round screen
// as the rules' port, the game's link for the computer contestants, the
// contestant views' character files for the game object. WinMain does it
// first; a test that runs the game on its screens does it too.
void ConnectGame();

// The whole game runs inside this call. 0 after a normal run; 1 when a
// module failed to start (the host exits with it).
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

// Settings as WinMain reads them before the display mode is set: NaN or out
// of range values become their defaults.
struct StartupDisplay {
    bool fullscreen;
    unsigned width, height;
    int depth, refresh;
    bool vsync;
};
StartupDisplay ReadStartupDisplay(const float settings[10]);
// The smallest window the screens are laid out for.
const unsigned kMinimumWidth = 640, kMinimumHeight = 480;
// Brings the size within what can be shown: at least 640 x 480, at most the
// screen (screen sides of 0 mean unknown: no upper bound but 16384). True
// when it changed anything.
bool FitStartupSize(StartupDisplay& display, int screenWidth, int screenHeight);
// The default settings record.
void DefaultSettings(float settings[10]);
