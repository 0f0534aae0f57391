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

// Where the button and its window's back button stand, from the same
// screens loaded in this process.
void MeasureOn(test::ScreensHere& screens, MenuLayout& at) {
    GUI.ChangeScreen("MENU");
    screens.Driver().Steps(30);
    at.button = screens.At("MAIN_MENU.menu_1");
    at.frame = test::LeftEdge(screens.At("MAIN_MENU.panel"), 12);
    GUI.ChangeActiveWindow("ALONE_WND");
    screens.Driver().Steps(60);
    at.back = screens.At("ALONE_WND.back");
}

class MenuClick : public test::XGame {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Prepare("zantrio-quickclick", kWidth, kHeight));
        ASSERT_NO_FATAL_FAILURE(SaveReturningPlayer());
        at_ = test::MeasureScreens<MenuLayout>(app_ / "ZantrioData", kWidth, kHeight, MeasureOn);
        ASSERT_TRUE(at_.error.empty()) << at_.error;
        ASSERT_TRUE(at_.button.found && at_.back.found && at_.frame.found) << "a control measured has no box";
    }
    // The game started, past its intro, the main menu's buttons at rest.
    void ToTheMainMenu() {
        ASSERT_NO_FATAL_FAILURE(StartPastTheIntro(at_.frame, "the menu does not show"));
        ASSERT_TRUE(StillWithin(at_.button, 15)) << "the menu's buttons do not come to rest";
    }
    MenuLayout at_;
};

TEST_F(MenuClick, OneQuickClickOpensTheButtonsWindow) {
    ASSERT_NO_FATAL_FAILURE(ToTheMainMenu());
    // The pointer rests on the button until its hover has played, so the
    // shot before the click already shows all that the hover changes.
    ASSERT_TRUE(MoveTo(at_.button.x, at_.button.y));
    Pause(0.8);
    const Shot menu = Capture("menu");

    ASSERT_TRUE(QuickClick());
    EXPECT_TRUE(ChangesWithin(menu, at_.back, 8)) << "the window's back button does not show";
    ASSERT_TRUE(StillRunning());
}

// A pointer that arrives and clicks in one go (`xdotool mousemove X Y click
// 1`: the move, the press and the release between the same two frames)
// clicks the button it arrives on.
TEST_F(MenuClick, AMoveAndClickInOneGoOpensTheButtonsWindow) {
    ASSERT_NO_FATAL_FAILURE(ToTheMainMenu());
    const Shot menu = Capture("menu");

    ASSERT_TRUE(Do("mousemove --window " + window_ + " " + std::to_string(at_.button.x) + " " +
                   std::to_string(at_.button.y) + " click 1"));
    EXPECT_TRUE(ChangesWithin(menu, at_.back, 8)) << "the window's back button does not show";
    ASSERT_TRUE(StillRunning());
}

}  // namespace
