// The options windows: volumes, the display mode, quality and vertical sync, in the menu and during a game.
#include "game/triggers/menu_options.h"

#include <cmath>
#include <cstdio>

#include "engine/Video.h"
#include "engine/gui/GUI.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_slider.h"
#include "engine/gui/ctrl_static.h"
#include "game/Game.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/menu_profiles.h"
#include "game/triggers/menu_triggers.h"
#include "game/triggers/trigger_support.h"
#include "host/win32/MacWin32.h"
#include "sound/Audio.h"

using namespace triggers;

namespace {

// {height, width} of the resolution slider's steps, and the refresh rates.
const int kResolutions[3][2] = {{480, 640}, {600, 800}, {768, 1024}};
const int kRefreshRates[4] = {60, 75, 85, 100};

// Null for a missing control as well as for one of another type, so the helpers below do nothing
// or give a default instead of failing.
ctrl_slider* Slider(control* c) { return dynamic_cast<ctrl_slider*>(c); }
ctrl_check* Check(control* c) { return dynamic_cast<ctrl_check*>(c); }

// Without a slider the value is 0, which ResolutionIndex and RefreshIndex turn into their first
// step.
float SliderValue(control* c) {
    ctrl_slider* s = Slider(c);
    return s ? s->value : 0;
}

bool Ticked(control* c) {
    ctrl_check* box = Check(c);
    return box && box->ticked;
}

void SetSlider(control* c, float v) {
    if (ctrl_slider* s = Slider(c)) s->SetValue(v);
}

void SetCheck(control* c, bool on) {
    if (ctrl_check* box = Check(c)) box->SetValue(on);
}

// A volume: 0 to 1 whatever the slider holds.
float Volume(float v) {
    // The negated test also catches NaN, which would fail v <= 0 and slip through.
    if (!(v > 0)) return 0;
    return v < 1 ? v : 1;
}

// The settings are floats addressed by slot. The handlers here use 0 and 1 for sound and music
// volume, 2 full screen, 3 and 4 width and height, 5 the colour box's 32 or 16, 6 the refresh
// rate, 7 vertical sync, 8 and 9 the positions of the resolution and refresh sliders.
int Setting(int i) { return static_cast<int>(GAME.settings.Get(i)); }

// The choices that count only in full screen: their labels, the colour
// box, the refresh slider and its text.
void ShowFullScreenChoices(bool shown) {
    for (int entry : {15, 5, 14, 4, 19}) SetShown(MENU_OPTIONS[entry], shown);
}

}  // namespace

// Cuts the slider into three nearly equal parts: 0.5 gives 0.4999 * 3 = 1.4997, so step 1
// (800x600). NaN fails the first test and returns before the cast to int, which would be undefined
// for it.
int ResolutionIndex(float s) {
    if (!(s > 0.0001f)) return 0;
    if (s >= 1) return 2;
    const int k = static_cast<int>((s - 0.0001f) * 3);
    return k < 2 ? k : 2;
}

// The same with four parts: 0.6 gives 0.5999 * 4 = 2.3996, so step 2 (85 Hz).
int RefreshIndex(float s) {
    if (!(s > 0.0001f)) return 0;
    if (s >= 1) return 3;
    const int k = static_cast<int>((s - 0.0001f) * 4);
    return k < 3 ? k : 3;
}

// An index outside the table takes the nearer end: -1 gives 640, 7 gives 1024.
int ResolutionWidth(int index) { return kResolutions[index < 0 ? 0 : index > 2 ? 2 : index][1]; }
int ResolutionHeight(int index) { return kResolutions[index < 0 ? 0 : index > 2 ? 2 : index][0]; }
int RefreshRate(int index) { return kRefreshRates[index < 0 ? 0 : index > 3 ? 3 : index]; }

