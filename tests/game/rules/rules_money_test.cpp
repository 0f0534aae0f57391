// Wheel results, money and letters: what each wedge gives in each round and
// state, what a letter earns, what a vowel costs, the jackpot and the
// mystery wedges from landing to settling, and how amounts are written.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Random.h"
#include "game/triggers/gui_triggers.h"
#include "rules_test_support.h"

using namespace rulestest;

// The amounts sit on both sides of each point where a separator appears: 999 has none, 1000 gets
// one and 1000000 gets two. The minus sign takes no part in the grouping, so -250 stays as it is.
// The last row writes the lowest int as -2147483647 - 1 because 2147483648 does not fit an int.
// Its absolute value does not fit either, so a conversion that simply negates the amount as an int
// cannot handle this row.
TEST(CashConvert, GroupsOfThreeDigits) {
    struct Case {
        int amount;
        const char* text;
    } cases[] = {{0, "0"},           {999, "999"},           {1000, "1,000"},         {10500, "10,500"},
                 {1000000, "1,000,000"}, {-250, "-250"},     {-1234567, "-1,234,567"}, {-1000, "-1,000"},
                 {2147483647, "2,147,483,647"}, {-2147483647 - 1, "-2,147,483,648"}};
    for (const Case& c : cases) EXPECT_STREQ(tGameplay::CashConvert(c.amount).text, c.text) << c.amount;
}

TEST(CashConvert, TwoAmountsInOneMessageStayApart) {
    char line[64];
    // Both results are read by the same snprintf call. If the two conversions wrote to one common
    // buffer, the line would show the same amount twice. The returned objects are temporaries that
    // last until the end of the statement, so their texts are used up right here and no pointer to
    // them is kept.
    snprintf(line, sizeof(line), "%s %s", tGameplay::CashConvert(1800).text, tGameplay::CashConvert(250).text);
    EXPECT_STREQ(line, "1,800 250");
}

// ---------------------------------------------------------------------------
// Wedge x round x state

