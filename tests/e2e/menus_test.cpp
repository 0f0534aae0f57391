// The menus on the real executable, on its own X server, driven with
// xdotool as a player goes: every game mode starts from the main menu, the
// options change the window's size and lead back, a finished game's high
// score and trophy show after a restart. Where the controls stand is measured on
// the same screens loaded in this process; each step waits on what shows.
#include "game/Game.h"
#include "game/controls/control_kinds.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/main.h"
#include "game/screens/gui_elements.h"
#include "support/game_session.h"
#include "support/x_game.h"

namespace {

namespace fs = std::filesystem;
using test::Changed;
using test::Pause;
using test::Shot;
using test::Spot;

const int kWidth = 640, kHeight = 480;

// The first control of the list that has a box.
Spot FirstSpot(const test::ScreensHere& screens, std::initializer_list<const char*> paths) {
    for (const char* p : paths) {
        Spot s = screens.At(p);
        if (s.found) return s;
    }
    return Spot();
}

struct Layout {
    Spot menuFrame, menuButtons[12];
    Spot options[4];  // the resolution slider, Apply, Back, the slider's value
    Spot modeShows[5];  // a control of each mode's first screen or window
    Spot scores, scoresBack, bestFrame, trophies, wonCell, unwonCell, trophyBack;
    std::string error;
};

void MeasureOn(test::ScreensHere& screens, Layout& at) {
    InitGuiElements();
    test::AddFirstPlayer();
    test::FrameDriver& driver = screens.Driver();
    GUI.ChangeScreen("MENU");
    driver.Steps(30);
    at.menuFrame = test::LeftEdge(screens.At("MAIN_MENU.panel"), 12);
    for (int i = 0; i < 12; ++i)
        at.menuButtons[i] = screens.At("MAIN_MENU.menu_" + std::to_string(i));
    GUI.ChangeActiveWindow("HIGHSCORE_WND");
    driver.Steps(60);
    at.scores = screens.At("HIGHSCORE_WND.panel");
    at.scoresBack = screens.At("HIGHSCORE_WND.back");
    at.bestFrame = screens.At("HIGHSCORE_WND.best_frame");
    GUI.ChangeActiveWindow("TROPHY_WND");
    driver.Steps(60);
    at.trophies = screens.At("TROPHY_WND.panel");
    at.wonCell = screens.At("TROPHY_WND.cell_4");
    at.unwonCell = screens.At("TROPHY_WND.cell_20");
    at.trophyBack = screens.At("TROPHY_WND.back");
    GUI.ChangeActiveWindow("MENU_OPTIONS");
    driver.Steps(60);
    at.options[0] = screens.At("MENU_OPTIONS.resolution");
    at.options[1] = screens.At("MENU_OPTIONS.apply");
    at.options[2] = screens.At("MENU_OPTIONS.back");
    at.options[3] = test::LeftEdge(screens.At("MENU_OPTIONS.panel"), 12);
    // Each mode's first window: its way back, else its panel; quick play
    // opens the round screen.
    const char* const windows[5] = {nullptr, "ALONE_WND", "CHOOSE_MODE_WND", "GROUP_PLAY_WND", "PUZZLE_OF_THE_DAY"};
    for (int m = 1; m < 5; ++m) {
        GUI.ChangeActiveWindow(windows[m]);
        driver.Steps(60);
        const std::string w = windows[m];
        at.modeShows[m] = FirstSpot(screens, {(w + ".back").c_str(), (w + ".cancel").c_str(), (w + ".panel").c_str()});
    }
    GUI.ChangeScreen("ROUND_WND");
    driver.Steps(30);
    at.modeShows[0] = screens.At("ROUND_WND.wheel");
}

class Menus : public test::XGame {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Prepare("zantrio-menus", kWidth, kHeight));
        ASSERT_NO_FATAL_FAILURE(BeforeMeasuring());
        at_ = test::MeasureScreens<Layout>(app_ / "ZantrioData", kWidth, kHeight, MeasureOn);
        ASSERT_TRUE(at_.error.empty()) << at_.error;
    }
    // What a test runs in this process before the screens are loaded here.
    virtual void BeforeMeasuring() {}
    // The game started, past its intro, the main menu at rest.
    void ToTheMainMenu() {
        ASSERT_NO_FATAL_FAILURE(StartPastTheIntro(at_.menuFrame, "the menu does not show"));
        ASSERT_TRUE(PanelWithin(at_.menuFrame, 30)) << "the main menu does not show";
        ASSERT_TRUE(StillWithin(at_.menuButtons[0], 15)) << "the menu's buttons do not come to rest";
    }
    // Clicks a spot and, once the game has seen the release there, moves
    // the pointer off it.
    void Press(const Spot& s) {
        ASSERT_TRUE(ClickAt(s));
        Pause(0.5);
        ASSERT_TRUE(PointerAway());
    }
    Layout at_;
};

