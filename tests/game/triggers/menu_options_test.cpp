// The options window: the sliders' steps (and positions past their ends),
// the Apply button shown only while the display choices differ from the
// settings, and a display mode the display refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Video.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_slider.h"
#include "engine/gui/ctrl_static.h"
#include "game/Game.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/menu_options.h"
#include "game/triggers/menu_triggers.h"
#include "host/MacDisplay.h"
#include "platform/fake/fake_platform.h"

namespace {

// Calls the options handlers directly, with no running GUI: the fixture puts plain controls into
// the global MENU_OPTIONS slots, and a test sets slider values and ticks, runs a handler, then
// reads back the settings, the text lines, the Apply button's hidden flag and the size of the fake
// display. The slots, GAME.settings and the display are shared state, so they are set up before a
// fixture test and cleared after it. The slider steps are plain functions of a number and are
// tested without the fixture.
TEST(OptionSliders, StepsOfTheResolutionAndRefreshSliders) {
    struct Case {
        float s;
        int resolution, refresh;
    };
    // The refresh slider leaves step 0 just past a quarter: 0.25 still gives 0 and 0.2502 gives 1.
    // Positions below 0 and NaN give the first step; positions above 1 give the last, which is 2
    // for the resolutions and 3 for the rates.
    const std::vector<Case> cases = {
        {0, 0, 0},          {0.25f, 0, 0},  {0.2502f, 0, 1}, {0.5f, 1, 1}, {0.75f, 2, 2},
        {1, 2, 3},          {-0.5f, 0, 0},  {-1e9f, 0, 0},   {1.5f, 2, 3}, {1e9f, 2, 3},
        {std::nanf(""), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolutionIndex(c.s), c.resolution) << c.s;
        EXPECT_EQ(RefreshIndex(c.s), c.refresh) << c.s;
    }
    EXPECT_EQ(ResolutionWidth(0), 640);
    EXPECT_EQ(ResolutionHeight(0), 480);
    EXPECT_EQ(ResolutionWidth(1), 800);
    EXPECT_EQ(ResolutionHeight(2), 768);
    EXPECT_EQ(RefreshRate(0), 60);
    EXPECT_EQ(RefreshRate(3), 100);
    EXPECT_EQ(ResolutionWidth(7), 1024);  // no step past the table
    EXPECT_EQ(RefreshRate(-2), 60);
}

// Gives an empty string for a control that is no text or has no line yet, so a test fails on a
// readable mismatch instead of following a null pointer.
std::string Line(control* c) {
    ctrl_text* t = dynamic_cast<ctrl_text*>(c);
    if (!t || !t->content || !t->content->LineCount() || !t->content->Line(0)) return "";
    return t->content->Line(0);
}

// The options window's entries as plain controls, over the fake display.
class OptionsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGuiElements();
        // InitOptions and ApplyVideo are called with null arguments, so these slots are how they
        // reach the controls.
        MENU_OPTIONS[1] = &music;
        MENU_OPTIONS[2] = &effects;
        MENU_OPTIONS[3] = &resolution;
        MENU_OPTIONS[4] = &refresh;
        MENU_OPTIONS[5] = &colours;
        MENU_OPTIONS[6] = &fullScreen;
        MENU_OPTIONS[7] = &vsync;
        MENU_OPTIONS[8] = &apply;
        MENU_OPTIONS[18] = &resolutionText;
        MENU_OPTIONS[19] = &refreshText;
        GAME.Reset();
        tSettings& s = GAME.settings;
        // A window of 800 x 600, 32-bit colours at 75 Hz.
        const float values[10] = {0.5f, 0.6f, 0, 800, 600, 32, 75, 0, 0.5f, 0.4f};
        // The index is the setting's number: 0 effects volume, 1 music volume, 2 full screen, 3
        // width, 4 height, 5 colour depth, 6 refresh rate, 7 vertical sync, 8 resolution slider, 9
        // refresh slider. Slider position 0.5 is resolution step 1, which agrees with 800 x 600.
        for (int i = 0; i < 10; ++i) s.Set(i, values[i]);
        plat::fake::Reset();
        plat::fake::SetDisplayModes({{640, 480, 32, 60}, {800, 600, 32, 60}, {800, 600, 32, 75}});
        plat::fake::SetCurrentMode({800, 600, 32, 60});
        MacDisplay::ResetForTests();
        ASSERT_EQ(MacDisplay::Initialize(), 0);
        ASSERT_EQ(MacDisplay::SetupDisplay(800, 600), 0);
        ASSERT_TRUE(MacDisplay::SetMode(false, 800, 600, 32, 0));
        // Comes last because it fills the controls from the settings stored above.
        InitOptions(nullptr, nullptr);
    }
    void TearDown() override {
        // The slots point at members of this fixture, which is destroyed after the test, so they
        // must not outlive it.
        ResetGuiElements();
        MacDisplay::ReleaseDisplay();
        MacDisplay::ResetForTests();
        GAME.Reset();
    }
    bool ApplyShown() const { return !apply.HasFlags(CF_HIDDEN); }

    ctrl_slider music, effects, resolution, refresh;
    ctrl_check colours, fullScreen, vsync;
    ctrl_button apply;
    ctrl_text resolutionText, refreshText;
};

TEST_F(OptionsWindow, TheWindowShowsTheSettings) {
    // Slots and settings are numbered differently: effects is slot 2 but setting 0, while music is
    // slot 1 and setting 1.
    EXPECT_FLOAT_EQ(effects.value, 0.5f);
    EXPECT_FLOAT_EQ(music.value, 0.6f);
    EXPECT_FALSE(fullScreen.ticked);
    EXPECT_TRUE(colours.ticked);
    EXPECT_EQ(Line(&resolutionText), "{800x600}");
    EXPECT_EQ(Line(&refreshText), "{75 Hz}");
    EXPECT_FALSE(ApplyShown());
    EXPECT_TRUE(refresh.HasFlags(CF_HIDDEN)) << "the refresh rate counts only in full screen";
}

