// The round screen's windows on the real generated screens: the jackpot
// window shows the jackpot and the winner's new total, the bonus window the
// prize, a statistics page the contestant's figures, and the entries that
// the game never fills show nothing.
#include <gtest/gtest.h>

#include <cmath>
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
    EXPECT_LT(std::fabs(c->pos.y), 0.5f) << what;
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
}

// The windows the round screen opens by name: no model, nothing drawn for
// an entry the game never fills (the title says what happens, the status
// bar the money).
TEST_F(RoundWindows, EntriesTheGameNeverFillsShowNothing) {
    struct Window {
        control** record;
        const char* name;
        int count;
        int filled[2];
    } windows[] = {
        {START_TOSSUP1000, "START_TOSSUP1000", 1, {-1, -1}},
        {START_ROUND1, "START_ROUND1", 5, {-1, -1}},
        {START_TIEBREAK, "START_TIEBREAK", 1, {-1, -1}},
        {WIN_ROUND, "WIN_ROUND", 5, {-1, -1}},
        {AI_WIN_ROUND, "AI_WIN_ROUND", 5, {-1, -1}},
        {RED_WIN_ROUND, "RED_WIN_ROUND", 5, {-1, -1}},
        {YELLOW_WIN_ROUND, "YELLOW_WIN_ROUND", 5, {-1, -1}},
        {BLUE_WIN_ROUND, "BLUE_WIN_ROUND", 5, {-1, -1}},
        {WIN_ROUND_JACKPOT, "WIN_ROUND_JACKPOT", 6, {3, 4}},
        {FREE_SPIN_ASK, "FREE_SPIN_ASK", 5, {-1, -1}},
        {JACKPOT_ASK, "JACKPOT_ASK", 7, {-1, -1}},
        {MISTERY_ASK, "MISTERY_ASK", 6, {-1, -1}},
        {BONUS_REVEAL_INITIAL, "BONUS_REVEAL_INITIAL", 3, {-1, -1}},
        {BONUS_CHOOSE_LETTERS, "BONUS_CHOOSE_LETTERS", 5, {-1, -1}},
        {BONUS_SHOW_MONEY, "BONUS_SHOW_MONEY", 3, {1, -1}},
        {POPUP_ONLY_VOWELS, "POPUP_ONLY_VOWELS", 3, {-1, -1}},
        {TOSSUP_INSTRUCTIONS, "TOSSUP_INSTRUCTIONS", 4, {-1, -1}},
    };
    for (const Window& w : windows) {
        GUI.OpenWindow(w.name);
        ASSERT_TRUE(Opened(w.name)) << w.name;
        for (int i = 0; i < w.count; ++i) {
            if (i == w.filled[0] || i == w.filled[1]) continue;
            ASSERT_NE(w.record[i], nullptr) << w.name << " " << i;
            const object3D* body = w.record[i]->body;
            EXPECT_TRUE(!body || !body->model) << w.name << " entry " << i << " draws a part";
            EXPECT_EQ(dynamic_cast<ctrl_text*>(w.record[i]), nullptr) << w.name << " entry " << i;
        }
        CloseAll();
        ASSERT_TRUE(Session().Top().empty()) << w.name << " left " << Session().Top() << " open";
    }
}

}  // namespace
