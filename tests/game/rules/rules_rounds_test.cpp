// Rounds and games: the order of rounds, who starts them, the wrap-up with
// its standings and outcomes, the tie-break, the bonus round won and lost,
// the gestures and sounds drawn along the way, and the statistics and
// trophies a finished game leaves in a profile.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <set>
#include <string>

#include "engine/Random.h"
#include "rules_test_support.h"

using namespace rulestest;

class Rounds : public RulesTest {
protected:
    // The contestant buzzes in and types the whole solution.
    void BuzzAndSolve(tZTRPlayer* p, const char* solution) {
        // The steps of a buzz, in order: the state changes to solving, the contestant uses up the
        // right to buzz and becomes the current player, and only then are the letters typed, so
        // that the win goes to the right player. A failed ASSERT leaves only this helper, and the
        // calling test carries on.
        ASSERT_TRUE(GAMEPLAY.SetInternalState(TS_SOLVE));
        p->mayBuzz = false;
        GAMEPLAY.currentPlayer = p;
        port.TypeSolution(GAMEPLAY, solution);
        ASSERT_EQ(GAMEPLAY.turnState, TS_ROUND_WON);
    }
};

// GroupPlay already stands in the first toss-up, so four calls walk through the other rounds and a
// fifth finds none left and wraps up. Cat leads with 2000 and starts round 1. The start then
// passes to the next podium and wraps around, to Ann for the jackpot and to Bob for the mystery.
TEST_F(Rounds, GroupGamesRunTheirRoundsInOrderAndPassTheStart) {
    tZTRPlayer* a = Human("Ann");
    tZTRPlayer* b = Computer("Bob");
    tZTRPlayer* c = Computer("Cat");
    GroupPlay(a, b, c, {OneLine("BANANA")});
    EXPECT_EQ(GAMEPLAY.roundType, RT_TOSSUP_1000);
    EXPECT_EQ(GAMEPLAY.wedgeValue, 1000);
    EXPECT_TRUE(port.Running(rules::kTimerFirstRoundWait)) << "the theme plays before the first round";

    const int expected[] = {RT_TOSSUP_2000, RT_ROUND_1, RT_JACKPOT, RT_MYSTERY};
    tZTRPlayer* starters[] = {nullptr, c, a, b};  // round 1: the leader; then the next podiums
    c->totalScore = 0;
    for (int k = 0; k < 4; ++k) {
        // Set just before the call that enters round 1, since that call looks for the leader. A
        // later change would come after the starter has been chosen.
        if (k == 1) c->totalScore = 2000;  // Cat won a toss-up
        GAMEPLAY.GoToNextRound();
        EXPECT_EQ(GAMEPLAY.roundType, expected[k]);
        if (starters[k]) EXPECT_EQ(GAMEPLAY.currentPlayer, starters[k]) << "round " << expected[k];
        OpenBoard();
    }
    GAMEPLAY.GoToNextRound();
    EXPECT_TRUE(port.Opened("PLAYER_STATS"));
    EXPECT_EQ(c->outcome, 3);
    EXPECT_EQ(port.saves, 1) << "a computer leader ends the game: saved";
}

// Without opponents there are no toss-ups: the game begins in round 1, and the third call already
// opens the statistics.
TEST_F(Rounds, SinglePlayRunsTheMainRoundsThenWrapsUp) {
    QuickPlay({OneLine("BANANA")});
    EXPECT_EQ(GAMEPLAY.roundType, RT_ROUND_1);
    for (int expected : {RT_JACKPOT, RT_MYSTERY}) {
        GAMEPLAY.GoToNextRound();
        EXPECT_EQ(GAMEPLAY.roundType, expected);
    }
    GAMEPLAY.GoToNextRound();
    EXPECT_TRUE(port.Opened("PLAYER_STATS"));
}

