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
#include "engine/Model.h"
#include "engine/Object3D.h"
#include "engine/Text.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_static.h"
#include "game/Game.h"
#include "game/controls/ctrl_display.h"
#include "game/data/Player.h"
#include "game/data/Trophy.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/screens/round_screen_port.h"
#include "game/triggers/gui_triggers.h"
#include "game/triggers/trigger_support.h"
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

bool Hidden(control* c) { return !c || c->HasFlags(CF_HIDDEN); }

// A text's lines, joined as one.
std::string Lines(control* c) {
    ctrl_text* t = dynamic_cast<ctrl_text*>(c);
    std::string all;
    for (unsigned i = 0; t && t->content && i < t->content->LineCount(); ++i)
        if (const char* line = t->content->Line(static_cast<int>(i))) all += (all.empty() ? "" : " ") + std::string(line);
    return all;
}

// A button and its label come and go together.
void ExpectButtonShown(const char* name, bool shown) {
    group* w = GUI.FindWindowA("PLAYER_STATS");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Hidden(w->FindControl(name)), !shown) << name;
    EXPECT_EQ(Hidden(w->FindControl((std::string(name) + "_label").c_str())), !shown) << name << "_label";
}

std::string Look(control* c) {
    ctrl_trophy* t = dynamic_cast<ctrl_trophy*>(c);
    return t && t->body && t->body->anim && t->body->anim->name ? t->body->anim->name : "";
}

// The statistics page of a contestant with two trophies won in the game.
class StatisticsPage : public RoundWindows {
protected:
    void SetUp() override {
        RoundWindows::SetUp();
        ann_.SetName("Ann");
        ann_.podium = 2;
        ann_.outcome = 3;
        for (int key : {0, 7}) ann_.AddTrophy(key);
        GAMEPLAY.players[0] = GAMEPLAY.currentPlayer = &ann_;
        GAMEPLAY.gameMode = GM_QUICK_PLAY;
        GAMEPLAY.standings.New(&ann_);
        GAMEPLAY.statsPage = 0;
        ASSERT_NE(GAME.trophies.GetTrophy(7), nullptr) << "no trophy list";
        GUI.OpenWindow("PLAYER_STATS");
        ASSERT_TRUE(Opened("PLAYER_STATS"));
        ASSERT_GE(Session().FramesUntil([] { return GAMEPLAY.statsPage == 1; }, 200), 0) << "the page was not filled";
    }
    void TearDown() override {
        GAMEPLAY.standings.DeleteAll();
        RoundWindows::TearDown();
        // The page's view lets go of the contestant, who goes with the test.
        if (ctrl_animation* view = dynamic_cast<ctrl_animation*>(PLAYER_STATS[3])) view->SetPlayer(nullptr);
    }
    static void Press(const char* name) {
        ctrl_button* b = dynamic_cast<ctrl_button*>(GUI.FindWindowA("PLAYER_STATS")->FindControl(name));
        ASSERT_TRUE(b && b->onPress) << name;
        b->onPress->Execute(b);
    }
    tZTRPlayer ann_{0u};
};

