// The round screen's windows on the real generated screens: the jackpot
// window shows the jackpot and the winner's new total, the bonus window the
// prize, a statistics page the contestant's figures, and the entries that
// the game never fills show nothing.
#include <gtest/gtest.h>

#include "game/controls/ctrl_animation.h"

#include <cmath>
#include <cstring>
#include <string>

#include "engine/gui/GUI.h"
#include "engine/Object3D.h"
#include "engine/Text.h"
#include "engine/gui/ctrl_static.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/gui_triggers.h"
#include "support/shared_session.h"

namespace {

test::GameSession& Session() { return test::SharedSession(); }

std::string Line(control* c) {
    ctrl_text* t = dynamic_cast<ctrl_text*>(c);
    if (!t || !t->content || !t->content->LineCount() || !t->content->Line(0)) return "";
    return t->content->Line(0);
}

// A text the window draws: a font, a place inside the window's panel.
void ExpectShownText(control* c, const char* what) {
    ctrl_text* t = dynamic_cast<ctrl_text*>(c);
    ASSERT_NE(t, nullptr) << what << " is not a text";
    EXPECT_NE(t->textFont, nullptr) << what << " has no font";
    EXPECT_FALSE(c->HasFlags(CF_HIDDEN | CF_NOT_DRAWN)) << what;
    EXPECT_LT(std::fabs(c->pos.x), 0.9f) << what;
    EXPECT_LT(std::fabs(c->pos.y), 0.6f) << what;
    EXPECT_GT(c->pos.z, 0.0f) << what << " lies under the panel";
}

class RoundWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Session().Ok()) << Session().Error();
        GAMEPLAY.Reset();
        GUI.ChangeScreen("ROUND_WND");
        Session().FramesUntil([] { return Session().Screen() == "ROUND_WND" && GUI.changes.count == 0; }, 200);
        // The round the screen starts waits: nothing opens by itself.
        GAMEPLAY.StopAllTimers();
        CloseAll();
    }
    static void CloseAll() {
        for (int i = 0; i < 10 && !Session().Top().empty(); ++i) {
            GUI.CloseActiveWindow();
            Session().FramesUntil([] { return false; }, 30);
        }
    }
    void TearDown() override {
        CloseAll();
        GAMEPLAY.players[0] = GAMEPLAY.currentPlayer = nullptr;
        GAMEPLAY.Reset();
    }

    bool Opened(const char* window) {
        return Session().FramesUntil([&] { return Session().Top() == window; }, 200) >= 0;
    }
};

TEST_F(RoundWindows, TheJackpotWindowShowsTheJackpotAndTheNewTotal) {
    tZTRPlayer ann(0u);
    ann.SetName("Ann");
    ann.podium = 1;
    ann.totalScore = 17250;
    GAMEPLAY.players[0] = GAMEPLAY.currentPlayer = &ann;
    GAMEPLAY.roundType = RT_JACKPOT;
    GAMEPLAY.jackpotState = 2;
    GAMEPLAY.jackpot = 5000;
    GAMEPLAY.turnState = TS_ROUND_WON;
    EndShowSolution(nullptr, nullptr);
    ASSERT_TRUE(Opened("WIN_ROUND_JACKPOT"));
    ExpectShownText(WIN_ROUND_JACKPOT[3], "the jackpot");
    ExpectShownText(WIN_ROUND_JACKPOT[4], "the total");
    EXPECT_EQ(Line(WIN_ROUND_JACKPOT[3]), "$5,000");
    EXPECT_EQ(Line(WIN_ROUND_JACKPOT[4]), "$17,250");
    EXPECT_GT(std::fabs(WIN_ROUND_JACKPOT[3]->pos.y - WIN_ROUND_JACKPOT[4]->pos.y), 0.1f) << "the two amounts overlap";
}

TEST_F(RoundWindows, TheBonusWindowShowsThePrize) {
    GAMEPLAY.roundType = RT_BONUS;
    GAMEPLAY.wedgeValue = 25000;
    GUI.OpenWindow("BONUS_SHOW_MONEY");
    ASSERT_TRUE(Opened("BONUS_SHOW_MONEY"));
    ExpectShownText(BONUS_SHOW_MONEY[1], "the prize");
    EXPECT_EQ(Line(BONUS_SHOW_MONEY[1]), "$25,000");
}

TEST_F(RoundWindows, TheStatisticsPageShowsTheContestantsFigures) {
    tZTRPlayer ann(0u);
    ann.SetName("Ann");
    ann.podium = 1;
    ann.totalScore = 12500;
    ann.roundsWon = 3;
    GAMEPLAY.players[0] = GAMEPLAY.currentPlayer = &ann;
    GAMEPLAY.gameMode = GM_GROUP_PLAY;
    GAMEPLAY.gameTime = 341;
    GAMEPLAY.standings.New(&ann);
    GAMEPLAY.statsPage = 0;
    GUI.OpenWindow("PLAYER_STATS");
    ASSERT_TRUE(Opened("PLAYER_STATS"));
    ASSERT_GE(Session().FramesUntil([] { return GAMEPLAY.statsPage == 1; }, 200), 0) << "the page was not filled";
    const struct {
        int entry;
        const char* line;
    } figures[] = {{1, "Ann"}, {8, "$12,500"}, {9, "Rounds won"}, {10, "3"}, {11, "Time"}, {12, "05:41"}};
    for (const auto& f : figures) {
        ExpectShownText(PLAYER_STATS[f.entry], ("entry " + std::to_string(f.entry)).c_str());
        EXPECT_EQ(Line(PLAYER_STATS[f.entry]), f.line) << "entry " << f.entry;
    }
    // Each figure beside its label, none over another.
    EXPECT_FLOAT_EQ(PLAYER_STATS[9]->pos.y, PLAYER_STATS[10]->pos.y);
    EXPECT_FLOAT_EQ(PLAYER_STATS[11]->pos.y, PLAYER_STATS[12]->pos.y);
    EXPECT_GT(PLAYER_STATS[9]->pos.y - PLAYER_STATS[11]->pos.y, 0.05f);
    GAMEPLAY.standings.DeleteAll();
    // The page's view lets go of the contestant, who goes with this test.
    if (ctrl_animation* view = dynamic_cast<ctrl_animation*>(PLAYER_STATS[3])) view->SetPlayer(nullptr);
}

