// The real executable plays a quick-play round on its own X server, driven
// with xdotool as a person plays it: past the intro, Quick Play from the
// menu, the round's start window, a spin, a consonant, a vowel bought, the
// solution typed. Every puzzle of the main rounds is the same known phrase
// in this copy of the data (loose files, which the file table prefers to
// the archive), so the script knows what to call and type. Screenshots show
// the letters on the board and the money on the podium.
#include <tinyxml.h>

#include "engine/files/Filesys.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "game/Game.h"
#include "game/controls/control_kinds.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/main.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/gui_triggers.h"
#include "support/frame_driver.h"
#include "support/x_game.h"

namespace {

namespace fs = std::filesystem;
using test::Changed;
using test::Pause;
using test::Shot;
using test::Spot;

const int kWidth = 640, kHeight = 480;

struct RoundLayout {
    Spot quickPlay, go, spin, vowel, solve, board, money, wheel, zoomWheel, frame;
    Spot letters[26];
    std::string error;
};

// The boxes of the controls the script uses, from the same screens in this
// process; the board's box is the union of its tiles.
void MeasureOn(test::ScreensHere& screens, RoundLayout& at) {
    InitGuiElements();
    test::AddFirstPlayer();
    test::FrameDriver& driver = screens.Driver();
    auto spot = [&screens](const std::string& path) { return screens.At(path); };
    GUI.ChangeScreen("MENU");
    driver.Steps(30);
    at.quickPlay = spot("MAIN_MENU.menu_0");
    at.frame = test::LeftEdge(spot("MAIN_MENU.panel"), 12);
    GUI.ChangeScreen("ROUND_WND");
    driver.Steps(5);
    GUI.OpenWindow("START_ROUND1");
    driver.Steps(30);
    at.go = spot("START_ROUND1.go");
    at.spin = spot("ROUND_WND.spin");
    at.vowel = spot("ROUND_WND.buy_vowel");
    at.solve = spot("ROUND_WND.solve");
    at.wheel = spot("ROUND_WND.wheel");
    at.zoomWheel = spot("ROUND_WND.zoom_wheel");
    for (int i = 0; i < 26; ++i)
        at.letters[i] = spot(std::string("ROUND_WND.letter_") + static_cast<char>('A' + i));
    at.money = spot("ROUND_WND.podium_money_1");
    Spot first = spot("ROUND_WND.tile_1_2"), last = spot("ROUND_WND.tile_2_10");
    at.board = test::Span(first, last);
    // A text has no 3D box: the money line's box is taken round its place.
    if (control* m = GUI.FindControl("ROUND_WND.podium_money_1")) {
        const vertex p = m->AbsolutePosition();
        at.money.x = static_cast<int>((p.x / VIDEO.viewWidth + 0.5f) * kWidth + 0.5f);
        at.money.y = static_cast<int>((0.5f - p.y / VIDEO.viewHeight) * kHeight + 0.5f);
        at.money.left = at.money.x - 50;
        at.money.right = at.money.x + 50;
        at.money.top = at.money.y - 12;
        at.money.bottom = at.money.y + 12;
        at.money.found = true;
    }
}

class QuickPlay : public test::XGame {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Prepare("zantrio-quickplay", kWidth, kHeight));
        ASSERT_GT(test::WriteKnownPuzzles(app_ / "ZantrioData"), 0);
        // A profile to play with, in the game's own game file.
        ASSERT_NO_FATAL_FAILURE(SaveReturningPlayer());
        GAMEPLAY.Reset();
    }
};