// The page shows its contestant in its view at his podium, and each trophy
// won in the game in its won look, one at a time between its arrows.
TEST_F(StatisticsPage, ShowsItsContestantAndEachTrophyWonInItsWonLook) {
    ctrl_animation* view = dynamic_cast<ctrl_animation*>(PLAYER_STATS[3]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetPlayer(), &ann_);
    EXPECT_FALSE(Hidden(view));
    EXPECT_EQ(Line(PLAYER_STATS[17]), "Goes on to the bonus round");
    for (int podium : {4, 5, 6}) EXPECT_EQ(Hidden(PLAYER_STATS[podium]), podium != 5) << "podium panel " << podium;
    const struct {
        const char* press;  // the arrow pressed first, if any
        int key;
        bool previous, next;
    } steps[] = {{nullptr, 0, false, true}, {"trophy_next", 7, true, false}, {"trophy_prev", 0, false, true}};
    for (const auto& step : steps) {
        if (step.press) Press(step.press);
        ctrl_trophy* trophy = dynamic_cast<ctrl_trophy*>(PLAYER_STATS[19]);
        ASSERT_NE(trophy, nullptr);
        ASSERT_NE(trophy->texture, nullptr);
        EXPECT_STREQ(trophy->texture, GAME.trophies.GetTrophy(step.key)->texture) << "trophy " << step.key;
        EXPECT_EQ(trophy->trophyLook, 0) << "trophy " << step.key;
        EXPECT_EQ(Look(trophy), "idle") << "trophy " << step.key << " is not drawn won";
        EXPECT_FALSE(Hidden(trophy));
        EXPECT_FALSE(Hidden(PLAYER_STATS[20]));
        ExpectButtonShown("trophy_prev", step.previous);
        ExpectButtonShown("trophy_next", step.next);
    }
    // Not the last page of a finished game: only the next page.
    ExpectButtonShown("next_page", true);
    ExpectButtonShown("play_again", false);
    ExpectButtonShown("to_menu", false);
}

// Pointing at the trophy tells what it is for and the day it was won, in
// the details the page embeds, off the trophy by its offset; pointing away
// hides them. The day shows even where the trophy room hid it last.
TEST_F(StatisticsPage, PointingAtTheTrophyTellsWhatItIsAndWhenItWasWon) {
    ctrl_picture* frame = dynamic_cast<ctrl_picture*>(PLAYER_STATS[20]);
    ctrl_trophy* trophy = dynamic_cast<ctrl_trophy*>(PLAYER_STATS[19]);
    ASSERT_TRUE(frame && trophy);
    ASSERT_NE(PLAYER_STATS[22]->childGroup, nullptr) << "entry 22 embeds no details";
    EXPECT_STREQ(PLAYER_STATS[22]->childGroup->name, "TROPHY_DETAILS");
    EXPECT_TRUE(Hidden(PLAYER_STATS[22])) << "the details show before the trophy is pointed at";
    triggers::Hide(TROPHY_DETAILS[4]);
    triggers::Hide(TROPHY_DETAILS[5]);
    frame->SetSelect();
    EXPECT_FALSE(Hidden(PLAYER_STATS[22]));
    for (int entry : {0, 2, 3, 4, 5}) EXPECT_FALSE(Hidden(TROPHY_DETAILS[entry])) << "details entry " << entry;
    EXPECT_TRUE(Hidden(TROPHY_DETAILS[1]));
    EXPECT_EQ(Line(TROPHY_DETAILS[2]), GAME.trophies.GetTrophy(0)->name->Line(0));
    EXPECT_FALSE(Line(TROPHY_DETAILS[5]).empty()) << "no day";
    const vertex at = PLAYER_STATS[22]->pos;
    EXPECT_FLOAT_EQ(at.x, trophy->pos.x + trophy->dist[0]);
    EXPECT_FLOAT_EQ(at.y, trophy->pos.y + trophy->dist[1]);
    EXPECT_GT(trophy->dist[1], 0.1f) << "the details would cover the trophy";
    frame->SetIdle();
    EXPECT_TRUE(Hidden(PLAYER_STATS[22]));
}

// The statistics page and the trophy room show the same details; the room
// shows them whatever the page left them at.
TEST_F(StatisticsPage, TheTrophyRoomShowsItsDetailsAfterThePageHidThem) {
    ASSERT_TRUE(Hidden(PLAYER_STATS[22]));
    CloseAll();
    GUI.OpenWindow("TROPHY_WND");
    ASSERT_TRUE(Opened("TROPHY_WND"));
    SelectTrophy(nullptr, "7");
    for (int entry : {2, 3}) EXPECT_FALSE(Hidden(TROPHY_DETAILS[entry])) << "details entry " << entry;
    EXPECT_EQ(Line(TROPHY_DETAILS[2]), GAME.trophies.GetTrophy(7)->name->Line(0));
}