// Solving a toss-up adds its own value and nothing for letters: 1000 from the first and 2000 from
// the second make 3000. The list holds a single puzzle, which serves the second toss-up as well.
TEST_F(Rounds, TossupsPayTheirValueOnly) {
    tZTRPlayer* a = Human("Ann");
    GroupPlay(a, Computer("Bob"), Computer("Cat"), {OneLine("BANANA")});
    BuzzAndSolve(a, "BANANA");
    EXPECT_EQ(a->totalScore, 1000);
    GAMEPLAY.GoToNextRound();
    OpenBoard();
    BuzzAndSolve(a, "BANANA");
    EXPECT_EQ(a->totalScore, 3000);
}

// The draw is an index into the tiles still hidden, counted from 0, so 2 picks the third letter of
// KIWI. The computers hear about it only when the reveal has finished. Setting the other three
// tiles to 10 by hand leaves nothing hidden, and the call then returns false without revealing
// anything.
TEST_F(Rounds, ATossupRevealsRandomLettersUntilSomeoneBuzzes) {
    tZTRPlayer* a = Human("Ann");
    GroupPlay(a, Computer("Bob"), Computer("Cat"), {OneLine("KIWI")});
    ASSERT_TRUE(port.Running(rules::kTimerTossupLetter));
    ScriptedRandom draws({2});  // the third hidden tile
    ScopedRandomSource scoped(&draws);
    ASSERT_TRUE(GAMEPLAY.TossupPutRandomLetter());
    EXPECT_EQ(port.tiles[2].state, 9u);
    port.FinishReveal(GAMEPLAY);
    EXPECT_EQ(port.computerStates.back(), 4) << "the computers may buzz";
    for (int k : {0, 1, 3}) port.tiles[k].state = 10u;
    EXPECT_FALSE(GAMEPLAY.TossupPutRandomLetter()) << "nothing hidden any more";
}

// The last reveal has to end the round by itself, because nobody buzzes. The result is
// TS_ROUND_OVER and not TS_ROUND_WON, so no total changes.
TEST_F(Rounds, AFullyRevealedTossupEndsWithNoWinner) {
    GroupPlay(Human("Ann"), Computer("Bob"), Computer("Cat"), {OneLine("AB")});
    ScriptedRandom draws({0});
    ScopedRandomSource scoped(&draws);
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(GAMEPLAY.TossupPutRandomLetter());
        port.FinishReveal(GAMEPLAY);
    }
    EXPECT_EQ(GAMEPLAY.turnState, TS_ROUND_OVER);
    for (tZTRPlayer* p : GAMEPLAY.players) EXPECT_EQ(p->totalScore, 0);
}

// ---------------------------------------------------------------------------
// Wrap-up

namespace {

// One end-of-game position. The arrays follow the slots, with Ann, Bob and Cat as 0, 1 and 2.
// Among the expected outcomes, 1 is a contestant who is out, 2 one tied for the top, 3 a sole
// leader and 4 the player who has finished the bonus round.
struct WrapUpCase {
    const char* name;
    int totals[3];
    bool computer[3];
    int turnsLeft;
    int roundType;
    const char* standings;  // names, lowest total first
    int outcomes[3];
    bool gameOver;
};

// Standings run from the lowest total to the highest. Among equal totals the later slot comes
// first, so 5000, 5000 and 3000 give Cat, Bob, Ann. The game is over when a computer leads alone
// or the bonus round has been played; a tie or a human leader still has a round to come.
const WrapUpCase kWrapUps[] = {
    {"a human leader goes to the bonus", {3000, 8000, 5000}, {false, false, false}, -1, RT_MYSTERY, "Ann Cat Bob",
     {1, 3, 1}, false},
    {"a computer leader ends the game", {3000, 8000, 5000}, {false, true, true}, -1, RT_MYSTERY, "Ann Cat Bob",
     {1, 3, 1}, true},
    {"two tied at the top", {5000, 5000, 3000}, {false, true, true}, -1, RT_MYSTERY, "Cat Bob Ann", {2, 2, 1},
     false},
    {"all three tied", {0, 0, 0}, {false, true, true}, -1, RT_MYSTERY, "Cat Bob Ann", {2, 2, 2}, false},
    {"two tied below the leader", {2000, 2000, 9000}, {false, true, false}, -1, RT_MYSTERY, "Bob Ann Cat",
     {1, 1, 3}, false},
    {"after the bonus round", {9000, 2000, 2000}, {false, true, true}, -1, RT_BONUS, "Cat Bob Ann", {4, 1, 1},
     true},
};

}  // namespace