// Each mode's button on the main menu and what shows once pressed.
struct Mode {
    const char* name;
    int button;
};
const Mode kModes[] = {{"QuickPlay", 0}, {"PlayAlone", 1}, {"RoadTrip", 2}, {"GroupPlay", 3}, {"PuzzleOfTheDay", 4}};

class MenuModes : public Menus, public ::testing::WithParamInterface<Mode> {};

TEST_P(MenuModes, StartsFromTheMainMenu) {
    const int m = GetParam().button;
    ASSERT_TRUE(at_.menuButtons[m].found && at_.modeShows[m].found && at_.menuFrame.found)
        << "a control measured has no box";
    ASSERT_NO_FATAL_FAILURE(SaveReturningPlayer());
    ASSERT_NO_FATAL_FAILURE(ToTheMainMenu());
    ASSERT_TRUE(StillWithin(at_.menuButtons[m], 15)) << "the mode's button does not come to rest";
    const Shot menu = Capture("menu");
    ASSERT_NO_FATAL_FAILURE(Press(at_.menuButtons[m]));
    EXPECT_TRUE(ChangesWithin(menu, at_.modeShows[m], 30, true)) << GetParam().name << " does not show";
    // The main menu is gone: its button no longer stands there.
    EXPECT_GT(Changed(menu, Capture("left"), at_.menuButtons[m]), 100) << "the main menu stays";
    Capture((std::string("mode_") + GetParam().name).c_str());
    ASSERT_TRUE(StillRunning());
}