// The button is shown first and hidden only when every comparison passes, so each early return
// leaves it visible. Modes are compared, not slider positions: moving from 0.4 to 0.6 stays on
// 800x600 and counts as no change. Refresh rate and colour matter only in full screen.
void CheckShowApply() {
    control* apply = MENU_OPTIONS[8];
    ShowButton(apply, true);
    const int r = ResolutionIndex(SliderValue(MENU_OPTIONS[3]));
    const bool full = Ticked(MENU_OPTIONS[6]);
    if (full != (Setting(2) != 0)) return;
    if (ResolutionWidth(r) != Setting(3) || ResolutionHeight(r) != Setting(4)) return;
    if (full) {
        if (RefreshRate(RefreshIndex(SliderValue(MENU_OPTIONS[4]))) != Setting(6)) return;
        if (Ticked(MENU_OPTIONS[5]) != (Setting(5) == 32)) return;
    }
    ShowButton(apply, false);
}

// Fills the controls from the stored settings. The sliders take their saved positions (slots 8 and
// 9), while the texts take the saved mode itself. ApplyVideo also calls this to drop choices the
// display refused.
bool InitOptions(void*, const char*) {
    const tSettings& s = GAME.settings;
    ShowButton(MENU_OPTIONS[8], false);
    SetSlider(MENU_OPTIONS[2], s.Get(0));
    SetSlider(MENU_OPTIONS[1], s.Get(1));
    SetCheck(MENU_OPTIONS[6], s.Get(2) != 0);
    SetCheck(MENU_OPTIONS[5], Setting(5) == 32);
    SetSlider(MENU_OPTIONS[3], s.Get(8));
    SetSlider(MENU_OPTIONS[4], s.Get(9));
    char line[64];
    snprintf(line, sizeof(line), "{%.0fx%.0f}", static_cast<double>(s.Get(3)), static_cast<double>(s.Get(4)));
    SetText(MENU_OPTIONS[18], line);
    snprintf(line, sizeof(line), "{%.0f Hz}", static_cast<double>(s.Get(6)));
    SetText(MENU_OPTIONS[19], line);
    ShowFullScreenChoices(s.Get(2) != 0);
    Show(MENU_OPTIONS[17]);
    Show(MENU_OPTIONS[7]);
    SetCheck(MENU_OPTIONS[7], s.Get(7) != 0);
    return true;
}

// Takes effect and is stored at once, without the Apply button. The sender must be a control,
// since the cast from void* cannot check it.
bool ModifySoundValue(void* sender, const char*) {
    control* slider = sender ? static_cast<control*>(sender) : nullptr;
    if (!Slider(slider)) return true;
    const float v = Volume(Slider(slider)->value);
    GAME.settings.Set(0, v);
    AUDIO.SetVolumeToExistingSounds(v, GAME.music);
    return true;
}

bool ModifyMusicValue(void* sender, const char*) {
    control* slider = sender ? static_cast<control*>(sender) : nullptr;
    if (!Slider(slider)) return true;
    const float v = Volume(Slider(slider)->value);
    GAME.settings.Set(1, v);
    // The volume is already stored above, so it is kept even when there is no valid music to set
    // it on.
    if (AUDIO.ValidateSound(GAME.music)) GAME.music->SetVolume(v);
    return true;
}

// Changes only what the window shows; the display itself switches in ApplyVideo.
bool ToggleFullscreenWindowed(void*, const char*) {
    ShowFullScreenChoices(Ticked(MENU_OPTIONS[6]));
    CheckShowApply();
    return true;
}

bool ToggleHighQuality(void*, const char*) {
    CheckShowApply();
    return true;
}

// Flips the stored value instead of reading the check box, which InitOptions sets from the same
// slot. It acts at once, so CheckShowApply leaves slot 7 out.
bool ToggleVSync(void*, const char*) {
    GAME.settings.Set(7, GAME.settings.Get(7) == 0 ? 1.0f : 0.0f);
    VIDEO.SetVSync(GAME.settings.Get(7) != 0);
    return true;
}