namespace {

// One landing: the round, the wedge (0 to 23) with its peg (0 to 2), the states before it, and the
// value and states expected after it. A state that the landing must leave alone carries the same
// number in both places, such as freeSpin 2 in "free spin taken".
struct WedgeCase {
    const char* name;
    int round;
    int wedge, peg;
    int freeSpin, tenK, jackpot, mystery;
    bool revealed;
    // Rows with 49 and 50 pin the border: 49 is the highest draw that gives the prize, 50 the
    // lowest that gives the bankrupt. In "mystery still drawn" the draw is 0, which would give the
    // prize, yet state 10001 must survive: a wedge that already has its draw is not drawn again.
    int draw;  // the mystery's draw (rand() % 100)
    int value;
    int freeSpinAfter, tenKAfter, jackpotAfter, mysteryAfter;
};

// Wedge 6 of round 1 depends on peg and state together. While tenK is 0, only the middle peg gives
// 10,000 and the two side pegs are BANKRUPT. With state 2 or 3 the wedge is worth 800, and the
// "10,000 lost" row uses a side peg to show that the sides stop being BANKRUPT too.
const WedgeCase kWedges[] = {
    {"round 1 amount", RT_ROUND_1, 2, 1, 0, 0, 0, 0, false, 0, 900, 0, 0, 0, 0},
    {"round 1 2500", RT_ROUND_1, 11, 0, 0, 0, 0, 0, false, 0, 2500, 0, 0, 0, 0},
    {"free spin on the wheel", RT_ROUND_1, 0, 1, 0, 0, 0, 0, false, 0, WV_FREE_SPIN, 1, 0, 0, 0},
    {"free spin taken", RT_ROUND_1, 0, 1, 2, 0, 0, 0, false, 0, 300, 2, 0, 0, 0},
    {"10,000 middle peg", RT_ROUND_1, 6, 1, 0, 0, 0, 0, false, 0, 10000, 0, 1, 0, 0},
    {"10,000 left peg", RT_ROUND_1, 6, 0, 0, 0, 0, 0, false, 0, WV_BANKRUPT, 0, 0, 0, 0},
    {"10,000 right peg", RT_ROUND_1, 6, 2, 0, 0, 0, 0, false, 0, WV_BANKRUPT, 0, 0, 0, 0},
    {"10,000 taken", RT_ROUND_1, 6, 1, 0, 2, 0, 0, false, 0, 800, 0, 2, 0, 0},
    {"10,000 lost", RT_ROUND_1, 6, 0, 0, 3, 0, 0, false, 0, 800, 0, 3, 0, 0},
    {"lose a turn", RT_ROUND_1, 18, 1, 0, 0, 0, 0, false, 0, WV_LOSE_A_TURN, 0, 0, 0, 0},
    {"bankrupt", RT_ROUND_1, 22, 1, 0, 0, 0, 0, false, 0, WV_BANKRUPT, 0, 0, 0, 0},
    {"jackpot round 800", RT_JACKPOT, 6, 1, 0, 0, 0, 0, false, 0, 800, 0, 0, 0, 0},
    {"jackpot round 3500", RT_JACKPOT, 11, 1, 0, 0, 0, 0, false, 0, 3500, 0, 0, 0, 0},
    {"jackpot landed", RT_JACKPOT, 7, 1, 0, 0, 0, 0, false, 0, WV_JACKPOT, 0, 0, 1, 0},
    {"jackpot again", RT_JACKPOT, 7, 1, 0, 0, 1, 0, false, 0, 500, 0, 0, 1, 0},
    {"jackpot round bankrupt 8", RT_JACKPOT, 8, 1, 0, 0, 0, 0, false, 0, WV_BANKRUPT, 0, 0, 0, 0},
    {"mystery prize drawn", RT_MYSTERY, 1, 1, 0, 0, 0, 0, false, 49, WV_MYSTERY_PRIZE, 0, 0, 0, 10000},
    {"mystery bankrupt drawn", RT_MYSTERY, 13, 1, 0, 0, 0, 0, false, 50, WV_MYSTERY_BANKRUPT, 0, 0, 0, 10001},
    {"mystery 1 after a reveal", RT_MYSTERY, 1, 1, 0, 0, 0, 10002, true, 0, 500, 0, 0, 0, 10002},
    {"mystery 13 after a reveal", RT_MYSTERY, 13, 1, 0, 0, 0, 10002, true, 0, 300, 0, 0, 0, 10002},
    {"mystery still drawn", RT_MYSTERY, 13, 1, 0, 0, 0, 10001, false, 0, WV_MYSTERY_BANKRUPT, 0, 0, 0, 10001},
    {"mystery round bankrupt 6", RT_MYSTERY, 6, 1, 0, 0, 0, 0, false, 0, WV_BANKRUPT, 0, 0, 0, 0},
    {"mystery round 3500", RT_MYSTERY, 11, 1, 0, 0, 0, 0, false, 0, 3500, 0, 0, 0, 0},
};

}  // namespace

class WedgeResults : public RulesTest {};

