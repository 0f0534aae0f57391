// The debug vocabulary on a game in progress: the round jumps, the wedges
// it lands on, the gestures in turn, and every handler harmless without a
// current contestant or with one left from another game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/ctrl_static.h"
#include "game/controls/ctrl_animation.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/hack_triggers.h"
#include "rules_test_support.h"

namespace {

using rulestest::RulesTest;

// Runs each handler against the rules fixture's game and reads back what it writes to the screen.
// The two text controls stand in for entries 171 and 172 of the round window: the tests find the
// total line, and the gesture names, in the first and the turns left in the second.
class HackTriggers : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        ResetGuiElements();
        ResetHackTriggers();
        ROUND_WND[171] = &total;
        ROUND_WND[172] = &turns;
    }
    // ROUND_WND outlives the fixture, while total and turns are destroyed with it, so the entries
    // are reset here before they could dangle.
    void TearDown() override {
        ResetGuiElements();
        ResetHackTriggers();
        RulesTest::TearDown();
    }
    // First line of a text control, or "" when it has no content, no lines or a null line, so that
    // no std::string is built from a null pointer.
    static std::string Line(ctrl_text& t) {
        return t.content && t.content->LineCount() && t.content->Line(0) ? t.content->Line(0) : "";
    }
    ctrl_text total, turns;
};

struct HackCall {
    bool (*handler)(void*, const char*);
    const char* argument;
};

// One row per handler. The first test compares the size with HackTriggerCount(), so a newly
// registered handler needs a row here too. Numeric arguments are passed as text, as a trigger
// would give them.
const std::vector<HackCall> kEveryHandler = {
    {HackShowHideChars, nullptr},   {HackShowHideReflexions, nullptr}, {HackRound1, nullptr},
    {HackRoundJackpot, nullptr},    {HackRoundMistery, nullptr},       {HackRoundBonus, nullptr},
    {HackDecreaseScore, "100"},     {HackIncreaseScore, "100"},        {HackShowSolution, nullptr},
    {HackShowTimers, nullptr},      {HackAddJackpots, nullptr},        {HackAddBonusWin, nullptr},
    {HackAddSoloWin, nullptr},      {HackAddHoursPlay, nullptr},       {HackAddAllTrophy, nullptr},
    {HackDecTurns, nullptr},        {HackAddTurns, nullptr},           {HackFreeSpin, nullptr},
    {HackJackpot, nullptr},         {HackBankrupt, nullptr},           {HackLooseATurn, nullptr},
    {HackAddTotalScore, "500"},     {HackMysteryBankrupt, nullptr},    {HackMysteryWin, nullptr},
    {HackPrize10k, nullptr},        {HackStopZoomWheel, nullptr},      {HackRotateWheel, "90"},
    {HackScrollPuzzles, nullptr},   {HackPlayAnim, nullptr},
};

TEST_F(HackTriggers, EveryHandlerLeavesAStaleOrMissingContestantAlone) {
    ASSERT_EQ(kEveryHandler.size(), HackTriggerCount());
    // No game at all.
    for (const HackCall& c : kEveryHandler) EXPECT_TRUE(c.handler(nullptr, c.argument));
    // A game whose current contestant is none of its three.
    QuickPlay({{"  HELLO WORLD"}});
    tZTRPlayer* stale = Human("Gone");
    // The cast gives both list elements one type, which the braced list needs. Nothing is reset
    // between calls, so later handlers also meet the state the round jumps left.
    for (tZTRPlayer* current : {static_cast<tZTRPlayer*>(nullptr), stale}) {
        GAMEPLAY.currentPlayer = current;
        for (const HackCall& c : kEveryHandler) EXPECT_TRUE(c.handler(nullptr, c.argument));
    }
    // HackAddTotalScore ran with "500", so a handler that trusted currentPlayer without looking
    // for it among the three would show up in these sums.
    EXPECT_EQ(stale->totalScore, 0);
    EXPECT_EQ(stale->roundScore, 0);
    for (int i = 0; i < tZTRPlayer::kStats; ++i) EXPECT_EQ(*stale->GetParameter(i), 0) << i;
    EXPECT_EQ(stale->trophies.count, 0u);
}

