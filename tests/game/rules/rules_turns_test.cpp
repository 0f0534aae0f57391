// The turn-state machine: where each state leads, what it starts, the choices
// it offers; solving; winning a round once; pausing and leaving a game
// without a timer left to fire into the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/Random.h"
#include "engine/Utils.h"
#include "rules_test_support.h"

using namespace rulestest;
using rules::Timer;

namespace {

// One row of the transition table. The test opens a quick-play round, runs setup on it, enters
// state through SetInternalState and compares what follows with the remaining fields.
// expectedState differs from state where entering a state passes straight on to another, as the
// end of a turn does. A row with startedTimer 0 makes no timer check.
struct TransitionCase {
    const char* name;
    std::function<void(tGameplay&)> setup;  // after a quick-play round has opened
    int state;
    int expectedState;
    int startedTimer;   // 0 for none
    int expectedGui;    // -1 to skip
    int computerState;  // the last computer control state, -1 to skip
};

tZTRPlayer* Current(tGameplay& g) { return g.currentPlayer; }

}  // namespace

// Adds nothing to RulesTest but the suite name. Each test gets a new port, and SetUp resets the
// GAME and GAMEPLAY globals, which would otherwise carry over from the test before.
class TurnStates : public RulesTest {};

TEST_F(TurnStates, EachStateLeadsWhereItShould) {
    // Quick play opens with five turns, so the plain end-of-turn row moves on to the next choice.
    // With turnsLeft set to 1 the same state uses up the last turn and ends the round.
    const TransitionCase cases[] = {
        {"choose an action, human", [](tGameplay&) {}, TS_CHOOSE_ACTION, TS_CHOOSE_ACTION, rules::kTimerIdleGestures, 1,
         -1},
        {"choose an action, computer",
         [](tGameplay& g) { Current(g)->ai = new tZTRPlayerAI(); }, TS_CHOOSE_ACTION, TS_CHOOSE_ACTION,
         rules::kTimerIdleGestures, 0, 5},
        {"pick a consonant, human", [](tGameplay&) {}, TS_PICK_CONSONANT, TS_PICK_CONSONANT, 0, 2, -1},
        {"pick a consonant, computer", [](tGameplay& g) { Current(g)->ai = new tZTRPlayerAI(); }, TS_PICK_CONSONANT,
         TS_PICK_CONSONANT, 0, -1, 7},
        {"buy a vowel", [](tGameplay&) {}, TS_BUY_VOWEL, TS_BUY_VOWEL, 0, 3, -1},
        {"wait for the turn change", [](tGameplay&) {}, TS_WAIT_TURN_CHANGE, TS_WAIT_TURN_CHANGE,
         rules::kTimerTurnChange, 0, -1},
        {"end of turn, turns left", [](tGameplay&) {}, TS_END_OF_TURN, TS_CHOOSE_ACTION, rules::kTimerIdleGestures, 1,
         -1},
        {"end of turn, last turn", [](tGameplay& g) { g.turnsLeft = 1; }, TS_END_OF_TURN, TS_ROUND_OVER,
         rules::kTimerEndOfRound, 0, -1},
        {"lose the turn", [](tGameplay&) {}, TS_LOSE_TURN, TS_WAIT_TURN_CHANGE, rules::kTimerTurnChange, 0, -1},
        {"lose the turn with a token", [](tGameplay& g) { Current(g)->hasFreeSpin = true; }, TS_LOSE_TURN,
         TS_LOSE_TURN, rules::kTimerFreeSpinAsk, -1, -1},
        {"lose the turn with a token, computer",
         [](tGameplay& g) {
             // A human with a token is expected to get the kTimerFreeSpinAsk timer. With ai set as
             // well, the row looks for computer control state 10 instead.
             Current(g)->hasFreeSpin = true;
             Current(g)->ai = new tZTRPlayerAI();
         },
         TS_LOSE_TURN, TS_LOSE_TURN, 0, -1, 10},
        {"bankrupt", [](tGameplay& g) { Current(g)->roundScore = 700; }, TS_BANKRUPT, TS_WAIT_TURN_CHANGE,
         rules::kTimerPodiumMessage, 0, -1},
        {"round over", [](tGameplay&) {}, TS_ROUND_OVER, TS_ROUND_OVER, rules::kTimerEndOfRound, 0, -1},
        {"round won", [](tGameplay&) {}, TS_ROUND_WON, TS_ROUND_WON, rules::kTimerEndOfRound, 0, -1},
        {"solve", [](tGameplay&) {}, TS_SOLVE, TS_SOLVE, rules::kTimerSolve, 6, -1},
        {"a state outside the machine", [](tGameplay&) {}, 42, 42, 0, -1, -1},
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not once per row, so the loop has to clear the globals and the
        // port's records itself.
        GAMEPLAY.Reset();
        port.timerStarts.clear();
        port.computerStates.clear();
        QuickPlay({OneLine("BANANA")});
        c.setup(GAMEPLAY);
        // Opening the round starts timers of its own. Clearing the counts again here leaves just
        // those started by the state under test.
        port.timerStarts.clear();
        GAMEPLAY.SetInternalState(c.state);
        EXPECT_EQ(GAMEPLAY.turnState, c.expectedState);
        // Checked as at least one start, not exactly one, because a state may pass through others
        // on its way.
        if (c.startedTimer) EXPECT_GT(port.timerStarts[c.startedTimer], 0) << "timer " << c.startedTimer;
        if (c.expectedGui >= 0) EXPECT_EQ(GAMEPLAY.guiState, c.expectedGui);
        if (c.computerState >= 0) {
            // back() on an empty vector is undefined, so this must stop the test first. It ends
            // the whole test, not just this row.
            ASSERT_FALSE(port.computerStates.empty());
            EXPECT_EQ(port.computerStates.back(), c.computerState);
        }
        // Fails if the idle gestures run in a row that ends anywhere but TS_CHOOSE_ACTION. In that
        // state they may run, and the rows for it check the start through startedTimer.
        EXPECT_FALSE(port.Running(rules::kTimerIdleGestures) && c.expectedState != TS_CHOOSE_ACTION)
            << "the idle gestures stop with every other state";
    }
}