TEST_F(Rounds, WrapUpRanksAndDecides) {
    for (const WrapUpCase& c : kWrapUps) {
        SCOPED_TRACE(c.name);
        GAMEPLAY.Reset();
        // The counter belongs to the port and not to GAMEPLAY, so it is cleared separately;
        // otherwise a save from an earlier row would be counted again.
        port.saves = 0;
        const char* names[3] = {"Ann", "Bob", "Cat"};
        for (int k = 0; k < 3; ++k) {
            tZTRPlayer* p = c.computer[k] ? Computer(names[k]) : Human(names[k]);
            p->podium = k + 1;
            p->totalScore = c.totals[k];
            GAMEPLAY.players[k] = p;
        }
        // Ties are looked for only in group games, so without this mode the tied rows could not
        // give outcome 2.
        GAMEPLAY.gameMode = GM_GROUP_PLAY;
        GAMEPLAY.playerCount = 3;
        GAMEPLAY.roundType = c.roundType;
        GAMEPLAY.turnsLeft = c.turnsLeft;
        GAMEPLAY.WrapUpStats();
        std::string order;
        for (uint32_t k = 0; k < GAMEPLAY.standings.count; ++k)
            order += std::string(k ? " " : "") + GAMEPLAY.standings[static_cast<int>(k)]->GetName();
        // The order is not compared for the bonus row, where the outcomes and the save are what
        // count.
        if (c.roundType != RT_BONUS) EXPECT_EQ(order, c.standings);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(GAMEPLAY.players[k]->outcome, c.outcomes[k]) << names[k];
        EXPECT_EQ(port.saves, c.gameOver ? 1 : 0);
        EXPECT_EQ(GAMEPLAY.statsPage, 0);
        EXPECT_TRUE(port.Opened("PLAYER_STATS"));
    }
}

// Outcome 1, set before the wrap-up, marks Cat as already out, so only Bob and Ann are ranked.
// Ann's 6000 puts her at index 1, the end of the ascending list. Index 2 is just past the end and
// -1 before the start, and both give a null pointer instead of reading outside the list.
TEST_F(Rounds, ContestantsOutOfATieBreakStayOutOfTheStandings) {
    tZTRPlayer* a = Human("Ann");
    tZTRPlayer* b = Computer("Bob");
    tZTRPlayer* c = Computer("Cat");
    GroupPlay(a, b, c, {OneLine("BANANA")});
    c->outcome = 1;
    a->totalScore = 6000;
    b->totalScore = 5000;
    GAMEPLAY.roundType = RT_TIEBREAK;
    GAMEPLAY.WrapUpStats();
    EXPECT_EQ(GAMEPLAY.standings.count, 2u);
    EXPECT_EQ(GAMEPLAY.GetStanding(1), a);
    EXPECT_EQ(GAMEPLAY.GetStanding(2), nullptr);
    EXPECT_EQ(GAMEPLAY.GetStanding(-1), nullptr);
}

