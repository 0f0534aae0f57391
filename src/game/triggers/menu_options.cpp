// The options windows: volumes, the display mode, quality and vertical sync, in the menu and during a game.
#include "game/triggers/menu_triggers.h"

// Not built yet: each answers true and does nothing.
bool InitOptions(void*, const char*) { return true; }
bool ModifySoundValue(void*, const char*) { return true; }
bool ModifyMusicValue(void*, const char*) { return true; }
bool ToggleFullscreenWindowed(void*, const char*) { return true; }
bool ToggleHighQuality(void*, const char*) { return true; }
bool ToggleVSync(void*, const char*) { return true; }
bool ModifyResolution(void*, const char*) { return true; }
bool ModifyRefreshRate(void*, const char*) { return true; }
bool ApplyVideo(void*, const char*) { return true; }
bool InitInGameOptions(void*, const char*) { return true; }
bool ToggleInGameFullscreenWindowed(void*, const char*) { return true; }