TEST_F(TurnStates, BankruptZeroesTheRoundAndShowsThePodiumMessage) {
    tZTRPlayer* p = QuickPlay({OneLine("BANANA")});
    // The score is given after the round has opened, so that the 0 below can come from the
    // bankruptcy alone.
    p->roundScore = 700;
    GAMEPLAY.SetInternalState(TS_BANKRUPT);
    EXPECT_EQ(p->roundScore, 0);
    EXPECT_TRUE(port.IsShown(rules::kPodiumMessage, 0));
    EXPECT_TRUE(port.IsHidden(rules::kPodiumScore, 1));
}

TEST_F(TurnStates, TheSpinStartsBothWheelsWithTheStrength) {
    QuickPlay({OneLine("BANANA")});
    // The helper sets spinRequested and the strength, then enters TS_SPIN, which has to pass the
    // 700 on to the port and clear the request.
    Spin(9, 1, 700);
    ASSERT_EQ(port.spins.size(), 1u);
    EXPECT_FALSE(port.spins[0].first);
    EXPECT_FLOAT_EQ(port.spins[0].second, 700);
    EXPECT_FALSE(GAMEPLAY.spinRequested);
}

TEST_F(TurnStates, GroupTurnsPassToTheNextPodium) {
    tZTRPlayer* a = Human("Ann");
    tZTRPlayer* b = Computer("Bob");
    tZTRPlayer* c = Computer("Cat");
    GroupPlay(a, b, c, {OneLine("BANANA")});
    // A group game opens on a toss-up, so the test moves on to round 1 by hand. The new round
    // needs its own OpenBoard before turns can be ended.
    GAMEPLAY.InitRound_ROUND_1();
    OpenBoard();
    ASSERT_EQ(GAMEPLAY.currentPlayer, a);
    // Starting from Ann, three ends of turn go to Bob, to Cat and, wrapping round, back to Ann.
    for (tZTRPlayer* next : {b, c, a}) {
        GAMEPLAY.SetInternalState(TS_END_OF_TURN);
        EXPECT_EQ(GAMEPLAY.currentPlayer, next);
    }
    EXPECT_EQ(GAMEPLAY.turnsLeft, -1) << "group rounds have no turn limit";
}

