#include "game/main.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/files/Filesys.h"
#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/Utils.h"
#include "engine/Video.h"
#include "game/Game.h"
#include "game/autoplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/gui_triggers.h"
#include "game/triggers/vocabularies.h"
#include "game/controls/ai_game.h"
#include "game/controls/control_kinds.h"
#include "game/controls/ctrl_animation.h"
#include "game/rules/gameplay_port.h"
#include "game/screens/ai_game_link.h"
#include "game/screens/round_screen_port.h"
#include "host/MacDisplay.h"
#include "host/MacFolders.h"
#include "host/MacTools.h"
#include "platform/display.h"
#include "sound/Audio.h"

unsigned WindowWidth = 0;
unsigned WindowHeight = 0;
vertex WindowVirtualSize(8.0f / 3.0f, 2.0f, 100.0f);

namespace {

const float kFrameCap = 0.028571429f;  // 1/35 s

float Sane(float value, float lowest, float highest, float fallback) {
    if (std::isnan(value) || value < lowest || value > highest) return fallback;
    return value;
}

// A pixel size: negative sizes become 0, as the conversion to an unsigned
// size has always made them; NaN and sizes beyond any display become the
// default, so the conversion below never sees a value it cannot hold.
unsigned PixelSize(float value, float fallback) {
    if (std::isnan(value) || value > 16384) value = fallback;
    if (value < 0) value = 0;
    return static_cast<unsigned>(value);
}

}  // namespace

void ConnectGame() {
    ConnectProfileViews(ctrl_animation::ForgetEverywhere);
    rules::SetGameplayPort(&rules::RoundScreenPort());
    ConnectAiGame(&GameplayAiGame());
    CharacterFiles files;
    files.loadRegistry = contestant_characters::LoadRegistry;
    files.countSkins = contestant_characters::CountSkins;
    ConnectCharacterFiles(files);
}

void DefaultSettings(float s[10]) {
    // The settings record's own defaults, so there is one table of them.
    tSettings defaults;
    defaults.SetDefaults();
    for (int i = 0; i < tSettings::kCount; ++i) s[i] = defaults.Get(i);
}

StartupDisplay ReadStartupDisplay(const float s[10]) {
    float defaults[10];
    DefaultSettings(defaults);
    StartupDisplay d;
    d.fullscreen = static_cast<unsigned char>(static_cast<int>(Sane(s[2], 0, 1, defaults[2]))) != 0;
    d.width = PixelSize(s[3], defaults[3]);
    d.height = PixelSize(s[4], defaults[4]);
    d.depth = static_cast<int>(Sane(s[5], 0, 64, defaults[5]));
    d.refresh = static_cast<int>(Sane(s[6], 0, 1000, defaults[6]));
    d.vsync = s[7] != 0;  // NaN counts as not equal: vertical sync on
    return d;
}

bool FitStartupSize(StartupDisplay& d, int screenWidth, int screenHeight) {
    unsigned maxW = screenWidth > 0 ? static_cast<unsigned>(screenWidth) : 16384u;
    unsigned maxH = screenHeight > 0 ? static_cast<unsigned>(screenHeight) : 16384u;
    // A screen smaller than the minimum still gets the minimum.
    maxW = std::max(maxW, kMinimumWidth);
    maxH = std::max(maxH, kMinimumHeight);
    unsigned w = std::min(std::max(d.width, kMinimumWidth), maxW);
    unsigned h = std::min(std::max(d.height, kMinimumHeight), maxH);
    bool changed = w != d.width || h != d.height;
    d.width = w;
    d.height = h;
    return changed;
}

