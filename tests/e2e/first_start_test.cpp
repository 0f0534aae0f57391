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

control* Factory(const char* tag) { return NewControl(tag); }

FirstStartLayout Measure(const fs::path& data) {
    FirstStartLayout at;
    {
        test::ScreensHere screens(data, kWidth, kHeight, Factory);
        if (!screens.Ok()) {
            at.error = screens.Error();
            return at;
        }
        auto spot = [](const char* path) { return test::SpotOf(path, kWidth, kHeight); };
        GUI.ChangeScreen("MENU");
        screens.Driver().Steps(60);
        at.frame = test::LeftEdge(spot("ENTER_NAME.panel"), 12);
        at.field = spot("ENTER_NAME.EDIT_NAME");
        at.ok = spot("ENTER_NAME.ok");
        GUI.ChangeActiveWindow("EDIT_PROFILE");
        screens.Driver().Steps(60);
        at.view = spot("EDIT_PROFILE.view_frame");
        at.random = spot("EDIT_PROFILE.random");
        at.done = spot("EDIT_PROFILE.done");
        GUI.ChangeActiveWindow("MAIN_MENU");
        screens.Driver().Steps(60);
        at.portrait = spot("MAIN_MENU.player_frame");
        at.exit = spot("MAIN_MENU.menu_11");
        ResetGuiElements();
    }
    GAME.Reset();
    return at;
}

class FirstStart : public test::XGame {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Prepare("zantrio-firststart", kWidth, kHeight)); }
};

TEST_F(FirstStart, ATypedNameMakesTheProfileTheEditorAndTheMenuShow) {
    const FirstStartLayout at = Measure(app_ / "ZantrioData");
    ASSERT_TRUE(at.error.empty()) << at.error;
    for (const Spot* s : {&at.frame, &at.field, &at.ok, &at.view, &at.random, &at.done, &at.portrait, &at.exit})
        ASSERT_TRUE(s->found) << "a control of the flow has no box";

    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(FindWindow(30)) << "no window\nstderr:\n" << Stderr();
    ASSERT_TRUE(MoveTo(4, kHeight - 4));
    ASSERT_TRUE(PastTheIntro(at.frame)) << "no name is asked for";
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
        ASSERT_TRUE(MoveTo(4, kHeight - 4));
        Pause(1.0);
        looked = Capture("random");
        changed = Changed(editor, looked, at.view);
    }
    EXPECT_GE(changed, 150) << "the look does not change in the view";
    // Done (pressed again if a loaded machine let the press go by).
    bool menuShown = false;
    for (int attempt = 0; attempt < 3 && !menuShown; ++attempt) {
        ASSERT_TRUE(ClickAt(at.done));
        ASSERT_TRUE(MoveTo(4, kHeight - 4));
        menuShown = ChangesWithin(looked, at.exit, 10, true);
    }
    ASSERT_TRUE(menuShown) << "the main menu does not show";
    const Shot menu = Capture("menu");
    int lit = 0;
    for (int y = at.portrait.top; y <= at.portrait.bottom; ++y)
        for (int x = at.portrait.left; x <= at.portrait.right; ++x) {
            const uint8_t* p = &menu.rgb[(static_cast<size_t>(y) * menu.width + x) * 3];
            lit += p[0] > p[2] + 20 ? 1 : 0;  // warmer than the panel and its rim
        }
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
