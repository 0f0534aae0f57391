/*
 * Forces events on a running game by writing its round or wedge fields and then switching its
 * internal state. Each move first checks that there is a first player or a valid current
 * contestant, and does nothing otherwise. Where a move sets both, the fields are written before
 * SetInternalState(), so the new state finds them in place.
 */
#include "game/rules/debug_moves.h"

#include <cctype>

#include "game/data/Player.h"
#include "game/gameplay.h"

namespace debug_moves {

namespace {

// Mystery states: the prize pending under the wedge, BANKRUPT under it,
// and the prize lost to a BANKRUPT.
const int kMysteryPrize = 10000, kMysteryBankrupt = 10001, kMysteryLost = 10002;

}  // namespace

tZTRPlayer* Current(tGameplay& g) {
    tZTRPlayer* c = g.currentPlayer;
    if (!c) return nullptr;
    // Only addresses are compared, so a stale pointer is never dereferenced. The null test above
    // keeps an empty player slot from matching.
    for (tZTRPlayer* p : g.players)
        if (p == c) return c;
    return nullptr;
}

// Unlike WinRound(), this also stops the timers and replaces the round type, both before the won
// state is entered.
void WinRoundAs(tGameplay& g, int roundType, bool firstStarts) {
    if (!g.players[0]) return;
    if (firstStarts) g.roundStarter = g.players[0];
    g.StopAllTimers();
    g.roundType = roundType;
    g.SetInternalState(TS_ROUND_WON);
}

void WinRound(tGameplay& g) {
    if (!g.players[0]) return;
    g.SetInternalState(TS_ROUND_WON);
}

void ChangeRoundScore(tGameplay& g, int amount, char op) {
    if (!Current(g)) return;
    g.UpdateCurrentPlayerRoundScore(amount, op);
}

void AddStatistic(tGameplay& g, int statistic, int delta) {
    tZTRPlayer* c = Current(g);
    if (!c || statistic < 0 || statistic >= tZTRPlayer::kStats) return;
    c->UpdateParameter(statistic, delta);
}

bool AddTotalScore(tGameplay& g, int amount) {
    tZTRPlayer* c = Current(g);
    if (!c) return false;
    c->totalScore += amount;
    return true;
}

void GiveAllTrophies(tGameplay& g) {
    if (tZTRPlayer* c = Current(g)) g.GiveAllTrophy(c);
}

void DropTurn(tGameplay& g) {
    if (g.players[0] && g.turnsLeft != 0) g.NextTurn();
}

int AddTurn(tGameplay& g) {
    if (g.players[0]) ++g.turnsLeft;
    return g.turnsLeft;
}

void LandFreeSpin(tGameplay& g) {
    if (!Current(g)) return;
    g.wedgeValue = 300;
    // Only while the FREE SPIN wedge is still on the wheel.
    if (g.freeSpinState == 0) {
        g.wedgeValue = WV_FREE_SPIN;
        g.freeSpinState = 1;
        g.SetInternalState(TS_PICK_CONSONANT);
    }
}

void LandJackpot(tGameplay& g) {
    if (!Current(g) || g.roundType != RT_JACKPOT || g.jackpotState != 0) return;
    g.UpdateResultJakpot(7);
    g.SetInternalState(TS_PICK_CONSONANT);
}

void LandBankrupt(tGameplay& g) {
    if (!Current(g)) return;
    g.PodiumMessage(-1);
    // Only a pending prize is lost: 10000 becomes 10002, while any other mystery state is kept.
    if (g.mysteryState == kMysteryPrize) g.mysteryState = kMysteryLost;
    g.wedgeValue = WV_BANKRUPT;
    g.SetInternalState(TS_BANKRUPT);
}

void LandLoseATurn(tGameplay& g) {
    if (!Current(g)) return;
    g.wedgeValue = WV_LOSE_A_TURN;
    g.PodiumMessage(-2);
    g.SetInternalState(TS_LOSE_TURN);
}

void LandMystery(tGameplay& g, bool win) {
    if (!Current(g) || g.roundType != RT_MYSTERY) return;
    if (!g.mysteryRevealed) {
        g.wedgeValue = WV_MYSTERY_PRIZE;
        // The first landing fixes what lies under the wedge. If it stored 10000, a later call with
        // win false leaves that prize there.
        if (g.mysteryState == 0) g.mysteryState = win ? kMysteryPrize : kMysteryBankrupt;
    } else {
        g.wedgeValue = win ? 800 : 500;
    }
    g.SetInternalState(TS_PICK_CONSONANT);
}

void LandTenK(tGameplay& g) {
    if (!Current(g) || g.roundType != RT_ROUND_1) return;
    // The value 800 is set on every landing in this round, but only the first one moves on to
    // picking a consonant.
    g.wedgeValue = 800;
    if (g.tenKState == 0) {
        g.tenKState = 1;
        g.SetInternalState(TS_PICK_CONSONANT);
    }
}

bool ShowNewPuzzleSolved(tGameplay& g) {
    if (!g.players[0]) return false;
    g.DisablePodiumMessages();
    // Loading comes before the timers, zoom wheel and panel are touched, so a failed load leaves
    // those as they were; only the podium messages are already off.
    if (!g.puzzle.LoadNewPuzzle(g.players[0], g.gameMode, g.roundType, g.city)) return false;
    g.StopAllTimers();
    g.paused = false;
    g.DisableZoomWheel();
    g.ResetPanel();
    for (tLetter& l : g.letters) l.used = l.inPuzzle = false;
    for (const auto& row : g.puzzle.chars)
        for (char c : row) {
            // The cast keeps a negative char out of toupper(), where it would be undefined. 'c'
            // gives 2; spaces and punctuation fall outside 0 to 25 and are skipped.
            const int k = toupper(static_cast<unsigned char>(c)) - 'A';
            if (k >= 0 && k < 26) g.letters[k].inPuzzle = true;
        }
    g.ForcedRevealSolution();
    return true;
}

}  // namespace debug_moves