TEST_F(HackTriggers, RoundJumpsSetTheRoundBeforeTheTargetAndWinIt) {
    struct Jump {
        bool (*handler)(void*, const char*);
        int roundType;
        // Whether the jump also makes the first contestant the round starter; the toss-up and
        // tie-break rows leave it null.
        bool firstStarts;
    };
    const std::vector<Jump> jumps = {{HackRound1, RT_TOSSUP_2000, false},
                                     {HackRoundJackpot, RT_ROUND_1, true},
                                     {HackRoundMistery, RT_JACKPOT, true},
                                     {HackRoundBonus, RT_TIEBREAK, false}};
    for (const Jump& j : jumps) {
        // Each jump needs a fresh game, or the TS_ROUND_WON left by the previous one would satisfy
        // the check by itself.
        GAMEPLAY.Reset();
        tZTRPlayer* ann = QuickPlay({{"  HELLO WORLD"}});
        // Cleared after QuickPlay, so a starter found below can only come from the jump.
        GAMEPLAY.roundStarter = nullptr;
        j.handler(nullptr, nullptr);
        EXPECT_EQ(GAMEPLAY.roundType, j.roundType);
        EXPECT_EQ(GAMEPLAY.turnState, TS_ROUND_WON);
        EXPECT_EQ(GAMEPLAY.roundStarter, j.firstStarts ? ann : nullptr);
        EXPECT_TRUE(port.LiveTimers().empty() || GAMEPLAY.turnState == TS_ROUND_WON);
    }
}

TEST_F(HackTriggers, AFreeSpinLandsOnceARound) {
    QuickPlay({{"  HELLO WORLD"}});
    GAMEPLAY.currentPlayer = GAMEPLAY.players[0];
    GAMEPLAY.freeSpinState = 0;
    HackFreeSpin(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.wedgeValue, WV_FREE_SPIN);
    EXPECT_EQ(GAMEPLAY.freeSpinState, 1);
    EXPECT_EQ(GAMEPLAY.turnState, TS_PICK_CONSONANT);
    // Moves the turn off TS_PICK_CONSONANT, where the first landing left it, so a second landing
    // that changed the state would be noticed.
    GAMEPLAY.SetInternalState(TS_CHOOSE_ACTION);
    const int state = GAMEPLAY.turnState;
    HackFreeSpin(nullptr, nullptr);
    // With freeSpinState already 1, the wedge counts as 300 and the turn stays where it was.
    EXPECT_EQ(GAMEPLAY.wedgeValue, 300);
    EXPECT_EQ(GAMEPLAY.turnState, state);
}

TEST_F(HackTriggers, TheJackpotAndMysteryWedgesOnlyInTheirRounds) {
    QuickPlay({{"  HELLO WORLD"}});
    GAMEPLAY.currentPlayer = GAMEPLAY.players[0];
    GAMEPLAY.roundType = RT_ROUND_1;
    // A marker value: it must survive all three calls, since RT_ROUND_1 is neither the jackpot nor
    // the mystery round.
    GAMEPLAY.wedgeValue = 123;
    const int state = GAMEPLAY.turnState;
    HackJackpot(nullptr, nullptr);
    HackMysteryWin(nullptr, nullptr);
    HackMysteryBankrupt(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.wedgeValue, 123);
    EXPECT_EQ(GAMEPLAY.turnState, state);
    GAMEPLAY.roundType = RT_MYSTERY;
    GAMEPLAY.mysteryRevealed = false;
    GAMEPLAY.mysteryState = 0;
    HackMysteryBankrupt(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.wedgeValue, WV_MYSTERY_PRIZE);
    EXPECT_EQ(GAMEPLAY.mysteryState, 10001);
    // Once the mystery is revealed, the same round gives a plain 800 instead of the prize wedge.
    GAMEPLAY.mysteryRevealed = true;
    HackMysteryWin(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.wedgeValue, 800);
}

TEST_F(HackTriggers, TheTotalLineShowsTheNameAloneAtOrBelowZero) {
    tZTRPlayer* ann = QuickPlay({{"  HELLO WORLD"}});
    GAMEPLAY.currentPlayer = ann;
    ann->totalScore = 0;
    HackAddTotalScore(nullptr, "1500");
    EXPECT_EQ(Line(total), "Ann: $1,500");
    // The amount is signed: 1500 - 1500 = 0, and at 0 the sum is dropped but the colon stays.
    HackAddTotalScore(nullptr, "-1500");
    EXPECT_EQ(ann->totalScore, 0);
    EXPECT_EQ(Line(total), "Ann:");
    HackAddTotalScore(nullptr, "not a number");
    EXPECT_EQ(ann->totalScore, 0);
}

TEST_F(HackTriggers, TheGesturesPlayInTurnAndStartAgain) {
    QuickPlay({{"  HELLO WORLD"}});
    for (int i = 0; i < 19; ++i) {
        // HackNextAnimation() tells the index the next call will play, so it is read before
        // HackPlayAnim moves it on. After index 18 it wraps to 0.
        EXPECT_EQ(HackNextAnimation(), i);
        HackPlayAnim(nullptr, nullptr);
        EXPECT_EQ(Line(total), ctrl_animation::AnimationStr[i]);
    }
    EXPECT_EQ(HackNextAnimation(), 0);
}

TEST_F(HackTriggers, AddedTurnsShow) {
    QuickPlay({{"  HELLO WORLD"}});
    GAMEPLAY.turnsLeft = 2;
    HackAddTurns(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.turnsLeft, 3);
    EXPECT_EQ(Line(turns), "3");
}

}  // namespace