TEST_F(TurnStates, UnlimitedTurnsStayUnlimited) {
    // Has to be set before StartGame, which takes the turn count from it. That is why the test
    // spells out the steps of QuickPlay, which would also start another mode.
    GAMEPLAY.turnsPerRound = -1;
    tZTRPlayer* p = Human("Ann");
    port.boards = {OneLine("BANANA")};
    GAMEPLAY.players[0] = p;
    StartGame(GM_PLAY_ALONE);
    OpenBoard();
    ASSERT_EQ(GAMEPLAY.turnsLeft, -1);
    // -1 stands for no limit and must not be counted down: three ordinary decrements would leave
    // -4.
    for (int k = 0; k < 3; ++k) GAMEPLAY.SetInternalState(TS_END_OF_TURN);
    EXPECT_EQ(GAMEPLAY.turnsLeft, -1);
    EXPECT_EQ(GAMEPLAY.turnState, TS_CHOOSE_ACTION);
}

TEST_F(TurnStates, QuickPlayLosesTheRoundAfterItsFifthTurn) {
    tZTRPlayer* p = QuickPlay({OneLine("BANANA")});
    // Spin leaves the turn-change timer running and ChangeTurn asserts that before ending the
    // turn. Five passes take turnsLeft from 5 to 0, and the last one leads to TS_ROUND_OVER
    // instead of another choice.
    for (int turn = 0; turn < 5; ++turn) {
        Spin(18);  // LOSE A TURN
        ChangeTurn();
    }
    EXPECT_EQ(GAMEPLAY.turnsLeft, 0);
    EXPECT_EQ(GAMEPLAY.turnState, TS_ROUND_OVER);
    GAMEPLAY.GoToNextRound();
    EXPECT_TRUE(port.Opened("PLAYER_STATS"));
    // StartGame set the outcome to 0, so the 1 was written during or after the lost round.
    EXPECT_EQ(p->outcome, 1);
}

// ---------------------------------------------------------------------------
// Choices offered

TEST_F(TurnStates, LetterKeysFollowTheLettersState) {
    QuickPlay({OneLine("BANANA")});
    // With B called, one key stands for each kind: B is used, C is a free consonant and A a free
    // vowel.
    GAMEPLAY.letters['B' - 'A'].used = true;
    // In these rows 5 marks a called letter, 0 a key that can be chosen and 6 one that can't.
    // State 2 opens the consonants, 3 the vowels, 1 both and 0 neither; B stays at 5 throughout.
    struct Case {
        int s;
        int b, c, a;  // key states of B (called), C (consonant), A (vowel)
    } cases[] = {{0, 5, 6, 6}, {1, 5, 0, 0}, {2, 5, 0, 6}, {3, 5, 6, 0}};
    for (const Case& k : cases) {
        GAMEPLAY.SetGUILettersState(k.s);
        EXPECT_EQ(port.letterKeys['B' - 'A'], k.b) << k.s;
        EXPECT_EQ(port.letterKeys['C' - 'A'], k.c) << k.s;
        EXPECT_EQ(port.letterKeys['A' - 'A'], k.a) << k.s;
    }
    // A value the code doesn't write itself. Had the key kept its 5, a rewrite to 5 would look the
    // same as no write at all.
    port.letterKeys['B' - 'A'] = 99;
    GAMEPLAY.SetGUILettersState(4);  // solving: uncalled letters typeable, called ones untouched
    EXPECT_EQ(port.letterKeys['C' - 'A'], 0);
    EXPECT_EQ(port.letterKeys['B' - 'A'], 99);
}

TEST_F(TurnStates, ChoicesFollowTheBoard) {
    tZTRPlayer* p = QuickPlay({OneLine("BANANA")});
    GAMEPLAY.SetGUIState(1);
    EXPECT_TRUE(port.buttons[rules::kSpinButton]);
    EXPECT_FALSE(port.buttons[rules::kBuyVowelButton]);
    EXPECT_EQ(port.messages.back(), "MSGH_SPIN_OR_SOLVE");
    // Enough for a vowel, which costs 250 in the Call helper. With the round score still at 0 the
    // button above was off.
    p->roundScore = 300;
    GAMEPLAY.SetGUIState(1);
    EXPECT_EQ(port.messages.back(), "MSGH_SPIN_VOWEL_OR_SOLVE");
    // B and N are the only consonants in BANANA, so nothing is left to spin for. The score is
    // still 300, so a vowel can be bought.
    GAMEPLAY.letters['B' - 'A'].used = GAMEPLAY.letters['N' - 'A'].used = true;
    GAMEPLAY.SetGUIState(1);
    EXPECT_FALSE(port.buttons[rules::kSpinButton]) << "no consonant left to call";
    EXPECT_EQ(port.messages.back(), "MSGH_VOWEL_OR_SOLVE");
}