// The rows share one GAMEPLAY without a Reset between them, so each row writes the round, the
// states and the peg before it calls the handler. A new state that the handlers read must be set
// here as well, or a row would depend on the one before it.
TEST_F(WedgeResults, EveryRoundAndState) {
    for (const WedgeCase& c : kWedges) {
        SCOPED_TRACE(c.name);
        GAMEPLAY.roundType = c.round;
        GAMEPLAY.freeSpinState = c.freeSpin;
        GAMEPLAY.tenKState = c.tenK;
        GAMEPLAY.jackpotState = c.jackpot;
        GAMEPLAY.mysteryState = c.mystery;
        GAMEPLAY.mysteryRevealed = c.revealed;
        // Pegs are numbered around the whole wheel, three to a wedge: wedge 6 with peg 1 is 6 * 3
        // + 1 = 19.
        GAMEPLAY.landedPeg = c.wedge * 3 + c.peg;
        ScriptedRandom draws({c.draw});
        // Declared after the script it points to, so it is destroyed first at the end of each
        // pass.
        ScopedRandomSource scoped(&draws);
        switch (c.round) {
            case RT_ROUND_1: GAMEPLAY.UpdateResultRound1(c.wedge); break;
            case RT_JACKPOT: GAMEPLAY.UpdateResultJakpot(c.wedge); break;
            case RT_MYSTERY: GAMEPLAY.UpdateResultMistery(c.wedge); break;
        }
        EXPECT_EQ(GAMEPLAY.wedgeValue, c.value);
        EXPECT_EQ(GAMEPLAY.freeSpinState, c.freeSpinAfter);
        EXPECT_EQ(GAMEPLAY.tenKState, c.tenKAfter);
        EXPECT_EQ(GAMEPLAY.jackpotState, c.jackpotAfter);
        EXPECT_EQ(GAMEPLAY.mysteryState, c.mysteryAfter);
    }
}

// Every plain wedge of the three rounds' wheels (the special ones, 0 in the
// table, are the cases above): an amount, LOSE A TURN (-2) or BANKRUPT (-1).
TEST_F(WedgeResults, EveryPlainWedgeOfTheThreeWheels) {
    const int rounds[3] = {RT_ROUND_1, RT_JACKPOT, RT_MYSTERY};
    const int values[3][24] = {
        {0, 500, 900, 300, 400, 550, 0, 500, 300, 600, 300, 2500, 600, 300, 700, 450, 350, 800, -2, 300, 400, 600, -1, 900},
        {0, 500, 900, 300, 400, 550, 800, 0, -1, 600, 300, 3500, 600, 300, 700, 450, 350, 800, -2, 300, 400, 600, -1, 900},
        {0, 0, 900, 300, 400, 550, -1, 500, 300, 600, 300, 3500, 600, 0, 700, 450, 350, 800, -2, 300, 400, 600, -1, 900},
    };
    int amounts = 0;
    for (int r = 0; r < 3; ++r)
        for (int wedge = 0; wedge < 24; ++wedge) {
            if (values[r][wedge] == 0) continue;
            SCOPED_TRACE(testing::Message() << "round type " << rounds[r] << ", wedge " << wedge);
            // The handlers change states as well as the value, so the game is cleared for each
            // wedge; otherwise one landing could alter what a later wedge is worth.
            GAMEPLAY.Reset();
            GAMEPLAY.roundType = rounds[r];
            // The middle peg of the wedge, for example 2 * 3 + 1 = 7 for wedge 2.
            GAMEPLAY.landedPeg = wedge * 3 + 1;
            switch (rounds[r]) {
                case RT_ROUND_1: GAMEPLAY.UpdateResultRound1(wedge); break;
                case RT_JACKPOT: GAMEPLAY.UpdateResultJakpot(wedge); break;
                case RT_MYSTERY: GAMEPLAY.UpdateResultMistery(wedge); break;
            }
            EXPECT_EQ(GAMEPLAY.wedgeValue, values[r][wedge]);
            amounts += values[r][wedge] > 0;
        }
    // Guards the table itself, since a 0 typed by mistake would silently skip a wedge. Round 1 has
    // 20 amounts, the jackpot wheel 19 and the mystery wheel 18, which makes 57.
    EXPECT_EQ(amounts, 57);
}

// Valid wedges run from 0 to 23, so -1 and 24 are the nearest numbers outside. The 123 is no
// wedge's value, so any handler that wrote a result would show up in the final check.
TEST_F(WedgeResults, WedgesOutsideTheWheelChangeNothing) {
    GAMEPLAY.wedgeValue = 123;
    for (int wedge : {-1, 24, 1000}) {
        GAMEPLAY.UpdateResultRound1(wedge);
        GAMEPLAY.UpdateResultJakpot(wedge);
        GAMEPLAY.UpdateResultMistery(wedge);
    }
    EXPECT_EQ(GAMEPLAY.wedgeValue, 123);
}