// IsTieBreak has three kinds of answer: 0 for no tie, -1 when all three are level, and, as the
// next test shows, the podium number of the one left out when two are tied. Empty slots must not
// count as contestants with equal totals, and the search for the highest score has to step over
// them.
TEST_F(Rounds, TieBreaksAreForGroupGamesOnly) {
    tZTRPlayer* a = Human("Ann");
    GAMEPLAY.players[0] = a;
    GAMEPLAY.gameMode = GM_GROUP_PLAY;
    EXPECT_EQ(GAMEPLAY.IsTieBreak(), 0) << "slots 2 and 3 empty";
    EXPECT_EQ(GAMEPLAY.GetMaxScorePlayer(), a);
    // Even with three equal totals in the slots, a single-player game has no
    // tie-break.
    GAMEPLAY.players[1] = Human("Bea");
    GAMEPLAY.players[2] = Human("Cat");
    for (int mode : {GM_QUICK_PLAY, GM_PLAY_ALONE, GM_PUZZLE_OF_THE_DAY}) {
        GAMEPLAY.gameMode = mode;
        EXPECT_EQ(GAMEPLAY.IsTieBreak(), 0) << mode;
    }
    GAMEPLAY.gameMode = GM_GROUP_PLAY;
    EXPECT_EQ(GAMEPLAY.IsTieBreak(), -1);
}

// A tie at the top after the mystery round; the tie-break's letters come
// from a scripted source, the human buzzes in and solves.
TEST_F(Rounds, ATieBreakPlaysOnlyTheTiedAndDecides) {
    tZTRPlayer* a = Human("Ann");
    tZTRPlayer* b = Computer("Bob");
    tZTRPlayer* c = Computer("Cat");
    GroupPlay(a, b, c, {OneLine("BANANA"), OneLine("KIWI%FRUIT")});
    GAMEPLAY.roundType = RT_MYSTERY;
    a->totalScore = b->totalScore = 5000;
    c->totalScore = 3000;
    // With the round type set to the mystery round, this call finds no main round left. It must
    // run before InitRound_TIEBREAK, which needs the outcomes it assigns.
    GAMEPLAY.GoToNextRound();  // the wrap-up
    ASSERT_EQ(a->outcome, 2);
    ASSERT_EQ(c->outcome, 1);
    ASSERT_EQ(GAMEPLAY.IsTieBreak(), 3);
    GAMEPLAY.InitRound_TIEBREAK();  // the statistics pages' last button
    EXPECT_EQ(port.views[3], nullptr) << "the third is out of it";
    OpenBoard();
    EXPECT_TRUE(a->mayBuzz);
    EXPECT_TRUE(b->mayBuzz);
    EXPECT_FALSE(c->mayBuzz);

    ScriptedRandom draws({0, 0, 0});
    ScopedRandomSource scoped(&draws);
    ASSERT_TRUE(GAMEPLAY.TossupPutRandomLetter());
    EXPECT_EQ(port.tiles[0].state, 9u) << "the scripted draw picks the first hidden tile";
    port.FinishReveal(GAMEPLAY);
    // Ann buzzes in (the buzz trigger) and solves.
    BuzzAndSolve(a, "IWIFRUIT");
    // The tie-break pays 1000 on top of the 5000, which is enough to separate the two in the next
    // wrap-up.
    EXPECT_EQ(a->totalScore, 6000);
    GAMEPLAY.GoToNextRound();
    EXPECT_EQ(a->outcome, 3);
    EXPECT_EQ(b->outcome, 1);
    EXPECT_EQ(GAMEPLAY.standings.count, 2u);
}

// What follows a wrong solve depends on who may still buzz. At first only Ann has used up her
// chance, so play returns to TS_CHOOSE_ACTION for the others. Then the flag is cleared for all
// three, and the same mistake ends the round with no winner.
TEST_F(Rounds, AWrongTossupSolveLetsTheOthersBuzz) {
    tZTRPlayer* a = Human("Ann");
    GroupPlay(a, Human("Bea"), Computer("Cat"), {OneLine("KIWI")});
    ASSERT_TRUE(GAMEPLAY.SetInternalState(TS_SOLVE));
    a->mayBuzz = false;
    GAMEPLAY.currentPlayer = a;
    port.TypeSolution(GAMEPLAY, "XXXX");
    FailedSolveTimer();
    EXPECT_EQ(GAMEPLAY.turnState, TS_CHOOSE_ACTION);
    for (tZTRPlayer* p : GAMEPLAY.players) p->mayBuzz = false;
    ASSERT_TRUE(GAMEPLAY.SetInternalState(TS_SOLVE));
    port.TypeSolution(GAMEPLAY, "XXXX");
    FailedSolveTimer();
    EXPECT_EQ(GAMEPLAY.turnState, TS_ROUND_OVER) << "nobody left to buzz";
}