TEST_F(TurnStates, TossupSolveButtonOnlyForALoneHumanWhoMayBuzz) {
    tZTRPlayer* a = Human("Ann");
    GroupPlay(a, Computer("Bob"), Computer("Cat"), {OneLine("BANANA")});
    ASSERT_EQ(GAMEPLAY.roundType, RT_TOSSUP_1000);
    GAMEPLAY.SetGUIState(1);
    EXPECT_TRUE(port.buttons[rules::kSolveButton]);
    EXPECT_EQ(port.messages.back(), "MSGH_TOSSUP_SOLVE");
    // The same lone human loses the button once mayBuzz is false, so being the only human is not
    // enough.
    a->mayBuzz = false;
    GAMEPLAY.SetGUIState(1);
    EXPECT_FALSE(port.buttons[rules::kSolveButton]);

    // Clears the first group before the second is seated. The earlier contestants stay alive in
    // owned until the fixture is destroyed.
    GAMEPLAY.Reset();
    GroupPlay(Human("Ann"), Human("Bea"), Computer("Cat"), {OneLine("BANANA")});
    GAMEPLAY.SetGUIState(1);
    // With two humans one shared button could not tell who buzzed, so the message asks for a key
    // instead.
    EXPECT_FALSE(port.buttons[rules::kSolveButton]);
    EXPECT_EQ(port.messages.back(), "MSGH_TOSSUP_PRESSKEY");
}

// ---------------------------------------------------------------------------
// Solving and winning

TEST_F(TurnStates, ARightSolutionWinsAndBanksOnce) {
    tZTRPlayer* p = QuickPlay({OneLine("BANANA")});
    // Calling N turns up two tiles and brings the round to 1200. That is above the 1,000 minimum
    // payout, so the total below shows the sum earned and not the floor.
    Spin(9);
    Call('N');
    Solve("BAAAA");
    EXPECT_EQ(GAMEPLAY.turnState, TS_ROUND_WON);
    EXPECT_EQ(p->totalScore, 1200);
    EXPECT_EQ(p->roundsWon, 1);
    EXPECT_TRUE(port.Running(rules::kTimerEndOfRound));
    EXPECT_FALSE(port.Running(rules::kTimerSolve));
    // Whatever asks again (a window's trigger, a late letter result), the
    // round is banked once.
    GAMEPLAY.SetInternalState(TS_ROUND_WON);
    GAMEPLAY.LettersRevealed(true);
    GAMEPLAY.SetInternalState(TS_ROUND_OVER);
    EXPECT_EQ(p->totalScore, 1200);
    EXPECT_EQ(p->roundsWon, 1);
    // Counted over the whole test: the three repeated requests above must not start the timer
    // again.
    EXPECT_EQ(port.timerStarts[rules::kTimerEndOfRound], 1);
}

TEST_F(TurnStates, ALostRoundIsNeverWonAfterwards) {
    tZTRPlayer* p = QuickPlay({OneLine("BANANA")});
    // The reverse of the test above: once the round is over, a later request for TS_ROUND_WON is
    // ignored and the state stays where it was.
    GAMEPLAY.SetInternalState(TS_ROUND_OVER);
    GAMEPLAY.SetInternalState(TS_ROUND_WON);
    EXPECT_EQ(GAMEPLAY.turnState, TS_ROUND_OVER);
    EXPECT_EQ(p->roundsWon, 0);
}

TEST_F(TurnStates, TheSmallestWinPaysOneThousand) {
    tZTRPlayer* p = QuickPlay({OneLine("BANANA")});
    // One B at 300 is all that is earned, so a total of 1000 can come only from the minimum
    // payout.
    Spin(3);  // 300
    Call('B');
    Solve("AAAAN" + std::string());  // wrong: N typed where A stands
    EXPECT_NE(GAMEPLAY.turnState, TS_ROUND_WON);
    // The order matters: the failed-solve step starts the turn-change timer, and ChangeTurn
    // asserts that this timer is running.
    FailedSolveTimer();
    ChangeTurn();
    Solve("ANANA");
    EXPECT_EQ(GAMEPLAY.turnState, TS_ROUND_WON);
    EXPECT_EQ(p->totalScore, 1000);
}