// A question of the turn names the contestant it asks; without one it asks
// in its own words.
TEST_F(RoundWindows, AQuestionOfTheTurnNamesTheContestantItAsks) {
    tZTRPlayer priya(0u);
    priya.SetName("Priya");
    priya.podium = 1;
    const struct {
        tZTRPlayer* asked;
        void (*ask)();
        const char* window;
        const char* question;
    } cases[] = {
        {&priya, [] { GAMEPLAY.AskFreeSpin(); }, "FREE_SPIN_ASK", "Priya, use your free spin?"},
        {&priya, [] { GAMEPLAY.AskAfterOnlyVowels(); }, "JACKPOT_ASK", "Priya, solve now for the jackpot?"},
        {nullptr, [] { GAMEPLAY.AskFreeSpin(); }, "FREE_SPIN_ASK", "Use your free spin?"},
        {nullptr, [] { GAMEPLAY.AskAfterOnlyVowels(); }, "JACKPOT_ASK", "Solve now for the jackpot?"},
    };
    for (const auto& k : cases) {
        GAMEPLAY.players[0] = GAMEPLAY.currentPlayer = k.asked;
        GAMEPLAY.roundType = RT_JACKPOT;
        GAMEPLAY.jackpotState = 1;
        k.ask();
        ASSERT_TRUE(Opened(k.window)) << k.window;
        control* question = GUI.FindWindowA(k.window)->FindControl("question");
        ExpectShownText(question, k.window);
        EXPECT_EQ(Lines(question), k.question) << k.window;
        CloseAll();
    }
}

// A choice of the turn that cannot be made is not drawn, and its label goes
// with it; made possible again, both come back.
TEST_F(RoundWindows, AChoiceThatCannotBeMadeTakesItsLabelAlong) {
    group* round = GUI.currentScreen;
    ASSERT_NE(round, nullptr);
    const struct {
        rules::Button button;
        const char* name;
    } choices[] = {{rules::kSpinButton, "spin"}, {rules::kBuyVowelButton, "buy_vowel"}, {rules::kSolveButton, "solve"}};
    for (const auto& k : choices)
        for (bool enabled : {false, true}) {
            rules::RoundScreenPort().EnableButton(k.button, enabled);
            control* button = round->FindControl(k.name);
            control* label = round->FindControl((std::string(k.name) + "_label").c_str());
            ASSERT_TRUE(button && label) << k.name;
            EXPECT_EQ(button->HasFlags(CF_DISABLED), !enabled) << k.name;
            EXPECT_EQ(label->HasFlags(CF_HIDDEN | CF_DISABLED), !enabled) << k.name << "_label";
        }
}

// The turns counter says what it counts: its caption stands over the number
// inside the panel, and is shown and hidden with the panel.
TEST_F(RoundWindows, TheTurnsCounterIsCaptionedAndItsCaptionGoesWithThePanel) {
    group* round = GUI.currentScreen;
    ASSERT_NE(round, nullptr);
    control* caption = round->FindControl("turns_title");
    control* panel = round->FindControl("turns_panel");
    control* number = round->FindControl("turns_left");
    ASSERT_TRUE(caption && panel && number);
    EXPECT_EQ(Line(caption), "Spins left");
    EXPECT_GT(caption->pos.y, number->pos.y);
    EXPECT_LT(std::fabs(caption->pos.y - panel->pos.y), panel->scale);
    EXPECT_LT(std::fabs(number->pos.y - panel->pos.y), panel->scale);
    for (bool shown : {false, true, false, true}) {
        rules::RoundScreenPort().Show(rules::kTurnsPanel, 0, shown);
        EXPECT_EQ(panel->HasFlags(CF_HIDDEN), !shown);
        EXPECT_EQ(caption->HasFlags(CF_HIDDEN), !shown) << "the caption stays when the panel is " << shown;
    }
    // A text written on the panel never takes the caption's place.
    rules::RoundScreenPort().SetText(rules::kTurnsPanel, 0, "7");
    EXPECT_EQ(Line(caption), "Spins left");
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