INSTANTIATE_TEST_SUITE_P(Each, MenuModes, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

class MenuOptions : public Menus {
protected:
    bool Size(int* width, int* height) {
        std::istringstream in(X("xdotool getwindowgeometry --shell " + window_));
        std::string line;
        *width = *height = 0;
        while (std::getline(in, line)) {
            if (line.rfind("WIDTH=", 0) == 0) *width = std::atoi(line.c_str() + 6);
            if (line.rfind("HEIGHT=", 0) == 0) *height = std::atoi(line.c_str() + 7);
        }
        return *width > 0 && *height > 0;
    }
};

TEST_F(MenuOptions, TheResolutionChangesTheWindowAndBackLeadsToTheMainMenu) {
    for (const Spot* s : {&at_.options[0], &at_.options[1], &at_.options[2], &at_.menuButtons[6]})
        ASSERT_TRUE(s->found) << "a control measured has no box";
    ASSERT_NO_FATAL_FAILURE(SaveReturningPlayer());
    ASSERT_NO_FATAL_FAILURE(ToTheMainMenu());
    int width = 0, height = 0;
    ASSERT_TRUE(Size(&width, &height));
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    const Shot menu = Capture("menu");
    ASSERT_NO_FATAL_FAILURE(Press(at_.menuButtons[6]));
    ASSERT_TRUE(ChangesWithin(menu, at_.options[2], 20, true)) << "the options do not show";
    // The resolution slider's middle: 800x600; Apply.
    ASSERT_NO_FATAL_FAILURE(Press(at_.options[0]));
    Pause(1.0);
    Capture("options_moved");
    ASSERT_NO_FATAL_FAILURE(Press(at_.options[1]));
    Pause(1.0);
    Capture("options_apply");
    bool resized = false;
    for (double waited = 0; waited < 15 && !resized; waited += 0.3) {
        Pause(0.3);
        resized = Size(&width, &height) && width == 800 && height == 600;
    }
    ASSERT_TRUE(resized) << "the window is " << width << "x" << height << "\nstderr:\n" << Stderr();
    Pause(1.0);
    const Shot applied = Capture("options_applied");
    // Back, in the window's new size: the main menu.
    const Spot back = {at_.options[2].x * 800 / kWidth, at_.options[2].y * 600 / kHeight};
    ASSERT_TRUE(ClickAt(back));
    Pause(0.5);
    ASSERT_TRUE(MoveTo(4, 596));
    Spot quick = at_.menuButtons[0];
    quick.left = quick.left * 800 / kWidth;
    quick.right = quick.right * 800 / kWidth;
    quick.top = quick.top * 600 / kHeight;
    quick.bottom = quick.bottom * 600 / kHeight;
    EXPECT_TRUE(ChangesWithin(applied, quick, 20, true)) << "the main menu does not show again";
    Capture("menu_again");
    ASSERT_NO_FATAL_FAILURE(Quit());
    // The new size is kept in the settings.
    const std::string settings = test::ReadFile(Saves() / "Zantrio.set");
    ASSERT_GE(settings.size(), 5 * sizeof(float));
    float stored[5];
    memcpy(stored, settings.data(), sizeof(stored));
    EXPECT_EQ(stored[3], 800.0f);
    EXPECT_EQ(stored[4], 600.0f);
}

// A quick-play game finished headless on a copy of the game file: Ann's
// $23,450 and the trophies of a first finished game, written back.
bool FinishAGame(const fs::path& game, std::string* error) {
    test::GameSession session(test::GameSession::kCounted, [&](const std::string& folder) {
        std::error_code e;
        fs::copy_file(game, fs::path(folder) / "Zantrio.gam", fs::copy_options::overwrite_existing, e);
        return !e;
    });
    if (!session.Ok()) return *error = session.Error(), false;
    if (session.FramesUntil([&] { return session.Screen() == "MENU"; }, 1200) < 0) return *error = "no menu", false;
    tZTRPlayer* ann = GAME.players.GetZtrPlayerByName("Ann", 0);
    if (!ann) return *error = "no Ann in the game file", false;
    GAME.SetFirstPlayer(ann);
    GAMEPLAY.gameMode = GM_QUICK_PLAY;
    GUI.ChangeScreen("ROUND_WND");
    if (session.FramesUntil([&] { return session.Screen() == "ROUND_WND" && GUI.changes.count == 0; }, 600) < 0)
        return *error = "no round screen", false;
    ann->totalScore = 23450;
    ann->roundsWon = 3;
    GAMEPLAY.roundType = RT_BONUS;
    GAMEPLAY.WrapUpStats();
    session.FramesUntil([&] { return session.Top() == "PLAYER_STATS"; }, 600);
    GAMEPLAY.StopAllTimers();
    if (!GAME.Save()) return *error = GAME.error, false;
    std::error_code e;
    fs::copy_file(fs::path(session.Folder()) / "Zantrio.gam", game, fs::copy_options::overwrite_existing, e);
    if (e) *error = "the game file was not saved";
    return !e;
}

class MenuScores : public Menus {
protected:
    // Ann's game file, and beside it the same after a finished game (the
    // headless session runs first in this process).
    void BeforeMeasuring() override {
        ASSERT_NO_FATAL_FAILURE(SaveReturningPlayer());
        finished_ = root_ / "finished.gam";
        fs::copy_file(Saves() / "Zantrio.gam", finished_);
        std::string error;
        ASSERT_TRUE(FinishAGame(finished_, &error)) << error;
        GAMEPLAY.Reset();
        GAME.Reset();
    }
    fs::path finished_;
    // The high scores and the trophy room as the game shows them.
    void Look(Shot* scores, Shot* trophies) {
        ASSERT_NO_FATAL_FAILURE(ToTheMainMenu());
        Shot menu = Capture("menu");
        ASSERT_NO_FATAL_FAILURE(Press(at_.menuButtons[7]));
        ASSERT_TRUE(ChangesWithin(menu, at_.scoresBack, 20, true)) << "the high scores do not show";
        // The best game's player turns in its view: the rest holds still.
        ASSERT_TRUE(StillWithin(at_.scoresBack, 15));
        Pause(1.0);
        *scores = Capture("scores");
        ASSERT_NO_FATAL_FAILURE(Press(at_.scoresBack));
        ASSERT_TRUE(ChangesWithin(*scores, at_.menuButtons[8], 20, true)) << "the main menu does not show";
        menu = Capture("menu");
        ASSERT_NO_FATAL_FAILURE(Press(at_.menuButtons[8]));
        ASSERT_TRUE(ChangesWithin(menu, at_.trophyBack, 20, true)) << "the trophy room does not show";
        ASSERT_TRUE(StillWithin(at_.trophies, 15));
        *trophies = Capture("trophies");
        ASSERT_NO_FATAL_FAILURE(Quit());
    }
};

TEST_F(MenuScores, AFinishedGamesHighScoreAndTrophyShowAfterARestart) {
    for (const Spot* s : {&at_.scores, &at_.scoresBack, &at_.bestFrame, &at_.trophies, &at_.wonCell, &at_.unwonCell, &at_.trophyBack})
        ASSERT_TRUE(s->found) << "a control measured has no box";
    Shot scoresBefore, trophiesBefore;
    ASSERT_NO_FATAL_FAILURE(Look(&scoresBefore, &trophiesBefore));
    fs::copy_file(finished_, Saves() / "Zantrio.gam", fs::copy_options::overwrite_existing);
    ASSERT_NO_FATAL_FAILURE(WriteWindowSettings(kWidth, kHeight));
    Shot scoresAfter, trophiesAfter;
    ASSERT_NO_FATAL_FAILURE(Look(&scoresAfter, &trophiesAfter));
    // The table shows the game; the trophy of a first finished game is won,
    // the one of $25,000 in a game is not.
    EXPECT_GT(Changed(scoresBefore, scoresAfter, at_.scores) - Changed(scoresBefore, scoresAfter, at_.bestFrame), 300)
        << "no high score shows";
    EXPECT_GT(Changed(trophiesBefore, trophiesAfter, at_.wonCell), 100) << "the won trophy does not show";
    EXPECT_EQ(Changed(trophiesBefore, trophiesAfter, at_.unwonCell), 0) << "a trophy not won changed";
}

}  // namespace