bool ModifyResolution(void*, const char*) {
    const int r = ResolutionIndex(SliderValue(MENU_OPTIONS[3]));
    char line[64];
    snprintf(line, sizeof(line), "{%ix%i}", ResolutionWidth(r), ResolutionHeight(r));
    SetText(MENU_OPTIONS[18], line);
    CheckShowApply();
    return true;
}

bool ModifyRefreshRate(void*, const char*) {
    char line[64];
    snprintf(line, sizeof(line), "{%i Hz}", RefreshRate(RefreshIndex(SliderValue(MENU_OPTIONS[4]))));
    SetText(MENU_OPTIONS[19], line);
    CheckShowApply();
    return true;
}

// Tries the chosen mode in a scratch tSettings and copies it to the stored settings only on
// success, so after a failure GAME.settings still describes the mode to return to.
bool ApplyVideo(void*, const char*) {
    const float resolutionSlider = SliderValue(MENU_OPTIONS[3]), refreshSlider = SliderValue(MENU_OPTIONS[4]);
    const int r = ResolutionIndex(resolutionSlider), f = RefreshIndex(refreshSlider);
    const bool full = Ticked(MENU_OPTIONS[6]);
    tSettings t;
    for (int i = 0; i < tSettings::kCount; ++i) t.Set(i, 0);
    t.Set(2, full ? 1.0f : 0.0f);
    t.Set(3, static_cast<float>(ResolutionWidth(r)));
    t.Set(4, static_cast<float>(ResolutionHeight(r)));
    t.Set(5, Ticked(MENU_OPTIONS[5]) ? 32.0f : 16.0f);
    t.Set(6, static_cast<float>(RefreshRate(f)));
    if (!t.ApplyVideoSettings()) {
        // The display goes back to the stored mode before the message.
        GAME.settings.ApplyVideoSettings();
        GUI.OpenWindow("VIDEO_ERROR");
        InitOptions(nullptr, nullptr);
        return false;
    }
    tSettings& s = GAME.settings;
    s.Set(2, t.Get(2));
    // The position is saved, not the step, so the thumb reappears where it was left.
    s.Set(8, resolutionSlider < 0 ? 0 : resolutionSlider > 1 ? 1 : resolutionSlider);
    s.Set(3, t.Get(3));
    s.Set(4, t.Get(4));
    // A windowed mode leaves the stored colour, refresh rate and refresh slider alone, so the last
    // full-screen choices survive.
    if (full) {
        s.Set(5, t.Get(5));
        s.Set(9, refreshSlider < 0 ? 0 : refreshSlider > 1 ? 1 : refreshSlider);
        s.Set(6, t.Get(6));
    }
    ShowButton(MENU_OPTIONS[8], false);
    return true;
}

bool InitInGameOptions(void*, const char*) {
    SetSlider(GAME_SETTINGS_IGM_WND[4], GAME.settings.Get(1));
    SetSlider(GAME_SETTINGS_IGM_WND[5], GAME.settings.Get(0));
    SetCheck(GAME_SETTINGS_IGM_WND[6], GAME.settings.Get(2) != 0);
    return true;
}

// Unlike the options window, the tick switches the display immediately. Slots 3 to 6 are copied
// from the stored settings, so only slot 2 can differ and only it is stored afterwards.
bool ToggleInGameFullscreenWindowed(void*, const char*) {
    const bool full = Ticked(GAME_SETTINGS_IGM_WND[6]);
    tSettings t;
    t.Set(2, full ? 1.0f : 0.0f);
    for (int i = 3; i <= 6; ++i) t.Set(i, GAME.settings.Get(i));
    if (!t.ApplyVideoSettings()) {
        GAME.settings.ApplyVideoSettings();
        MessageBoxA(VIDEO.window, "NOT SUPPORTED!", "ERROR!", 0);
        // Undoes the tick, so that the box again shows the mode still stored.
        SetCheck(GAME_SETTINGS_IGM_WND[6], !full);
        return false;
    }
    GAME.settings.Set(2, t.Get(2));
    return true;
}