TEST_F(TurnStates, IsPuzzleSolvedOnlyAsks) {
    QuickPlay({OneLine("BANANA")});
    // Shows the full solution without entering the solve state, so a query that also ended the
    // round would show up as a new window or a changed turnState.
    ForcedRevealAll();
    size_t windows = port.windows.size();
    EXPECT_TRUE(GAMEPLAY.IsPuzzleSolved());
    EXPECT_TRUE(GAMEPLAY.IsPuzzleSolved());
    EXPECT_EQ(port.windows.size(), windows);
    EXPECT_EQ(GAMEPLAY.turnState, TS_CHOOSE_ACTION);
}

// A solve asked for on a board with nothing left to type ends the round
// (the letter result answers the solve state too).
TEST_F(TurnStates, SolvingAFullBoardEndsTheRound) {
    struct Case {
        int round;
        int expected;
    } cases[] = {{RT_ROUND_1, TS_ROUND_WON}, {RT_JACKPOT, TS_ROUND_WON}, {RT_MYSTERY, TS_ROUND_WON},
                 {RT_BONUS, TS_ROUND_WON}};
    for (const Case& c : cases) {
        GAMEPLAY.Reset();
        QuickPlay({OneLine("BANANA")});
        // The type is overwritten on an opened quick-play round, which reaches the other kinds of
        // round without playing up to them.
        GAMEPLAY.roundType = c.round;
        ForcedRevealAll();
        // False here means the solve did not stay open for typing. The Solve helper asserts true,
        // as it expects letters still to type.
        EXPECT_FALSE(GAMEPLAY.SetInternalState(TS_SOLVE)) << c.round;
        EXPECT_EQ(GAMEPLAY.turnState, c.expected) << c.round;
    }
}

TEST_F(TurnStates, AFailedSolveWipesTheTypedLettersButNotTheEmptyCells) {
    // The leading % takes tile 0, so B is tile 1 and the first N tile 3. The three tiles checked
    // below are thus an empty cell, a hidden letter and a revealed one.
    QuickPlay({Board{"%BANANA%", "", "", ""}});
    Spin(9);
    Call('N');
    // After N is called four cells are hidden, B and three As, so four wrong letters fill the
    // board and trigger the failure.
    Solve("XXXX");
    EXPECT_TRUE(port.typingBlocked);
    FailedSolveTimer();
    EXPECT_FALSE(port.typingBlocked);
    EXPECT_EQ(port.tiles[0].state, 4u) << "a cell without a tile stays off";
    EXPECT_EQ(port.tiles[1].state, 6u);
    EXPECT_EQ(port.tiles[3].state, 10u) << "a revealed letter stays";
    EXPECT_EQ(GAMEPLAY.turnState, TS_WAIT_TURN_CHANGE);
}

TEST_F(TurnStates, SolveLinksTheBoardIntoARing) {
    // A row is 14 tiles wide, so A and B are tiles 0 and 1, C and D tiles 14 and 15. The links
    // skip the empty cells: B at 1 leads on to C at 14, and D leads back to A.
    QuickPlay({Board{"AB", "CD", "", ""}});
    ASSERT_TRUE(GAMEPLAY.SetInternalState(TS_SOLVE));
    EXPECT_EQ(port.tiles[0].state, 12u) << "the cursor on the first hidden letter";
    EXPECT_EQ(port.IndexOf(port.tiles[15].next), 0) << "the last tile leads to the first";
    EXPECT_EQ(port.IndexOf(port.tiles[0].down), 14);
    EXPECT_EQ(port.IndexOf(port.tiles[1].next), 14);
}

// ---------------------------------------------------------------------------
// Pause and leaving