// A round won by a contestant names him (not his podium's colour) with the
// money of the round and his new total, whichever window the game opens.
TEST_F(RoundWindows, AWinWindowNamesTheWinnerWithTheMoneyAndTheNewTotal) {
    tZTRPlayer priya(0u);
    priya.SetName("Priya");
    priya.roundScore = 1250;
    priya.totalScore = 11250;
    tZTRPlayer other(0u);
    other.SetName("Walter");
    const struct {
        int podium;
        bool alone;
        const char* window;
    } cases[] = {{1, true, "WIN_ROUND"}, {2, false, "YELLOW_WIN_ROUND"}, {3, false, "BLUE_WIN_ROUND"}};
    for (const auto& k : cases) {
        GAMEPLAY.Reset();
        priya.podium = k.podium;
        GAMEPLAY.players[0] = GAMEPLAY.players[1] = GAMEPLAY.players[2] = nullptr;
        GAMEPLAY.players[k.podium - 1] = GAMEPLAY.currentPlayer = &priya;
        if (!k.alone) GAMEPLAY.players[k.podium == 1 ? 1 : 0] = &other;
        GAMEPLAY.gameMode = k.alone ? GM_QUICK_PLAY : GM_GROUP_PLAY;
        GAMEPLAY.roundType = RT_ROUND_1;
        GAMEPLAY.turnState = TS_ROUND_WON;
        EndShowSolution(nullptr, nullptr);
        ASSERT_TRUE(Opened(k.window)) << k.window;
        group* w = GUI.FindWindowA(k.window);
        ASSERT_NE(w, nullptr);
        const struct {
            const char* control;
            const char* line;
        } shown[] = {{"winner", "Priya solved it!"}, {"won", "$1,250"}, {"total", "$11,250"}};
        for (const auto& c : shown) {
            ExpectShownText(w->FindControl(c.control), c.control);
            EXPECT_EQ(Line(w->FindControl(c.control)), c.line) << k.window << "." << c.control;
        }
        CloseAll();
    }
    GAMEPLAY.players[0] = GAMEPLAY.players[1] = GAMEPLAY.players[2] = nullptr;
}

// A round's start window names the round, says what it is played for and
// tells the category of the puzzle just drawn.
TEST_F(RoundWindows, AStartWindowTellsTheRoundItsRulesAndTheCategory) {
    char hint[] = "AROUND THE HOUSE";
    char* kept = GAMEPLAY.puzzle.hint;
    GAMEPLAY.puzzle.hint = hint;
    GAMEPLAY.roundType = RT_JACKPOT;
    GAMEPLAY.OpenRoundStartPopup();
    const bool opened = Opened("START_JACKPOTROUND");
    GAMEPLAY.puzzle.hint = kept;
    ASSERT_TRUE(opened);
    group* w = GUI.FindWindowA("START_JACKPOTROUND");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Line(w->FindControl("round_name")), "Jackpot Round");
    EXPECT_NE(Line(w->FindControl("rules")).find("JACKPOT"), std::string::npos);
    EXPECT_EQ(Line(w->FindControl("category")), "AROUND THE HOUSE");
    for (const char* c : {"round_name", "rules", "category_label", "category"}) ExpectShownText(w->FindControl(c), c);
}

// Every window of the round is laid out by hand: no generic part_N control
// is left in it, and its way on is a labelled button.
TEST_F(RoundWindows, EveryRoundWindowIsDesigned) {
    const char* const windows[] = {
        "START_TOSSUP1000", "START_TOSSUP2000", "START_ROUND1", "START_JACKPOTROUND", "START_MISTERYROUND",
        "START_BONUSROUND", "START_TIEBREAK", "WIN_ROUND", "WIN_ROUND_JACKPOT", "AI_WIN_ROUND", "RED_WIN_ROUND",
        "YELLOW_WIN_ROUND", "BLUE_WIN_ROUND", "FREE_SPIN_ASK", "JACKPOT_ASK", "MISTERY_ASK", "BONUS_REVEAL_INITIAL",
        "BONUS_CHOOSE_LETTERS", "BONUS_SHOW_MONEY", "POPUP_ONLY_CONSONANTS", "POPUP_ONLY_VOWELS",
        "TOSSUP_INSTRUCTIONS", "ESCAPE_WND", "MAINMENU_CONFIRM_WND", "EXIT_CONFIRM_WND",
    };
    for (const char* name : windows) {
        group* w = GUI.FindWindowA(name);
        ASSERT_NE(w, nullptr) << name;
        bool labelled = false;
        for (unsigned i = 0; i < w->controlCount; ++i) {
            const char* n = w->controls[i]->name ? w->controls[i]->name : "";
            EXPECT_NE(std::string(n).rfind("part_", 0), 0u) << name << " keeps " << n;
            for (const char* way : {"go_label", "yes_label", "resume_label"})
                if (!strcmp(n, way)) labelled = true;
        }
        EXPECT_TRUE(labelled) << name << " has no labelled way on";
    }
}

}  // namespace
