// One quick click in the real window: the executable on its own X server,
// past the intro, and a single `xdotool click` on a menu button, its press
// and release sent at once as a touchpad tap or a fast mouse sends them.
// Both reach the game between the same two frames; the button's window
// must open all the same.
#include "game/Game.h"
#include "game/controls/control_kinds.h"
#include "game/data/Player.h"
#include "game/main.h"
#include "support/x_game.h"

namespace {

namespace fs = std::filesystem;
using test::Changed;
using test::Pause;
using test::Shot;
using test::Spot;

const int kWidth = 640, kHeight = 480;

struct MenuLayout {
    Spot button;  // "Play Alone" on the main menu
    Spot back;    // the back button of the window it opens
    Spot frame;   // the left edge of the menu's panel, where the intro draws only its backdrop
    std::string error;
};

control* Factory(const char* tag) {
    return NewControl(tag);
}

// Where the button and its window's back button stand, from the same
// screens loaded in this process.
MenuLayout Measure(const fs::path& data) {
    MenuLayout at;
    test::ScreensHere screens(data, kWidth, kHeight, Factory);
    if (!screens.Ok()) {
        at.error = screens.Error();
        return at;
    }
    GUI.ChangeScreen("MENU");
    screens.Driver().Steps(30);
    at.button = test::SpotOf("MAIN_MENU.menu_1", kWidth, kHeight);
    at.frame = test::LeftEdge(test::SpotOf("MAIN_MENU.panel", kWidth, kHeight), 12);
    GUI.ChangeActiveWindow("ALONE_WND");
    screens.Driver().Steps(60);
    at.back = test::SpotOf("ALONE_WND.back", kWidth, kHeight);
    return at;
}

class MenuClick : public test::XGame {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Prepare("zantrio-quickclick", kWidth, kHeight));
        // A returning player, so that the menu opens on the main menu.
        GAME.Reset();
        GAME.SetSaveFolder((Saves().string() + "/").c_str());
        tZTRPlayer* ann = new tZTRPlayer(0u);
        ann->SetName("Ann");
        GAME.players.AddPlayer(ann, 0);
        GAME.SetFirstPlayer(ann);
        ASSERT_TRUE(GAME.Save()) << GAME.error;
        GAME.Reset();
    }
};

TEST_F(MenuClick, OneQuickClickOpensTheButtonsWindow) {
    const MenuLayout at = Measure(app_ / "ZantrioData");
    ASSERT_TRUE(at.error.empty()) << at.error;
    ASSERT_TRUE(at.button.found && at.back.found && at.frame.found) << "a control measured has no box";

    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(FindWindow(30)) << "no window\nstderr:\n" << Stderr();
    ASSERT_TRUE(MoveTo(4, kHeight - 4));
    ASSERT_TRUE(PastTheIntro(at.frame)) << "the menu does not show";
    ASSERT_TRUE(StillWithin(at.button, 15)) << "the menu's buttons do not come to rest";
    // The pointer rests on the button until its hover has played, so the
    // shot before the click already shows all that the hover changes.
    ASSERT_TRUE(MoveTo(at.button.x, at.button.y));
    Pause(0.8);
    const Shot menu = Capture("menu");

    ASSERT_TRUE(QuickClick());
    EXPECT_TRUE(ChangesWithin(menu, at.back, 8)) << "the window's back button does not show";
    ASSERT_TRUE(Running()) << "the game ended: " << test::Describe(endStatus_) << "\nstderr:\n" << Stderr();
}

// A pointer that arrives and clicks in one go (`xdotool mousemove X Y click
// 1`: the move, the press and the release between the same two frames)
// clicks the button it arrives on.
TEST_F(MenuClick, AMoveAndClickInOneGoOpensTheButtonsWindow) {
    const MenuLayout at = Measure(app_ / "ZantrioData");
    ASSERT_TRUE(at.error.empty()) << at.error;
    ASSERT_TRUE(at.button.found && at.back.found && at.frame.found) << "a control measured has no box";

    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(FindWindow(30)) << "no window\nstderr:\n" << Stderr();
    ASSERT_TRUE(MoveTo(4, kHeight - 4));
    ASSERT_TRUE(PastTheIntro(at.frame)) << "the menu does not show";
    ASSERT_TRUE(StillWithin(at.button, 15)) << "the menu's buttons do not come to rest";
    const Shot menu = Capture("menu");

    ASSERT_TRUE(Do("mousemove --window " + window_ + " " + std::to_string(at.button.x) + " " +
                   std::to_string(at.button.y) + " click 1"));
    EXPECT_TRUE(ChangesWithin(menu, at.back, 8)) << "the window's back button does not show";
    ASSERT_TRUE(Running()) << "the game ended: " << test::Describe(endStatus_) << "\nstderr:\n" << Stderr();
}

}  // namespace