TEST_F(TurnStates, PauseHoldsEveryRunningTimerAndResumeReleasesThem) {
    QuickPlay({OneLine("BANANA")});
    GAMEPLAY.SetInternalState(TS_WAIT_TURN_CHANGE);
    // Started by hand next to the timer of the state, to show that a pause holds several timers
    // and not just that of the current turn.
    port.StartTimer(rules::kTimerMystery);
    GAMEPLAY.PauseGameplay(true);
    EXPECT_EQ(port.Timer(rules::kTimerTurnChange), test::FakeGameplayPort::kPaused);
    EXPECT_EQ(port.Timer(rules::kTimerMystery), test::FakeGameplayPort::kPaused);
    EXPECT_TRUE(port.soundsPaused);
    // The extra parentheses are needed: the macro would otherwise split its argument at the comma
    // inside the braces.
    EXPECT_FALSE((port.enabled[{rules::kPauseButton, 0}]));
    GAMEPLAY.PauseGameplay(true);  // a second pause changes nothing
    // One resume undoes both pauses, so pausing is a flag and not a count.
    GAMEPLAY.ResumeGameplay(true);
    EXPECT_TRUE(port.Running(rules::kTimerTurnChange));
    EXPECT_TRUE(port.Running(rules::kTimerMystery));
    EXPECT_FALSE(port.soundsPaused);
    EXPECT_FALSE(GAMEPLAY.paused);
}

TEST_F(TurnStates, NoTimerOutlivesAGameLeftMidTurnOrPaused) {
    for (bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "paused" : "mid-turn");
        GAMEPLAY.Reset();
        QuickPlay({OneLine("BANANA")});
        Spin(9);
        GAMEPLAY.SetInternalState(TS_SOLVE);
        // These don't belong to the solve state. They are started by hand so that stopping has to
        // reach timers of other states too.
        for (Timer t : {rules::kTimerMystery, rules::kTimerFreeSpinAsk, rules::kTimerFailedSolve})
            port.StartTimer(t);
        if (pause) GAMEPLAY.PauseGameplay(true);
        // Holds in the paused pass as well, so a paused timer still counts as live and has to be
        // stopped.
        ASSERT_FALSE(port.LiveTimers().empty());
        GAMEPLAY.StopAllTimers();  // leaving for the menu
        EXPECT_TRUE(port.LiveTimers().empty());
        EXPECT_FALSE(GAMEPLAY.paused) << "the next game does not start paused";
        // The next game starts clean.
        QuickPlay({OneLine("KIWI")});
        EXPECT_FALSE(GAMEPLAY.paused);
        EXPECT_EQ(port.Timer(rules::kTimerFailedSolve), test::FakeGameplayPort::kStopped);
    }
}

// ---------------------------------------------------------------------------
// Starting

TEST_F(TurnStates, SinglePlayerStartsWithItsContestantCurrent) {
    tZTRPlayer* p = QuickPlay({OneLine("BANANA")});
    EXPECT_EQ(GAMEPLAY.currentPlayer, p);
    EXPECT_EQ(p->podium, 1);
    EXPECT_EQ(GAMEPLAY.turnsLeft, 5);
    // The contestant from players[0] sits at podium 1, and the view there is his; the next podium
    // stays empty.
    EXPECT_EQ(port.views[1], p);
    EXPECT_EQ(port.views[2], nullptr);
}

TEST_F(TurnStates, NoPuzzleMeansNoRoundRatherThanAnEmptyBoard) {
    port.failPuzzles = true;
    // A board is supplied all the same, so the failure comes from failPuzzles and not from an
    // empty list. StartGame is called directly because QuickPlay would go on to open a board.
    port.boards = {OneLine("BANANA")};
    GAMEPLAY.players[0] = Human("Ann");
    StartGame(GM_QUICK_PLAY);
    EXPECT_FALSE(port.abandoned.empty());
    EXPECT_FALSE(port.Opened("START_ROUND1"));
    EXPECT_TRUE(port.LiveTimers().empty());
}

TEST_F(TurnStates, ThePuzzleOfTheDayAsksForItsDay) {
    tZTRPlayer* p = Human("Ann");
    // The indices must match those given to SetCurrentPuzzle below, and both steps must come
    // before StartGame, which looks up the key.
    strcopy(p->dayPuzzles[1][40].key, "MAIN_ROUND_PUZZLE_7");
    port.boards = {OneLine("BANANA")};
    GAMEPLAY.players[0] = p;
    GAMEPLAY.SetCurrentPuzzle(1, 40);
    StartGame(GM_PUZZLE_OF_THE_DAY);
    EXPECT_EQ(port.lastDayKey, "MAIN_ROUND_PUZZLE_7");
    EXPECT_EQ(GAMEPLAY.roundType, RT_ROUND_1);
}