// ---------------------------------------------------------------------------
// The bonus round

class BonusRound : public RulesTest {
protected:
    // A quick-play winner reaches the bonus round, spins for 30,000 and has
    // R, S, T, L, N, E shown.
    tZTRPlayer* ReachBonus(const char* bonusLine) {
        // The order matters: the wrap-up gives outcome 3, the bonus round takes that player, and
        // the board must be open before the spin. The value is set by hand because no wheel turns
        // here. The checks are EXPECT and not ASSERT, since a fatal check cannot be used in a
        // function that returns a value.
        tZTRPlayer* p = QuickPlay({OneLine("BANANA"), OneLine(bonusLine)});
        p->totalScore = 4000;
        GAMEPLAY.roundType = RT_MYSTERY;
        GAMEPLAY.GoToNextRound();
        EXPECT_EQ(p->outcome, 3);
        GAMEPLAY.InitRound_BONUS();
        EXPECT_EQ(GAMEPLAY.roundType, RT_BONUS);
        EXPECT_EQ(GAMEPLAY.currentPlayer, p);
        OpenBoard();
        EXPECT_TRUE(port.buttons[rules::kSpinButton]);
        GAMEPLAY.SetInternalState(TS_SPIN);
        EXPECT_TRUE(port.spins.back().first) << "the bonus wheel";
        GAMEPLAY.wedgeValue = 30000;  // the bonus wheel's draw
        RevealGiven();
        EXPECT_TRUE(port.Opened("BONUS_CHOOSE_LETTERS"));
        GAMEPLAY.SetInternalState(TS_PICK_CONSONANT);  // the window's choice
        return p;
    }

    // What the trigger that shows R, S, T, L, N and E does.
    void RevealGiven() {
        int first = -1, previous = -1;
        // The board has 4 rows of 14 cells, 56 in all. Cell 17, for example, is row 1, column 3.
        for (int k = 0; k < 56; ++k) {
            char ch = GAMEPLAY.puzzle.chars[k / 14][k % 14];
            // strchr also finds the zero that ends its string, so an empty cell with ch 0 would
            // pass as one of the letters without the second check.
            if (!strchr("RSTLNE", ch) || ch == 0) continue;
            if (first < 0) first = k;
            // Builds the chain the reveal follows. Each tile found is linked from the one before
            // it and ends the chain until another turns up, while prev points to the first tile
            // and not to the neighbour.
            if (previous >= 0) port.tiles[previous].next = &port.tiles[k];
            port.tiles[k].next = nullptr;
            port.tiles[k].prev = &port.tiles[first];
            previous = k;
        }
        // The letters count as used even when the board has none of them, so they cannot be chosen
        // again.
        for (char c : std::string("RSTLNE")) GAMEPLAY.letters[c - 'A'].used = true;
        // Only the first tile is started; the reveal runs on through the links. With none of the
        // six letters on the board, as in BACKPACK and BACK, no reveal would ever finish, so the
        // game is told directly and can move on to the choice of letters.
        if (first >= 0) {
            port.SetTileState(first, 7);
            port.chainStart = first;
            RunReveals();
        } else {
            GAMEPLAY.LettersRevealed(false);
        }
    }

    void ChooseLetters(const char* letters) {
        for (const char* c = letters; *c; ++c) Call(*c);
    }
};

