// The in-game vocabulary's handlers on their own: the names in their order,
// the arguments read within their ranges, the pause that pauses once and
// never outlives a game, the bonus wheel's prizes and the zoomed wheel's
// landing peg. No screens are loaded: every bound entry is empty, which the
// handlers must bear.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Utils.h"
#include "game/Game.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/rules/wheel_spin.h"
#include "game/triggers/gui_triggers.h"
#include "game/triggers/trigger_support.h"
#include "sound/Audio.h"
#include "support/fake_gameplay_port.h"

namespace {

class InGameTriggers : public ::testing::Test {
protected:
    void SetUp() override {
        GAMEPLAY.Reset();
        ResetTriggerState();
        INPUT.Reset();
        human.SetName("Ann");
        human.podium = 1;
        human.mayBuzz = true;
        GAMEPLAY.players[0] = &human;
        GAMEPLAY.currentPlayer = &human;
        // A board of hidden letters (with no T, E or S) for the rules to
        // play on.
        strcopy(GAMEPLAY.puzzle.lines[0], "BANANA");
        GAMEPLAY.puzzle.UpdateLines();
        for (int k = 0; k < 6; ++k) {
            port.SetTileLetter(k, GAMEPLAY.puzzle.chars[0][k]);
            port.SetTileState(k, 6);
        }
    }
    void TearDown() override {
        GAMEPLAY.Reset();
        ResetTriggerState();
        INPUT.Reset();
    }
    test::FakeGameplayPort port;
    tZTRPlayer human{0u};
};

TEST_F(InGameTriggers, RegistersTheSeventyEightNamesInOrder) {
    ASSERT_EQ(InGameTriggerCount(), 78u);
    EXPECT_STREQ(InGameTriggerName(0), "CloseWindow");
    EXPECT_STREQ(InGameTriggerName(6), "PlaySound");
    EXPECT_STREQ(InGameTriggerName(41), "NextMessage");
    EXPECT_STREQ(InGameTriggerName(77), "PlayMystery10kDownAnim");
    EXPECT_EQ(InGameTriggerName(78), nullptr);
    std::set<std::string> names;
    for (size_t i = 0; i < InGameTriggerCount(); ++i) names.insert(InGameTriggerName(i));
    EXPECT_EQ(names.size(), 78u);  // no name twice
    GUI.Release();
    LoadTriggers();
    for (const std::string& name : names) EXPECT_NE(*GUI.triggers[name.c_str()], nullptr) << name;
    GUI.Release();
}

TEST_F(InGameTriggers, PausesOnceAndResumesOnce) {
    EXPECT_TRUE(PauseGame(nullptr, "WITH_SOUNDS"));
    EXPECT_TRUE(GAMEPLAY.paused);
    EXPECT_FALSE(PauseGame(nullptr, "WITH_SOUNDS"));  // already paused: the rest of the trigger stops
    EXPECT_TRUE(ResumeGame(nullptr, "WITH_SOUNDS"));
    EXPECT_FALSE(GAMEPLAY.paused);
    EXPECT_FALSE(ResumeGame(nullptr, "WITH_SOUNDS"));  // not paused
}

// A game left from the pause window starts the next one unpaused, and its
// pause window pauses again.
TEST_F(InGameTriggers, ThePauseDoesNotOutliveTheGame) {
    for (auto leave : {ExitToMainMenu, OnGameStart}) {
        ASSERT_TRUE(PauseGame(nullptr, nullptr));
        leave(nullptr, nullptr);
        EXPECT_FALSE(PauseMenuOpen());
        EXPECT_FALSE(GAMEPLAY.paused);
        EXPECT_TRUE(PauseGame(nullptr, nullptr));
        ResumeGame(nullptr, nullptr);
    }
}

// Only contestants 1-3 buzz in, and only one that exists, is human and
// may still buzz.
TEST_F(InGameTriggers, OnlyAContestantOneToThreeThatMayBuzzBuzzesIn) {
    GAMEPLAY.roundType = 0;
    for (const char* bad : {"0", "4", "-1", "", "x", "1x", "2", "3"}) {
        EXPECT_FALSE(OnTossupSolve(nullptr, bad)) << bad;
        EXPECT_NE(GAMEPLAY.turnState, 8) << bad;
    }
    EXPECT_FALSE(OnTossupSolve(nullptr, nullptr));
    GAMEPLAY.roundType = 2;  // not a toss-up
    EXPECT_FALSE(OnTossupSolve(nullptr, "1"));
    GAMEPLAY.roundType = 6;
    EXPECT_TRUE(OnTossupSolve(nullptr, "1"));
    EXPECT_EQ(GAMEPLAY.turnState, 8);
    EXPECT_FALSE(human.mayBuzz);
    EXPECT_FALSE(OnTossupSolve(nullptr, "1"));  // once per toss-up
}

TEST_F(InGameTriggers, OnlyTheLettersAToZAreCalledAndEachOnce) {
    GAMEPLAY.lettersState = 2;
    for (const char* bad : {"1", "", "[", "@", " "}) ChoseLetter(nullptr, bad);
    ChoseLetter(nullptr, nullptr);
    for (const tLetter& l : GAMEPLAY.letters) EXPECT_FALSE(l.used) << l.letter;
    EXPECT_EQ(GAMEPLAY.guiState, 0);
    ChoseLetter(nullptr, "t");
    EXPECT_TRUE(GAMEPLAY.letters['T' - 'A'].used);
    EXPECT_EQ(GAMEPLAY.selectedLetter, 'T');
    EXPECT_EQ(GAMEPLAY.guiState, 5);
    GAMEPLAY.guiState = 0;
    ChoseLetter(nullptr, "T");  // called already: not again
    EXPECT_EQ(GAMEPLAY.guiState, 0);
}

TEST_F(InGameTriggers, AVowelCostsTwoHundredFiftyAtOnce) {
    human.roundScore = 1000;
    GAMEPLAY.lettersState = 3;
    ChoseLetter(nullptr, "E");
    EXPECT_EQ(human.roundScore, 750);
    GAMEPLAY.lettersState = 2;
    ChoseLetter(nullptr, "S");
    EXPECT_EQ(human.roundScore, 750);
}

// While solving, a letter is typed on the board and not called.
TEST_F(InGameTriggers, ALetterWhileSolvingIsTyped) {
    GAMEPLAY.turnState = 8;
    ChoseLetter(nullptr, "Q");
    EXPECT_FALSE(GAMEPLAY.letters['Q' - 'A'].used);
    EXPECT_EQ(port.typed, "Q");
}

TEST_F(InGameTriggers, NumbersOutsideTheirRangeReachNothing) {
    int n = -7;
    EXPECT_TRUE(triggers::ReadNumber("2", 0, 2, &n));
    EXPECT_EQ(n, 2);
    for (const char* bad : {"3", "-1", "", "2a", "99999999999"}) EXPECT_FALSE(triggers::ReadNumber(bad, 0, 2, &n)) << bad;
    EXPECT_FALSE(triggers::ReadNumber(nullptr, 0, 2, &n));
    // The card handlers take the podium index 0-2 only and still go on.
    for (const char* arg : {"3", "-1", "", "x"}) {
        EXPECT_TRUE(PlayBk10kDownAnim(nullptr, arg));
        EXPECT_TRUE(PlayMystery10kDownAnim(nullptr, arg));
        EXPECT_TRUE(SelectTrophy(nullptr, arg));
        EXPECT_TRUE(SetTrohyIdle(nullptr, arg));
        EXPECT_TRUE(PlayerStatsChangeTrophy(nullptr, arg));
    }
    GAMEPLAY.turnsPerRound = 5;
    OnTurnSelect(nullptr, "0");
    OnTurnSelect(nullptr, "abc");
    OnTurnSelect(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.turnsPerRound, 5);
    OnTurnSelect(nullptr, "3");
    EXPECT_EQ(GAMEPLAY.turnsPerRound, 3);
}

TEST_F(InGameTriggers, MoneyHasItsCommasAndItsSign) {
    const struct {
        int amount;
        const char* text;
    } cases[] = {{0, "0"},         {999, "999"},           {1000, "1,000"},      {10500, "10,500"},
                 {1000000, "1,000,000"}, {-250, "-250"}, {-1234567, "-1,234,567"}};
    for (const auto& c : cases) EXPECT_EQ(triggers::Cash(c.amount), c.text) << c.amount;
}

// Every draw of the bonus wheel is one of its prizes; 25,000 comes out
// half of the time.
TEST_F(InGameTriggers, TheBonusWheelGivesOnlyItsPrizes) {
    const std::set<int> prizes = {25000, 30000, 35000, 40000, 45000, 50000, 75000, 100000};
    int quarter = 0;
    for (int draw = 0; draw < 120; ++draw) {
        int prize = tGameplay::BonusPrize(draw);
        EXPECT_TRUE(prizes.count(prize)) << draw;
        quarter += prize == 25000;
    }
    EXPECT_EQ(quarter, 60);
    ScriptedRandom script({119});
    RandomSource* old = SetRandomSource(&script);
    EndRotateBonusWheel(nullptr, nullptr);
    SetRandomSource(old);
    EXPECT_EQ(GAMEPLAY.wedgeValue, 100000);
}

TEST_F(InGameTriggers, TheZoomedWheelLandsOnItsPeg) {
    EXPECT_EQ(wheel::PegAt(0), 71);  // 717 mod 360 = 357
    EXPECT_EQ(wheel::PegAt(357), 0);
    EXPECT_EQ(wheel::PegAt(90), (627 % 360) / 5);
    for (float a = -2000; a < 2000; a += 7.3f) {
        int peg = wheel::PegAt(a);
        EXPECT_GE(peg, 0) << a;
        EXPECT_LE(peg, 71) << a;
    }
}

// A spin from the gauge to the landed wedge, the way the round screen's
// triggers drive it: the gauge in the middle gives 1080 degrees, both wheels
// start with it, the zoomed wheel is turned for podium 2 and back, and the
// landing is read from where the zoomed wheel stands.
TEST_F(InGameTriggers, ASpinTravelsFromTheGaugeToTheLandedWedge) {
    tZTRPlayer second{0u};
    second.SetName("Bo");
    second.podium = 2;
    GAMEPLAY.players[1] = &second;
    GAMEPLAY.currentPlayer = &second;
    GAMEPLAY.gameMode = GM_GROUP_PLAY;
    GAMEPLAY.roundType = RT_ROUND_1;
    GAMEPLAY.turnState = TS_CHOOSE_ACTION;
    port.gauge = 0.5f;
    ScriptedRandom script({50});  // no spread
    ScopedRandomSource scripted(&script);

    Spin(nullptr, nullptr);
    EXPECT_FLOAT_EQ(GAMEPLAY.spinStrength, 1080);
    EXPECT_TRUE(port.Running(rules::kTimerSpinDelay));
    EXPECT_FALSE(port.Running(rules::kTimerIdleGestures));
    Round_VerifTimer(nullptr, nullptr);
    ASSERT_EQ(port.spins.size(), 1u);
    EXPECT_FALSE(port.spins[0].first);
    EXPECT_FLOAT_EQ(port.spins[0].second, 1080);
    EXPECT_EQ(port.spinSound, "WHEEL_SPIN");
    EXPECT_FALSE(port.Running(rules::kTimerSpinDelay));

    EndRotateWheel(nullptr, nullptr);
    EXPECT_TRUE(port.wheelClicks);
    EXPECT_EQ(port.spinSound, "");  // faded
    EXPECT_TRUE(port.IsShown(rules::kZoomFrame, 2));
    EXPECT_TRUE(port.IsHidden(rules::kZoomFrame, 1));
    EXPECT_TRUE(port.IsHidden(rules::kContestantView, 2));
    ASSERT_EQ(port.zoomTurns.size(), 1u);
    EXPECT_FLOAT_EQ(port.zoomTurns[0], 30);

    // 720 - 185 - 2.4 = 532.6: 172 past the turn, peg 34, wedge 11 (2500).
    port.hasZoomWheel = true;
    port.zoomWheel = rotation(185, vertex(0, 0, 1));
    EndRotateZoomWheel(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.landedPeg, 34);
    EXPECT_EQ(GAMEPLAY.wedgeValue, 2500);
    EXPECT_TRUE(port.Running(rules::kTimerZoomDisplay));

    ExitZoomWheel(nullptr, nullptr);
    EXPECT_FALSE(port.Running(rules::kTimerZoomDisplay));
    ASSERT_EQ(port.zoomTurns.size(), 2u);
    EXPECT_FLOAT_EQ(port.zoomTurns[1], -30);
    EXPECT_EQ(GAMEPLAY.turnState, TS_PICK_CONSONANT);
}

// A game started with no profile chosen plays with the first profile, and
// on a fresh start with a profile made for it.
TEST_F(InGameTriggers, AGameAlwaysHasAFirstPlayer) {
    GAMEPLAY.Reset();
    GAME.Reset();
    GAMEPLAY.gameMode = 7;  // no mode: only the contestants are looked at
    OnGameStart(nullptr, nullptr);
    ASSERT_NE(GAMEPLAY.players[0], nullptr);
    EXPECT_EQ(GAMEPLAY.players[0], GAME.players.GetZtrPlayer(0, 0));
    EXPECT_EQ(GAME.players.GetNoPlayers(0), 1u);
    GAMEPLAY.players[0] = nullptr;
    OnGameStart(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.players[0], GAME.players.GetZtrPlayer(0, 0));
    EXPECT_EQ(GAME.players.GetNoPlayers(0), 1u);  // the same profile, not another
    GAME.Reset();
    GAMEPLAY.Reset();
}

TEST_F(InGameTriggers, LeavingForTheMenuEndsTheSounds) {
    int before = AUDIO.terminateCalls;
    ExitToMainMenu(nullptr, nullptr);
    EXPECT_EQ(AUDIO.terminateCalls, before + 1);
}

}  // namespace
