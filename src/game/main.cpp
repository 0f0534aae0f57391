#include "game/main.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/GUI.h"
#include "engine/Utils.h"
#include "engine/Video.h"
#include "host/MacDisplay.h"
#include "host/MacFolders.h"
#include "host/MacTools.h"
#include "sound/Audio.h"

unsigned WindowWidth = 0;
unsigned WindowHeight = 0;
vertex WindowVirtualSize(8.0f / 3.0f, 2.0f, 100.0f);

namespace {

template <class T>
control* Create() {
    return new T();
}

const float kFrameCap = 0.028571429f;  // 1/35 s

// The settings the game object will own; until it loads them, the defaults
// for a first start in a window.
float sStartupSettings[10];

float Sane(float value, float lowest, float highest, float fallback) {
    if (std::isnan(value) || value < lowest || value > highest) return fallback;
    return value;
}

}  // namespace

const ControlKind kControlKinds[29] = {
    {"static", nullptr},      {"button", nullptr},        {"edit", nullptr},        {"text", nullptr},
    {"slider", nullptr},      {"scroll", nullptr},        {"check", nullptr},       {"link", nullptr},
    {"key", nullptr},         {"fps", nullptr},           {"timer", nullptr},       {"list", nullptr},
    {"group", nullptr},       {"clone", nullptr},         {"radiobut", nullptr},    {"sound_trigger", nullptr},
    {"power_meter", nullptr}, {"gui_letter", nullptr},    {"picture", nullptr},     {"animation", nullptr},
    {"trophy", nullptr},      {"multielems", nullptr},    {"newspin", nullptr},     {"statusbar", nullptr},
    {"ai", nullptr},          {"newpanel", nullptr},      {"fade", nullptr},        {"bkwheel", nullptr},
    {"msg", nullptr},
};

control* NewControl(const char* name) {
    if (!name) return nullptr;
    for (const ControlKind& kind : kControlKinds) {
        if (strcmp(kind.tag, name) == 0) return kind.create ? kind.create() : nullptr;
    }
    return nullptr;
}

void DefaultSettings(float s[10]) {
    const float defaults[10] = {0.5f, 0.5f, 0.0f, 640, 480, 32, 0, 1, 0, 0};
    memcpy(s, defaults, sizeof(defaults));
}

StartupDisplay ReadStartupDisplay(const float s[10]) {
    float defaults[10];
    DefaultSettings(defaults);
    StartupDisplay d;
    d.fullscreen = static_cast<unsigned char>(static_cast<int>(Sane(s[2], 0, 1, defaults[2]))) != 0;
    d.width = static_cast<unsigned>(Sane(s[3], 0, 16384, defaults[3]));
    d.height = static_cast<unsigned>(Sane(s[4], 0, 16384, defaults[4]));
    d.depth = static_cast<int>(Sane(s[5], 0, 64, defaults[5]));
    d.refresh = static_cast<int>(Sane(s[6], 0, 1000, defaults[6]));
    d.vsync = s[7] != 0;  // NaN counts as not equal: vertical sync on
    return d;
}

namespace {

// Sets the display mode of the settings; a refused mode falls back to a
// window of the same size, then to 640x480, so there is always a window.
void SetStartupMode(const StartupDisplay& d) {
    if (MacDisplay::SetMode(d.fullscreen, static_cast<int>(d.width), static_cast<int>(d.height), d.depth,
                            d.refresh))
        return;
    if (MacDisplay::SetMode(false, static_cast<int>(d.width), static_cast<int>(d.height), d.depth, d.refresh)) {
        return;
    }
    WindowWidth = 640;
    WindowHeight = 480;
    MacDisplay::SetMode(false, 640, 480, d.depth, d.refresh);
}

void ShowError(const char* text) { MessageBoxA(nullptr, text, "Error", MB_OK); }

void ReleaseModules() {
    AUDIO.Release();
    GUI.Release();
    VIDEO.Release();
}

}  // namespace

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char folder[1024];
    char* saveFolder = nullptr;
    if (MacFolders::GetApplicationSupportFolderPath(folder, sizeof(folder)) == 0)
        strcopy(saveFolder, stradd(folder, "/"));
    else
        strcopy(saveFolder, "");

    DefaultSettings(sStartupSettings);
    StartupDisplay display = ReadStartupDisplay(sStartupSettings);
    WindowWidth = display.width;
    WindowHeight = display.height;
    SetStartupMode(display);
    HWND__* window = reinterpret_cast<HWND__*>(MacDisplay::GetMainWindow());

    int result = 0;
    bool started = false;
    try {
        const char* failure = nullptr;
        if (!VIDEO.CreateGlWindow(window, WindowVirtualSize, false))
            failure = VIDEO.error;
        else if (!AUDIO.Init(window))
            failure = AUDIO.error;
        if (failure) {
            ShowError(failure);
            result = 1;
        } else if (!GUI.Load(NewControl)) {
            ShowError(GUI.error);
            result = 1;
        } else {
            started = true;
            VIDEO.referenceFrameTime = kFrameCap;
            VIDEO.SetActive(true);
            VIDEO.ResizeWindow(WindowWidth, WindowHeight);
            MacTools::SetCursorID(0);  // the arrow
            VIDEO.SetVSync(display.vsync);
            while (VIDEO.Refresh()) {
                AUDIO.RefreshBuffers();
            }
        }
    } catch (long status) {
        fprintf(stderr, "The game stopped on host status %ld.\n", status);
        result = 1;
    } catch (...) {
        fprintf(stderr, "The game stopped on an unexpected error.\n");
        result = 1;
    }
    (void)started;
    ReleaseModules();
    free(saveFolder);
    return result;
}