TEST_F(OptionsWindow, ApplyShowsOnlyWhileTheDisplayChoicesDiffer) {
    struct Step {
        const char* what;
        float resolution, refresh;
        bool full, colours32, applyShown;
        const char* resolutionText;
    };
    // In a window the size alone decides; rate and depth count once full screen is ticked. Each
    // row sets all four choices, so no row depends on the one before. Position 7 is held at the
    // last step, 1024 x 768.
    const std::vector<Step> steps = {
        {"another resolution", 0, 0.4f, false, true, true, "{640x480}"},
        {"back to the stored one", 0.5f, 0.4f, false, true, false, "{800x600}"},
        {"the refresh rate in a window", 0.5f, 1, false, true, false, "{800x600}"},
        {"the colours in a window", 0.5f, 1, false, false, false, "{800x600}"},
        {"full screen", 0.5f, 0.4f, true, true, true, "{800x600}"},
        {"a slider past its end", 7, 0.4f, false, true, true, "{1024x768}"},
    };
    for (const Step& s : steps) {
        resolution.value = s.resolution;
        refresh.value = s.refresh;
        fullScreen.ticked = s.full;
        colours.ticked = s.colours32;
        // Writing the fields above runs no handler, so both are called here to compare the choices
        // with the settings again.
        ModifyResolution(&resolution, nullptr);
        ModifyRefreshRate(&refresh, nullptr);
        EXPECT_EQ(ApplyShown(), s.applyShown) << s.what;
        EXPECT_EQ(Line(&resolutionText), s.resolutionText) << s.what;
    }
}

TEST_F(OptionsWindow, AnAcceptedModeIsStoredAndAWindowKeepsTheFullScreenChoices) {
    resolution.value = 0;
    refresh.value = 1;
    colours.ticked = false;
    ASSERT_TRUE(ApplyVideo(nullptr, nullptr));
    const tSettings& s = GAME.settings;
    EXPECT_EQ(s.Get(3), 640);
    EXPECT_EQ(s.Get(4), 480);
    EXPECT_EQ(s.Get(8), 0);
    // In a window the depth, the rate and the refresh slider stay.
    EXPECT_EQ(s.Get(5), 32);
    EXPECT_EQ(s.Get(6), 75);
    EXPECT_FLOAT_EQ(s.Get(9), 0.4f);
    int w = 0, h = 0;
    MacDisplay::GetCurrentDimensions(w, h);
    EXPECT_EQ(w, 640);
    // The refresh slider at 1 and the unticked colours still differ from the settings, but in a
    // window they do not bring Apply back.
    EXPECT_FALSE(ApplyShown());
}

TEST_F(OptionsWindow, ARefusedModeRestoresTheStoredOneAndChangesNoSetting) {
    // A display that knows neither the mode asked for nor its own.
    MacDisplay::ReleaseDisplay();
    // The display is taken down and built again so that it starts from the empty mode list set
    // below.
    MacDisplay::ResetForTests();
    plat::fake::SetDisplayModes({});
    plat::fake::SetCurrentMode({0, 0, 0, 0});
    ASSERT_EQ(MacDisplay::Initialize(), 0);
    ASSERT_EQ(MacDisplay::SetupDisplay(800, 600), 0);
    ASSERT_TRUE(MacDisplay::SetMode(false, 800, 600, 32, 0));
    ASSERT_TRUE(MacDisplay::SetMode(false, 1024, 768, 32, 0));  // left in another mode
    // Position 1 is the last step, 1024 x 768, so a stored size of 800 x 600 afterwards shows that
    // the refused choice was not kept.
    resolution.value = 1;
    fullScreen.ticked = true;
    EXPECT_FALSE(ApplyVideo(nullptr, nullptr));
    const tSettings& s = GAME.settings;
    EXPECT_EQ(s.Get(2), 0);
    EXPECT_EQ(s.Get(3), 800);
    EXPECT_EQ(s.Get(4), 600);
    EXPECT_FLOAT_EQ(s.Get(8), 0.5f);
    // The stored window again, and the window shows the stored values.
    EXPECT_TRUE(MacDisplay::InWindowMode());
    int w = 0, h = 0;
    MacDisplay::GetCurrentDimensions(w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_FALSE(fullScreen.ticked);
    EXPECT_FLOAT_EQ(resolution.value, 0.5f);
}

TEST_F(OptionsWindow, VolumesAreStoredWithinTheirRangeAndVerticalSyncToggles) {
    effects.value = 1.7f;
    ModifySoundValue(&effects, nullptr);
    // 1.7 is held at the end of the range, so the result is exactly 1 and needs no tolerance.
    EXPECT_EQ(GAME.settings.Get(0), 1.0f);
    music.value = -0.2f;
    ModifyMusicValue(&music, nullptr);
    EXPECT_EQ(GAME.settings.Get(1), 0.0f);
    // The stored value toggles whatever the box shows.
    vsync.ticked = false;
    // Setting 7 starts at 0, so the first call stores 1 although the box is unticked, and the
    // second stores 0.
    ToggleVSync(&vsync, nullptr);
    EXPECT_EQ(GAME.settings.Get(7), 1.0f);
    ToggleVSync(&vsync, nullptr);
    EXPECT_EQ(GAME.settings.Get(7), 0.0f);
}

}  // namespace