namespace {

// Sets the display mode of the settings; a refused mode (or one without a
// size) falls back to a window of the same size, then to 640x480, so there
// is always a window to draw in.
void SetStartupMode(const StartupDisplay& d) {
    int w = static_cast<int>(d.width), h = static_cast<int>(d.height);
    if (w && h && MacDisplay::SetMode(d.fullscreen, w, h, d.depth, d.refresh)) return;
    if (w && h && MacDisplay::SetMode(false, w, h, d.depth, d.refresh)) return;
    WindowWidth = 640;
    WindowHeight = 480;
    MacDisplay::SetMode(false, 640, 480, d.depth, d.refresh);
}

void ShowError(const char* text) { MessageBoxA(nullptr, text, "Error", MB_OK); }

// What went wrong with the player's files but does not stop the game: on
// stderr, and in an alert (shown in window mode only, like every alert).
void TellPlayer(const char* text) {
    if (!text || !*text) return;
    fprintf(stderr, "%s\n", text);
    MessageBoxA(nullptr, text, "Zantrio 2", MB_OK | MB_ICONEXCLAMATION);
}

// Every release is harmless for a module that never started.
void ReleaseModules() {
    AUDIO.Release();
    GUI.Release();
    TXT.Release();
    RES.Release();
    RES.DeferTextures(false);
    FILESYS.Release();
    VIDEO.Release();
}

// The modules in their fixed order; the failing one's message, else null.
const char* StartModules(HWND__* window) {
    if (!VIDEO.CreateGlWindow(window, WindowVirtualSize, false)) return VIDEO.error;
    if (!FILESYS.Init("Zantrio.xml")) return FILESYS.error;
    if (!RES.Init()) return RES.error;
    // Images are decoded when first drawn: the screens and characters not
    // yet shown cost the first frame nothing.
    RES.DeferTextures(true);
    if (!TXT.Load()) return TXT.error;
    if (!AUDIO.Init(window)) return AUDIO.error;
    return nullptr;
}

void RunFrames() {
    while (VIDEO.Refresh()) {
        LoadHeldGameData();
        AUDIO.RefreshBuffers();
        GAME.Loop();
        autoplay::Frame();
        if (GAME.quit) break;
    }
}

}  // namespace

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    ConnectGame();
    char folder[1024];
    std::string folderNote;
    if (MacFolders::GetApplicationSupportFolderPath(folder, sizeof(folder)) == 0) {
        GAME.SetSaveFolder(stradd(folder, "/"));
        if (*MacFolders::ApplicationSupportFallback())
            folderNote = std::string("Saving in <") + folder + ">: " + MacFolders::ApplicationSupportFallback();
    } else {
        GAME.SetSaveFolder("");
        folderNote = "No folder for saved games could be made: saving in the current folder";
    }
    // Damaged save files are not failures: the player is told what was kept
    // once there is a window to tell it in.
    std::string loadNote;
    if (!GAME.Load()) loadNote = GAME.error;

    float settings[tSettings::kCount];
    for (int i = 0; i < tSettings::kCount; ++i) settings[i] = GAME.settings.Get(i);
    StartupDisplay display = ReadStartupDisplay(settings);
    // A size from damaged or hand-made settings (1 x 1, 16384 x 16384) is
    // replaced, and the replacement is what gets saved.
    plat::Rect screen = plat::MainDisplayBounds();
    if (FitStartupSize(display, screen.Width(), screen.Height())) {
        GAME.settings.Set(tSettings::kWidth, static_cast<float>(display.width));
        GAME.settings.Set(tSettings::kHeight, static_cast<float>(display.height));
    }
    WindowWidth = display.width;
    WindowHeight = display.height;
    SetStartupMode(display);
    HWND__* window = reinterpret_cast<HWND__*>(MacDisplay::GetMainWindow());
    TellPlayer(folderNote.c_str());
    TellPlayer(loadNote.c_str());
    contestant_characters::InstallTextureInterface();

    int result = 0;
    bool guiLoaded = false;
    try {
        const char* failure = StartModules(window);
        // The trigger vocabulary is registered before the screens load: names
        // are resolved when they do.
        if (!failure) LoadTriggerVocabularies();
        if (failure) {
            ShowError(failure);
            result = 1;
        } else if (!GUI.Load(NewControl)) {
            ShowError(GUI.error);
            result = 1;
        } else {
            guiLoaded = true;
            InitGuiElements();
            char bindingError[1024];
            if (!LoadedScreensAreTheGames()) {
                // Screens of another kind (the engine's demo of its controls):
                // nothing of the game's own runs on them, so nothing is bound.
                fprintf(stderr, "These screens are not the game's own: its records stay unbound.\n");
            } else if (!CheckGuiElements(bindingError, sizeof(bindingError), NewControl)) {
                // The game reaches its controls by position: a screen
                // description that does not fit would drive the wrong ones.
                ShowError(bindingError);
                result = 1;
            }
        }
        if (guiLoaded && result == 0) {
            VIDEO.referenceFrameTime = kFrameCap;
            VIDEO.SetActive(true);
            VIDEO.ResizeWindow(WindowWidth, WindowHeight);
            MacTools::SetCursorID(0);  // the arrow
            bool started = GAME.Start();
            TellPlayer(GAME.error);
            if (started) {
                VIDEO.SetVSync(display.vsync);
                const char* games = getenv("ZANTRIO_AUTOPLAY_GAMES");
                autoplay::Start(autoplay::ModeFromEnvironment(), games ? atoi(games) : 0);
                // A click whose press and release fall between two frames
                // still presses the button it is on.
                INPUT.HoldQuickReleases(true);
                HoldGameDataUntilShown(true);
                RunFrames();
                HoldGameDataUntilShown(false);
                if (autoplay::Failed()) result = 1;
            }
        }
    } catch (long status) {
        // The game must still save what it has: log and go on to the quit.
        fprintf(stderr, "The game stopped on host status %ld.\n", status);
        result = 1;
    } catch (...) {
        fprintf(stderr, "The game stopped on an unexpected error.\n");
        result = 1;
    }
    if (guiLoaded && !GAME.Quit()) TellPlayer(GAME.error);
    ReleaseModules();
    return result;
}