// BANKRUPT has to undo three things together: the player's flag, the state of the wedge and the
// card shown. The 10,000 goes from state 2 to 3 and the mystery from 10000 to 10002, not back to
// 0, so neither special wedge comes back into play in that round. Podium 2 sits in players[1],
// since slots count from 0.
TEST_F(WedgeResults, BankruptTakesTheCardsOffThePodium) {
    tZTRPlayer* p = Human("Ann");
    p->podium = 2;
    GAMEPLAY.players[1] = p;
    GAMEPLAY.currentPlayer = p;
    GAMEPLAY.roundType = RT_ROUND_1;
    p->hasTenK = true;
    GAMEPLAY.tenKState = 2;
    GAMEPLAY.UpdateResultRound1(22);
    EXPECT_FALSE(p->hasTenK);
    EXPECT_EQ(GAMEPLAY.tenKState, 3);
    EXPECT_TRUE(port.IsHidden(rules::kWedgeAnim, 1)) << "the 10,000 card of podium 2";

    GAMEPLAY.roundType = RT_MYSTERY;
    p->hasMystery = true;
    GAMEPLAY.mysteryState = 10000;
    GAMEPLAY.UpdateResultMistery(6);
    EXPECT_FALSE(p->hasMystery);
    EXPECT_EQ(GAMEPLAY.mysteryState, 10002);
    EXPECT_TRUE(port.IsHidden(rules::kWedgeAnim, 10)) << "the mystery prize card of podium 2";
}

// ---------------------------------------------------------------------------
// Letters and money in play

class LetterMoney : public RulesTest {};

// The second word keeps letters hidden after N and B, so the round goes on and the score can be
// read between calls. Each call adds 600 * 2 = 1200 to the round score, giving 1200 and then 2400,
// and a hit gives the turn back to the same player.
TEST_F(LetterMoney, AConsonantPaysTheWedgeForEveryTile) {
    tZTRPlayer* p = QuickPlay({OneLine("BANANA%BOAT")});
    ASSERT_EQ(GAMEPLAY.turnState, TS_CHOOSE_ACTION);
    Spin(9);  // 600
    ASSERT_EQ(GAMEPLAY.turnState, TS_PICK_CONSONANT);
    EXPECT_EQ(port.messages.back(), "MSG_LANDED_ON $600. MSGH_PICK_CONSONANT");
    Call('N');  // twice
    EXPECT_EQ(p->roundScore, 1200);
    EXPECT_EQ(port.TextOf(rules::kPodiumScore, 1), "$1,200");
    Spin(9);
    Call('B');  // twice
    EXPECT_EQ(p->roundScore, 2400);
    EXPECT_EQ(GAMEPLAY.turnState, TS_CHOOSE_ACTION);
}

TEST_F(LetterMoney, ThreeTilesOnSixHundredShowEighteenHundred) {
    tZTRPlayer* p = QuickPlay({OneLine("SASSY")});
    Spin(9);
    Call('S');
    EXPECT_EQ(p->roundScore, 1800);
    bool shown = false;
    // The whole list is searched because the message about the letters need not be the last one
    // once the reveal is over. It must show the total of 600 * 3 = 1,800, not the value of the
    // wedge.
    for (auto& m : port.messages) shown = shown || m == "MSG_CORECT_LETTERS3 SMSG_CORECT_LETTERS/2 for $1,800.";
    EXPECT_TRUE(shown);
}

