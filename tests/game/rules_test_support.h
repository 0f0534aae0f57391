// Playing the rules headless: a fixture with a recording round screen,
// contestants it owns, and the moves a player (and the screen's triggers
// and controls) make, in the order a real game makes them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "support/fake_gameplay_port.h"

namespace rulestest {

using Board = std::vector<std::string>;

class RulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GAME.Reset();
        GAMEPLAY.Reset();
    }
    void TearDown() override {
        GAMEPLAY.Reset();
        GAME.Reset();
    }

    tZTRPlayer* Human(const char* name) {
        owned.emplace_back(new tZTRPlayer(0u));
        owned.back()->SetName(name);
        return owned.back().get();
    }
    tZTRPlayer* Computer(const char* name) {
        owned.emplace_back(new tZTRPlayer(1u));
        owned.back()->SetName(name);
        return owned.back().get();
    }

    // What the game-start trigger does around the mode's start.
    void StartGame(int mode) {
        GAMEPLAY.gameMode = mode;
        GAMEPLAY.firstRound = true;
        GAMEPLAY.freeSpinState = 0;
        switch (mode) {
            case GM_QUICK_PLAY: GAMEPLAY.InitializeQuickPlay(); break;
            case GM_PLAY_ALONE: GAMEPLAY.InitializeAlonePlay(); break;
            case GM_ROAD_TRIP: GAMEPLAY.InitializeRoadTripPlay(); break;
            case GM_GROUP_PLAY: GAMEPLAY.InitializeGroupPlay(); break;
            case GM_PUZZLE_OF_THE_DAY: GAMEPLAY.InitializePuzzleDay(); break;
        }
        for (tZTRPlayer* p : GAMEPLAY.players)
            if (p) p->outcome = 0;
        GAMEPLAY.firstRound = false;
        GAMEPLAY.jackpotWinner = 0;
        GAMEPLAY.gameTime = 0;
    }

    // Quick play for one human on the given boards (one per round).
    tZTRPlayer* QuickPlay(std::vector<Board> boards) {
        port.boards = std::move(boards);
        tZTRPlayer* p = Human("Ann");
        GAMEPLAY.players[0] = p;
        StartGame(GM_QUICK_PLAY);
        OpenBoard();
        return p;
    }

    // Group play for three contestants.
    void GroupPlay(tZTRPlayer* a, tZTRPlayer* b, tZTRPlayer* c, std::vector<Board> boards) {
        port.boards = std::move(boards);
        GAMEPLAY.players[0] = a;
        GAMEPLAY.players[1] = b;
        GAMEPLAY.players[2] = c;
        StartGame(GM_GROUP_PLAY);
        OpenBoard();
    }

    // The round-start window has closed and the board's opening wave ran.
    void OpenBoard() {
        GAMEPLAY.DrawBeginLetter();
        port.FinishOpeningWave(GAMEPLAY);
    }

    // The spin trigger, the wheel, the zoomed wheel landing on the wedge and
    // peg, and its exit.
    void Spin(int wedge, int peg = 1, float strength = 800) {
        GAMEPLAY.spinRequested = true;
        GAMEPLAY.spinStrength = strength;
        GAMEPLAY.SetGUIState(0);
        GAMEPLAY.SetInternalState(TS_SPIN);
        GAMEPLAY.landedPeg = wedge * 3 + peg;
        switch (GAMEPLAY.roundType) {
            case RT_ROUND_1: GAMEPLAY.UpdateResultRound1(wedge); break;
            case RT_JACKPOT: GAMEPLAY.UpdateResultJakpot(wedge); break;
            case RT_MYSTERY: GAMEPLAY.UpdateResultMistery(wedge); break;
        }
        GAMEPLAY.SetInternalState(TS_SPIN_RESULT);
    }

    // The letter trigger, then the board's reveal when the letter is there.
    void Call(char letter) {
        GAMEPLAY.selectedLetter = letter;
        GAMEPLAY.letters[letter - 'A'].used = true;
        if (GAMEPLAY.roundType == RT_BONUS) {
            GAMEPLAY.SetGUIState(4);
        } else {
            if (GAMEPLAY.lettersState == 3) GAMEPLAY.UpdateCurrentPlayerRoundScore(250, '-');
            GAMEPLAY.SetGUIState(5);
        }
        RunReveals();
    }

    void BuyVowel(char vowel) {
        GAMEPLAY.SetInternalState(TS_BUY_VOWEL);
        Call(vowel);
    }

    // Every pending reveal chain runs to its end (a bonus round reveals its
    // letters one chain after another).
    void RunReveals() {
        for (int guard = 0; port.RevealPending() && guard < 30; ++guard) port.FinishReveal(GAMEPLAY);
    }

    // The turn-change timer ran out.
    void ChangeTurn() {
        ASSERT_TRUE(port.Running(rules::kTimerTurnChange));
        port.StopTimer(rules::kTimerTurnChange);
        GAMEPLAY.SetInternalState(TS_END_OF_TURN);
    }

    void Solve(const std::string& letters) {
        ASSERT_TRUE(GAMEPLAY.SetInternalState(TS_SOLVE));
        port.TypeSolution(GAMEPLAY, letters);
    }

    // The failed-solve timer ran out.
    void FailedSolveTimer() {
        ASSERT_TRUE(port.Running(rules::kTimerFailedSolve));
        port.StopTimer(rules::kTimerFailedSolve);
        GAMEPLAY.SetGUIState(0);
        GAMEPLAY.FailedSolveSolution();
    }

    // Every tile with a character shows it.
    void ForcedRevealAll() { GAMEPLAY.ForcedRevealSolution(); }

    test::FakeGameplayPort port;
    std::vector<std::unique_ptr<tZTRPlayer>> owned;
};

// Boards: each row of the puzzle, '%' where there is no tile.
inline Board OneLine(const char* line) { return Board{line, "", "", ""}; }

}  // namespace rulestest