TEST_F(BonusRound, WonWithTheChosenLettersAndTheSolution) {
    tZTRPlayer* p = ReachBonus("BACKPACK");
    ChooseLetters("CKPA");
    // The vowel goes to slot 0 and the first consonant, C, to slot 3, whatever the order of the
    // calls; here the A was called last.
    EXPECT_EQ(GAMEPLAY.bonusLetters[3], 'C');
    EXPECT_EQ(GAMEPLAY.bonusLetters[0], 'A');
    EXPECT_EQ(GAMEPLAY.turnState, TS_SOLVE) << "the letters revealed, the solve begins";
    EXPECT_TRUE(port.Running(rules::kTimerSolve));
    EXPECT_EQ(GAMEPLAY.solvePhase, 1);
    port.TypeSolution(GAMEPLAY, "BB");
    ASSERT_EQ(GAMEPLAY.turnState, TS_ROUND_WON);
    GAMEPLAY.GoToNextRound();
    EXPECT_EQ(p->roundScore, 30000);
    EXPECT_TRUE(port.Opened("BONUS_SHOW_MONEY"));
    // Winning the bonus sets roundScore but leaves the total alone until the prize window is done.
    // Adding it here, before the wrap-up, keeps the order that the real game follows.
    p->totalScore += p->roundScore;  // the prize window's trigger
    GAMEPLAY.WrapUpStats();
    EXPECT_EQ(p->outcome, 4);
    EXPECT_EQ(port.saves, 1);
    EXPECT_EQ(*p->GetParameter(7), 1) << "a bonus round won";
}

// None of D, G, H and O is in BACKPACK, so all eight tiles stay hidden. The same wrong answer has
// two endings: in phase 1 the player may try again, in phase 2 the round is over. The 30,000 that
// was spun is then not paid, and the round score is 0.
TEST_F(BonusRound, LostWhenTheSolveTimeRunsOut) {
    tZTRPlayer* p = ReachBonus("BACKPACK");
    ChooseLetters("DGHO");
    ASSERT_EQ(GAMEPLAY.turnState, TS_SOLVE);
    port.TypeSolution(GAMEPLAY, "XXXXXXXX");
    FailedSolveTimer();
    EXPECT_EQ(GAMEPLAY.turnState, TS_SOLVE) << "a wrong solve keeps the turn while time is left";
    // The solve time runs out (its trigger), then the failed-solve timer.
    GAMEPLAY.solvePhase = 2;
    port.StartTimer(rules::kTimerFailedSolve);
    FailedSolveTimer();
    EXPECT_EQ(GAMEPLAY.turnState, TS_ROUND_OVER);
    GAMEPLAY.GoToNextRound();
    EXPECT_EQ(p->roundScore, 0);
    EXPECT_EQ(port.messages.back(), "MSG_LOST_ROUND_BONUS");
    EXPECT_TRUE(port.Opened("BONUS_SHOW_MONEY"));
}

// B, C, K and A cover the whole word, so the final reveal leaves nothing hidden and the round is
// won without a solve phase.
TEST_F(BonusRound, RevealingTheLastLetterWins) {
    ReachBonus("BACK");
    ChooseLetters("BCKA");
    EXPECT_EQ(GAMEPLAY.turnState, TS_ROUND_WON);
}

// ---------------------------------------------------------------------------
// Gestures and sounds

TEST_F(Rounds, SpinGesturesFollowTheStrength) {
    // The values sit on both sides of the two borders: above 864 the gesture is 14, from 649 to
    // 864 it is 12, and at 648 and below, tested down to 432, it is 13.
    struct Case {
        float strength;
        int id;
    } cases[] = {{865, 14}, {864, 12}, {649, 12}, {648, 13}, {432, 13}};
    QuickPlay({OneLine("BANANA")});
    for (const Case& c : cases) {
        port.gestures.clear();
        GAMEPLAY.spinStrength = c.strength;
        GAMEPLAY.PlaySpinAnimations();
        ASSERT_EQ(port.gestures.size(), 1u);
        EXPECT_EQ(port.gestures[0].id, c.id) << c.strength;
        EXPECT_FLOAT_EQ(port.gestures[0].delay, 0.1f);
    }
}