// The N pays 800 * 2 = 1600 first, because a vowel needs money in the round. Three A tiles still
// cost 250 once, leaving 1350. The missing O costs another 250, leaving 1100, and ends the turn.
TEST_F(LetterMoney, AVowelCostsTwoHundredFiftyWhateverItsCount) {
    tZTRPlayer* p = QuickPlay({OneLine("BANANA%SPLIT")});
    Spin(17);  // 800
    Call('N');
    ASSERT_EQ(p->roundScore, 1600);
    BuyVowel('A');  // three of them
    EXPECT_EQ(p->roundScore, 1350);
    bool shown = false;
    for (auto& m : port.messages) shown = shown || m == "MSG_CORECT_LETTERS3 AMSG_CORECT_LETTERS/2 for $250.";
    EXPECT_TRUE(shown);
    BuyVowel('O');  // not there: the turn is lost, the money still spent
    EXPECT_EQ(p->roundScore, 1100);
    EXPECT_EQ(GAMEPLAY.turnState, TS_WAIT_TURN_CHANGE);
}

TEST_F(LetterMoney, BuyingAVowelNeedsTwoHundredFifty) {
    tZTRPlayer* p = QuickPlay({OneLine("BANANA")});
    for (int score : {249, 250}) {
        p->roundScore = score;
        // The button follows the score only when the GUI state is set again, so this call comes
        // after each change of roundScore. At 249 the button must be off, at 250 on.
        GAMEPLAY.SetGUIState(1);
        EXPECT_EQ(port.buttons[rules::kBuyVowelButton], score == 250) << score;
    }
}

TEST_F(LetterMoney, AMissedConsonantLosesTheTurn) {
    tZTRPlayer* p = QuickPlay({OneLine("BANANA")});
    Spin(9);
    Call('Z');
    EXPECT_EQ(p->roundScore, 0);
    EXPECT_EQ(GAMEPLAY.turnState, TS_WAIT_TURN_CHANGE);
    EXPECT_TRUE(port.Played("WHEEL_WRONG"));
    EXPECT_EQ(port.messages.back(), "MSG_WRONG_LETTERZMSG_WRONG_LETTER/2 MSGH_YOUVE_LOST_TURN");
}

TEST_F(LetterMoney, BankruptClearsTheRoundNotTheTotal) {
    tZTRPlayer* p = QuickPlay({OneLine("BANANA")});
    p->totalScore = 5000;
    Spin(9);
    Call('N');
    ASSERT_EQ(p->roundScore, 1200);
    Spin(22);
    EXPECT_EQ(p->roundScore, 0);
    EXPECT_EQ(p->totalScore, 5000);
    EXPECT_EQ(GAMEPLAY.turnState, TS_WAIT_TURN_CHANGE);
}

// These two wedges pay with an object instead of money, so the round score stays 0 although N and
// B are both found. The free spin goes from 0 to 1 on landing and to 2 once the consonant is
// found; the 10,000 follows the same steps.
TEST_F(LetterMoney, FreeSpinAndTenThousandPayWithTokenAndCard) {
    tZTRPlayer* p = QuickPlay({OneLine("BANANA%BOAT")});
    Spin(0);  // FREE SPIN
    Call('N');
    EXPECT_EQ(p->roundScore, 0);
    EXPECT_TRUE(p->hasFreeSpin);
    EXPECT_EQ(GAMEPLAY.freeSpinState, 2);
    Spin(6, 1);  // 10,000
    // The landing itself sets 10000, as the table above shows, but by the time the player picks a
    // letter the value is 0. Otherwise the B would pay 10,000 at once and the card would pay it
    // again at the end of the round.
    EXPECT_EQ(GAMEPLAY.wedgeValue, 0) << "nothing per letter";
    Call('B');
    EXPECT_EQ(p->roundScore, 0);
    EXPECT_TRUE(p->hasTenK);
    EXPECT_EQ(GAMEPLAY.tenKState, 2);
    Spin(0);  // FREE SPIN is off the wheel now
    EXPECT_EQ(GAMEPLAY.wedgeValue, 300);
}