TEST_F(QuickPlay, SpinAConsonantAVowelAndSolveShowTheLettersAndTheMoney) {
    const RoundLayout at = test::MeasureScreens<RoundLayout>(app_ / "ZantrioData", kWidth, kHeight, MeasureOn);
    ASSERT_TRUE(at.error.empty()) << at.error;
    for (const Spot* s : {&at.quickPlay, &at.go, &at.spin, &at.vowel, &at.solve, &at.board, &at.money, &at.wheel, &at.frame})
        ASSERT_TRUE(s->found) << "a control of the round has no box";
    for (const Spot& s : at.letters) ASSERT_TRUE(s.found) << "a letter key has no box";

    ASSERT_NO_FATAL_FAILURE(StartPastTheIntro(at.frame, "the menu does not show"));
    ASSERT_TRUE(StillWithin(at.quickPlay, 15)) << "the menu's buttons do not come to rest";
    // The main menu opens once the logos have handed over and the player's
    // view has started: its buttons take a press once it has opened.
    Pause(3.0);
    ASSERT_TRUE(StillWithin(at.quickPlay, 15)) << "the menu's buttons do not come to rest";
    const Shot menu = Capture("menu");
    ASSERT_TRUE(ClickAt(at.quickPlay));
    ASSERT_TRUE(PointerAway());
    // The round screen, the game theme, then the round's start window over
    // its OK: each waited for, not timed.
    ASSERT_TRUE(ChangesWithin(menu, at.go, 30, true)) << "the round screen does not show";
    const Shot round = Capture("round");
    // The screen rests a few seconds of game time before its window opens;
    // on a busy machine that is many more of the clock's.
    ChangesWithin(round, at.go, 60, true);
    ASSERT_TRUE(ClickAt(at.go));
    ASSERT_TRUE(PointerAway());
    Pause(2.0);
    StillWithin(at.board, 30);  // the board opens
    const Shot opened = Capture("opened");

    // Spin, call a consonant, buy a vowel: again while the wheel gives
    // nothing to buy a vowel with (BANKRUPT, LOSE A TURN, FREE SPIN). The
    // K is never called, so typing starts on the first tile.
    const char consonants[] = "NWLDGSPR";
    const char vowels[] = "OEI";
    Shot last = opened;
    int calls = 0, bought = 0;
    for (int turn = 0; turn < 6 && bought == 0; ++turn) {
        ASSERT_TRUE(StillRunning());
        ASSERT_TRUE(ClickAt(at.spin));
        Pause(12.0);  // the wheel turns, the zoomed view shows where it stopped
        StillWithin(at.wheel, 40);  // a busy machine steps the game slower than its clock
        StillWithin(at.zoomWheel, 20);
        const Spot& consonant = at.letters[consonants[turn] - 'A'];
        ASSERT_TRUE(ClickAt(consonant));
        ASSERT_TRUE(PointerAway());
        Pause(4.0);
        StillWithin(at.board, 20);  // the letters turn
        Shot now = Capture("consonant");
        if (Changed(last, now, at.board) > 30) ++calls;
        last = now;
        ASSERT_TRUE(ClickAt(at.vowel));
        Pause(1.0);
        ASSERT_TRUE(ClickAt(at.letters[vowels[bought % 3] - 'A']));
        ASSERT_TRUE(PointerAway());
        Pause(4.0);
        StillWithin(at.board, 20);
        now = Capture("vowel");
        if (Changed(last, now, at.board) > 30) ++bought;
        last = now;
    }
    EXPECT_GT(calls, 0) << "no consonant showed on the board";
    EXPECT_GT(bought, 0) << "no vowel was bought";
    const Shot played = last;
    EXPECT_GT(Changed(opened, played, at.board), 60) << "no letters on the board";
    EXPECT_GT(Changed(opened, played, at.money), 20) << "no money on the podium";

    ASSERT_TRUE(ClickAt(at.solve));
    Pause(1.5);
    ASSERT_TRUE(Do(std::string("type --delay 200 ") + test::kKnownPhrase));
    Pause(6.0);
    const Shot solved = Capture("solved");
    EXPECT_GT(Changed(played, solved, at.board), 50) << "the solution does not show";

    // A quit request ends the game and saves.
    ASSERT_NO_FATAL_FAILURE(Quit());
}

}  // namespace