TEST_F(Rounds, DesyncedClapsNeverClapTogether) {
    GAMEPLAY.players[0] = Human("Ann");
    GAMEPLAY.players[1] = Human("Bea");
    GAMEPLAY.players[2] = Human("Cat");
    // The second draw repeats the first and is drawn again.
    ScriptedRandom draws({10, 12, 40, 25});
    ScopedRandomSource scoped(&draws);
    GAMEPLAY.DesyncClaps();
    std::set<float> delays;
    for (auto& g : port.gestures)
        if (g.id == 15) delays.insert(g.delay);
    EXPECT_EQ(delays, (std::set<float>{0.5f, 1.5f, 0.8f}));
    EXPECT_EQ(draws.Count(), 4u);
}

TEST_F(Rounds, GestureSetsDrawPerContestantInSlotOrder) {
    tZTRPlayer* a = Human("Ann");
    tZTRPlayer* b = Human("Bea");
    GAMEPLAY.players[0] = a;
    GAMEPLAY.players[1] = b;
    GAMEPLAY.currentPlayer = a;
    // Ann: r 9000 (headslap, no delay); Bea: r 2000 then a delay draw of 3.
    ScriptedRandom draws({9000, 2000, 3});
    ScopedRandomSource scoped(&draws);
    GAMEPLAY.PlayBadWedgeAnimations();
    ASSERT_EQ(port.gestures.size(), 2u);
    EXPECT_EQ(port.gestures[0].player, a);
    EXPECT_EQ(port.gestures[0].id, 11);
    EXPECT_FLOAT_EQ(port.gestures[0].delay, 0);
    EXPECT_EQ(port.gestures[1].id, 17);
    EXPECT_FLOAT_EQ(port.gestures[1].delay, 0.4f);
    EXPECT_TRUE(port.gestures[1].force);
}

TEST_F(Rounds, CrowdSoundsPickByTheirDraw) {
    // Each row names a method by member pointer, the number it will draw and the sound expected.
    // The draws 83 and 84 sit on either side of the border between two excitement sounds, and 99
    // falls beyond the last disappointed applause, where nothing is played.
    struct Case {
        void (tGameplay::*play)();
        int draw;
        const char* sound;  // null: silence
    } cases[] = {{&tGameplay::SoundsApplause, 99, "P_AUD_CLAP_10"},
                 {&tGameplay::SoundsApplauseCheer, 66, "P_AUD_CLAP_CHEER_3"},
                 {&tGameplay::SoundsExcitement, 84, "P_AUD_EXC_8"},
                 {&tGameplay::SoundsExcitement, 83, "P_AUD_EXC_7"},
                 {&tGameplay::SoundsDisappoint, 75, "P_AUD_LG_DIS_4"},
                 {&tGameplay::SoundsDisappointMild, 80, "P_AUD_SM_DIS_5"},
                 {&tGameplay::SoundsDisappointWApp, 99, nullptr},
                 {&tGameplay::SoundsDisappointWApp, 66, "P_AUD_DIS_CLAP_3"},
                 {&tGameplay::PlayAudienceSound, 2, "AUDIENCE_LAUGHT"}};
    for (const Case& c : cases) {
        port.sounds.clear();
        ScriptedRandom draws({c.draw});
        ScopedRandomSource scoped(&draws);
        (GAMEPLAY.*c.play)();
        if (c.sound) {
            ASSERT_EQ(port.sounds.size(), 1u);
            EXPECT_EQ(port.sounds[0], c.sound);
        } else {
            EXPECT_TRUE(port.sounds.empty());
        }
    }
}