// The card won on the 10,000 wedge pays with the round it is held in.
TEST_F(LetterMoney, TheTenThousandCardPaysWithARoundOneWin) {
    // The B is called on the 10,000 wedge and pays nothing, N adds 1200 and the A costs 250 and
    // completes the board. The total is therefore 950 from the round plus 10000 for the card,
    // 10950.
    tZTRPlayer* p = QuickPlay({OneLine("BANANA")});
    Spin(6, 1);  // 10,000
    Call('B');
    ASSERT_TRUE(p->hasTenK);
    Spin(9);
    Call('N');
    BuyVowel('A');
    EXPECT_EQ(GAMEPLAY.turnState, TS_ROUND_WON);
    EXPECT_EQ(p->totalScore, 600 * 2 - 250 + 10000);
}

// A miss moves the state from 1 back to 0, so the next landing can offer the free spin again.
// State 1 after the second spin proves that; a token already taken would have left it at 2.
TEST_F(LetterMoney, AMissedFreeSpinStaysOnTheWheel) {
    QuickPlay({OneLine("BANANA")});
    Spin(0);
    Call('Z');
    EXPECT_EQ(GAMEPLAY.freeSpinState, 0);
    ChangeTurn();
    Spin(0);
    EXPECT_EQ(GAMEPLAY.freeSpinState, 1);
}

