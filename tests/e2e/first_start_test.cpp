// The first start in the real window: the game asks for a name before
// anything else; the name typed on the keyboard makes the profile (saved at
// once), the look editor shows its character and a random look changes it,
// and the main menu then shows the player.
#include "game/Game.h"
#include "game/controls/control_kinds.h"
#include "game/data/Player.h"
#include "game/main.h"
#include "game/screens/gui_elements.h"
#include "support/x_game.h"

namespace {

namespace fs = std::filesystem;
using test::Changed;
using test::Pause;
using test::Shot;
using test::Spot;

const int kWidth = 640, kHeight = 480;

struct FirstStartLayout {
    Spot frame;   // the left edge of the name window's panel
    Spot field, ok;
    Spot view, random, done;
    Spot portrait, exit;
    std::string error;
};

void MeasureOn(test::ScreensHere& screens, FirstStartLayout& at) {
    GUI.ChangeScreen("MENU");
    screens.Driver().Steps(60);
    at.frame = test::LeftEdge(screens.At("ENTER_NAME.panel"), 12);
    at.field = screens.At("ENTER_NAME.EDIT_NAME");
    at.ok = screens.At("ENTER_NAME.ok");
    GUI.ChangeActiveWindow("EDIT_PROFILE");
    screens.Driver().Steps(60);
    at.view = screens.At("EDIT_PROFILE.view_frame");
    at.random = screens.At("EDIT_PROFILE.random");
    at.done = screens.At("EDIT_PROFILE.done");
    GUI.ChangeActiveWindow("MAIN_MENU");
    screens.Driver().Steps(60);
    at.portrait = screens.At("MAIN_MENU.player_frame");
    at.exit = screens.At("MAIN_MENU.menu_11");
}

class FirstStart : public test::XGame {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Prepare("zantrio-firststart", kWidth, kHeight)); }
};

TEST_F(FirstStart, ATypedNameMakesTheProfileTheEditorAndTheMenuShow) {
    const FirstStartLayout at = test::MeasureScreens<FirstStartLayout>(app_ / "ZantrioData", kWidth, kHeight, MeasureOn);
    ASSERT_TRUE(at.error.empty()) << at.error;
    for (const Spot* s : {&at.frame, &at.field, &at.ok, &at.view, &at.random, &at.done, &at.portrait, &at.exit})
        ASSERT_TRUE(s->found) << "a control of the flow has no box";

    ASSERT_NO_FATAL_FAILURE(StartPastTheIntro(at.frame, "no name is asked for"));
    // A logo whose time runs out as Escape skips it still hands on to the
    // next one, and the intro plays on to the menu once more: the name is
    // typed once the intro has surely ended.
    Pause(6.0);
    ASSERT_TRUE(StillWithin(at.field, 10));
    const Shot asked = Capture("asked");
    // Typing goes into the name field at once.
    ASSERT_TRUE(Do("type --delay 150 Zoe"));
    ASSERT_TRUE(ChangesWithin(asked, at.field, 10)) << "the name does not show in its field";
    const Shot typed = Capture("typed");
    ASSERT_TRUE(Do("key Return"));
    ASSERT_TRUE(ChangesWithin(typed, at.view, 30, false)) << "the look editor does not show";
    Pause(2.0);
    const Shot editor = Capture("editor");
    // A random look: the character in the view changes (its idle loop
    // moves it a little; a new look changes more).
    int changed = 0;
    Shot looked = editor;
    for (int attempt = 0; attempt < 4 && changed < 150; ++attempt) {
        ASSERT_TRUE(ClickAt(at.random));
        ASSERT_TRUE(PointerAway());
        Pause(1.0);
        looked = Capture("random");
        changed = Changed(editor, looked, at.view);
    }
    EXPECT_GE(changed, 150) << "the look does not change in the view";
    // Done (pressed again if a loaded machine let the press go by).
    bool menuShown = false;
    for (int attempt = 0; attempt < 3 && !menuShown; ++attempt) {
        ASSERT_TRUE(ClickAt(at.done));
        ASSERT_TRUE(PointerAway());
        menuShown = ChangesWithin(looked, at.exit, 10, true);
    }
    ASSERT_TRUE(menuShown) << "the main menu does not show";
    const Shot menu = Capture("menu");
    // Warmer than the panel and its rim.
    const int lit = test::CountPixels(menu, at.portrait, [](const uint8_t* p) { return p[0] > p[2] + 20; });
    EXPECT_GT(lit, 50) << "the main menu shows no character";

    // The profile was saved when it was made.
    GAME.Reset();
    GAME.SetSaveFolder((Saves().string() + "/").c_str());
    GAME.Load();
    ASSERT_EQ(GAME.players.GetNoPlayers(0), 1u) << GAME.error;
    EXPECT_STREQ(GAME.players.GetZtrPlayer(0, 0)->name, "Zoe");
    EXPECT_NE(GAME.FirstPlayer(), nullptr);
    GAME.Reset();
}

}  // namespace