// ---------------------------------------------------------------------------
// Statistics and trophies

class EndOfGame : public RulesTest {
protected:
    // The trophy table is built in memory with 36 entries. Only entry 7 has a value within reach,
    // 1; the others ask for 1000000, far above the totals used here. A trophy that appears
    // therefore has a known cause. If loading fails, the ASSERT in SetUp keeps the test body from
    // running.
    void SetUp() override {
        RulesTest::SetUp();
        TiXmlDocument doc;
        std::string xml = "<trophy_group>";
        for (int t = 0; t < 36; ++t) xml += "<trophy value=\"" + std::to_string(t == 7 ? 1 : 1000000) + "\"/>";
        xml += "</trophy_group>";
        doc.Parse(xml.c_str());
        ASSERT_TRUE(GAME.trophies.Load(&doc, "TROPHY"));
    }
    static bool Holds(tZTRPlayer* p, int key) {
        for (uint32_t i = 0; i < p->trophies.count; ++i)
            if (p->trophies[static_cast<int>(i)].key == key) return true;
        return false;
    }
};

// Outcome 4 is final, so the game is counted. The time of 130 comes out as 2, which is 130 / 60 in
// whole numbers. Two trophies result: key 7 through its low value, and key 4 although its entry
// asks for 1000000, because it goes with each finished game.
TEST_F(EndOfGame, AFinishedGameCountsAndAwards) {
    tZTRPlayer* p = QuickPlay({OneLine("BANANA")});
    p->totalScore = 7000;
    p->outcome = 4;
    GAMEPLAY.gameTime = 130;
    GAMEPLAY.UpdatePlayerStats(p);
    EXPECT_EQ(*p->GetParameter(4), 1);
    EXPECT_EQ(*p->GetParameter(5), 1);
    EXPECT_EQ(*p->GetParameter(1), 7000);
    EXPECT_EQ(*p->GetParameter(8), 7000);
    EXPECT_EQ(*p->GetParameter(3), 2);
    EXPECT_EQ(*p->GetParameter(12), 1);
    EXPECT_TRUE(Holds(p, 4)) << "every finished game";
    EXPECT_TRUE(Holds(p, 7)) << "the first finished game";
    EXPECT_FALSE(Holds(p, 8));
    EXPECT_EQ(p->recentTrophies.count, 2u);
    // The next game counts key 4 again instead of adding it twice.
    GAMEPLAY.UpdatePlayerStats(p);
    // The second update starts a fresh list of recent trophies. Key 7 is already held and key 4
    // only counts up, so the collection stays at two entries and the recent list is empty.
    EXPECT_EQ(p->trophies.count, 2u);
    EXPECT_EQ(p->recentTrophies.count, 0u) << "nothing new this time";
}

// Outcomes 2 and 3 are not final for a human, who still has a tie-break or the bonus round to
// play. Counting here would enter the same game twice, once now and once at its real end.
TEST_F(EndOfGame, TiesAndBonusQualifiersAreCountedLater) {
    tZTRPlayer* p = QuickPlay({OneLine("BANANA")});
    p->totalScore = 5000;
    for (int outcome : {2, 3}) {
        p->outcome = outcome;
        GAMEPLAY.UpdatePlayerStats(p);
        EXPECT_EQ(*p->GetParameter(1), 0) << outcome;
        EXPECT_EQ(p->trophies.count, 0u) << outcome;
    }
}

// Outcome 4 with 9000 would be recorded for a human, so the zero and the empty trophy list come
// from the player being a computer.
TEST_F(EndOfGame, ComputersKeepNoStatistics) {
    tZTRPlayer* c = Computer("Bob");
    c->outcome = 4;
    c->totalScore = 9000;
    GAMEPLAY.UpdatePlayerStats(c);
    EXPECT_EQ(*c->GetParameter(1), 0);
    EXPECT_EQ(c->trophies.count, 0u);
}