// A letter time-out (the turn ends in state 9 without a letter) settles
// every pending wedge as a miss, so nothing carries over to the next turn.
TEST_F(LetterMoney, ATurnEndingWithoutALetterSettlesItsWedge) {
    struct Case {
        const char* name;
        int round, wedge, peg;
    } cases[] = {{"free spin", RT_ROUND_1, 0, 1},
                 {"10,000", RT_ROUND_1, 6, 1},
                 {"jackpot", RT_JACKPOT, 7, 1},
                 {"mystery", RT_MYSTERY, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuickPlay({OneLine("BANANA")});
        GAMEPLAY.roundType = c.round;
        Spin(c.wedge, c.peg);
        ASSERT_EQ(GAMEPLAY.turnState, TS_PICK_CONSONANT);
        // No letter was called, so this path must settle the pending wedge by itself. The mystery
        // row has no scripted draw: whether it drew 10000 or 10001, the state has to return to 0.
        GAMEPLAY.SetInternalState(TS_LOSE_TURN);  // the letter-choice time ran out
        EXPECT_EQ(GAMEPLAY.freeSpinState, 0);
        EXPECT_EQ(GAMEPLAY.tenKState, 0);
        // A missed jackpot ends in state 3 instead of 0, so the check only demands that it is no
        // longer pending.
        EXPECT_NE(GAMEPLAY.jackpotState, 1);
        EXPECT_EQ(GAMEPLAY.mysteryState, 0);
        GAMEPLAY.Reset();
    }
}

// ---------------------------------------------------------------------------
// The jackpot from its first landing to the round's end

class JackpotLifecycle : public RulesTest {};

// The jackpot starts at 5000 and grows by the worth of each wedge spun: 900 makes it 5900, and the
// jackpot wedge itself counts 500, making 6400. That wedge also pays 500 per T, so the round
// stands at 1800 + 1500 = 3300 before the question.
TEST_F(JackpotLifecycle, GrowsWithSpinsPaysPerConsonantAndAsks) {
    tZTRPlayer* p = QuickPlay({OneLine("BANANA"), OneLine("TINTIN%CAT")});
    GAMEPLAY.InitRound_JACKPOT();
    OpenBoard();
    EXPECT_EQ(GAMEPLAY.jackpot, 5000);
    EXPECT_EQ(port.TextOf(rules::kJackpotDisplay, 0), "$5,000");
    Spin(2);  // 900
    EXPECT_EQ(GAMEPLAY.jackpot, 5900);
    Call('N');  // twice
    EXPECT_EQ(p->roundScore, 1800);
    Spin(7);  // JACKPOT
    EXPECT_EQ(GAMEPLAY.jackpot, 6400);
    EXPECT_EQ(GAMEPLAY.jackpotState, 1);
    Call('T');  // three times
    EXPECT_EQ(p->roundScore, 1800 + 500 * 3);
    EXPECT_TRUE(port.Opened("JACKPOT_ASK"));
    EXPECT_TRUE(port.IsHidden(rules::kWheelOverlay, 8));
    // The question's "yes": solve for the jackpot.
    GAMEPLAY.jackpotState = 2;
    Solve("IICA");
    EXPECT_EQ(GAMEPLAY.turnState, TS_ROUND_WON);
    EXPECT_EQ(p->roundScore, 3300 + 6400);
    EXPECT_EQ(p->totalScore, 9700);
    EXPECT_EQ(GAMEPLAY.jackpotWinner, 1);
}

// A miss on the jackpot differs from a miss on the free spin: state 3 is kept for the rest of the
// round, the display disappears, and wedge 7 pays its plain 500 from then on.
TEST_F(JackpotLifecycle, AMissLosesItForTheRound) {
    QuickPlay({OneLine("BANANA"), OneLine("TINTIN")});
    GAMEPLAY.InitRound_JACKPOT();
    OpenBoard();
    Spin(7);
    Call('Z');
    EXPECT_EQ(GAMEPLAY.jackpotState, 3);
    EXPECT_TRUE(port.IsHidden(rules::kJackpotDisplay, 0));
    ChangeTurn();
    Spin(7);
    EXPECT_EQ(GAMEPLAY.wedgeValue, 500) << "an ordinary wedge now";
}

TEST_F(JackpotLifecycle, AFailedJackpotSolveLosesIt) {
    QuickPlay({OneLine("BANANA"), OneLine("TINTIN")});
    GAMEPLAY.InitRound_JACKPOT();
    OpenBoard();
    // Goes straight to the state that follows a "yes", without the landing and the letter. The
    // wrong solution is only settled when the failed-solve timer runs, so that call must come
    // before the checks.
    GAMEPLAY.jackpotState = 2;
    Solve("XXXXXX");
    FailedSolveTimer();
    EXPECT_EQ(GAMEPLAY.jackpotState, 3);
    EXPECT_EQ(GAMEPLAY.turnState, TS_WAIT_TURN_CHANGE);
}

// ---------------------------------------------------------------------------
// The mystery wedges

class MysteryLifecycle : public RulesTest {
protected:
    // QuickPlay opens round 1 with the first puzzle, and the mystery round then takes the second.
    // Tests install their scripted draws after this call, so that the first scripted number goes
    // to the mystery wedge and not to the setup.
    tZTRPlayer* MysteryRound(const char* line) {
        tZTRPlayer* p = QuickPlay({OneLine("BANANA"), OneLine(line)});
        GAMEPLAY.InitRound_MISTERY();
        OpenBoard();
        return p;
    }
};

TEST_F(MysteryLifecycle, AFoundConsonantAsksToTurnItOver) {
    MysteryRound("BANANA%BOAT");
    ScriptedRandom draws({10});  // below 50: the prize
    ScopedRandomSource scoped(&draws);
    Spin(1);
    EXPECT_EQ(GAMEPLAY.mysteryState, 10000);
    Call('N');
    EXPECT_TRUE(port.Opened("MISTERY_ASK"));
    EXPECT_EQ(GAMEPLAY.currentPlayer->roundScore, 0) << "nothing paid before the answer";
}

// The same position as for a human, but with an ai attached the game must not open the window. The
// letter is put on the board by hand, and computerStates is cleared first so that the last entry,
// 12, can only come from this reveal.
TEST_F(MysteryLifecycle, AComputerAnswersItself) {
    MysteryRound("BANANA%BOAT");
    GAMEPLAY.currentPlayer->ai = new tZTRPlayerAI();
    ScriptedRandom draws({99});
    ScopedRandomSource scoped(&draws);
    Spin(13);
    EXPECT_EQ(GAMEPLAY.mysteryState, 10001);
    port.computerStates.clear();
    GAMEPLAY.selectedLetter = 'N';
    GAMEPLAY.letters['N' - 'A'].used = true;
    GAMEPLAY.SetLetterToPanel('N');
    RunReveals();
    ASSERT_FALSE(port.computerStates.empty());
    EXPECT_EQ(port.computerStates.back(), 12);
    EXPECT_FALSE(port.Opened("MISTERY_ASK"));
}

// The miss returns the state to 0 instead of keeping 10001, so a later landing on a mystery wedge
// draws afresh. The jackpot, by contrast, is lost after a miss.
TEST_F(MysteryLifecycle, AMissPutsTheDrawBack) {
    MysteryRound("BANANA");
    ScriptedRandom draws({99});
    ScopedRandomSource scoped(&draws);
    Spin(1);
    ASSERT_EQ(GAMEPLAY.mysteryState, 10001);
    Call('Z');
    EXPECT_EQ(GAMEPLAY.mysteryState, 0);
    EXPECT_EQ(GAMEPLAY.turnState, TS_WAIT_TURN_CHANGE);
}

// Starts with the card already won and the wedge turned over. N pays 1200, B pays 600, the A costs
// 250, and the card adds 10000 when the round is won: 11550 in total.
TEST_F(MysteryLifecycle, ThePrizeCardPaysTenThousandWithTheRound) {
    tZTRPlayer* p = MysteryRound("BANANA");
    GAMEPLAY.mysteryState = 10000;
    GAMEPLAY.mysteryRevealed = true;
    p->hasMystery = true;
    Spin(9);
    Call('N');
    Spin(9);
    Call('B');
    BuyVowel('A');
    EXPECT_EQ(GAMEPLAY.turnState, TS_ROUND_WON);
    EXPECT_EQ(p->totalScore, 600 * 2 + 600 - 250 + 10000);
}

// The consonant that finishes the board still asks about the mystery; the
// answer settles it, then the round is won (a BANKRUPT under the wedge takes
// the round's money first).
TEST_F(MysteryLifecycle, TheAnswerOnASolvedBoardWinsTheRound) {
    // One B call fills the whole board "BB", so the question comes up with nothing left to guess.
    // Kept closed, the wedge pays 2000 for the two tiles whatever was drawn. Turned over, the
    // prize adds 10000 to the 700, while the BANKRUPT removes the 700 and the win still leaves
    // 1000 in the total.
    struct Case {
        const char* name;
        int draw;  // below 50: the prize
        bool turnOver;
        int total;
    } cases[] = {{"prize, turned over", 10, true, 700 + 10000},
                 {"prize, kept closed", 10, false, 700 + 2000},
                 {"bankrupt, turned over", 90, true, 1000},
                 {"bankrupt, kept closed", 90, false, 700 + 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAMEPLAY.Reset();
        tZTRPlayer* p = MysteryRound("BB");
        p->roundScore = 700;
        ScriptedRandom draws({c.draw});
        ScopedRandomSource scoped(&draws);
        Spin(1);
        Call('B');
        ASSERT_TRUE(port.Opened("MISTERY_ASK"));
        ASSERT_NE(GAMEPLAY.turnState, TS_ROUND_WON) << "not before the answer";
        if (c.turnOver)
            MisteryRevealYes(nullptr, nullptr);
        else
            MisteryRevealNo(nullptr, nullptr);
        EXPECT_EQ(GAMEPLAY.turnState, TS_ROUND_WON);
        EXPECT_EQ(p->totalScore, c.total);
        // The answer must lead to exactly one win; settling the round both at the reveal and at
        // the answer would count two.
        EXPECT_EQ(p->roundsWon, 1);
    }
}
