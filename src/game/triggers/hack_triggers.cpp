// The debug vocabulary: shortcuts during play for the game's makers. Each
// reads its argument and makes one move of the game in progress
// (rules/debug_moves); the screen parts it shows are the round screen's.
#include "game/triggers/hack_triggers.h"

#include "engine/gui/GUI.h"

#include <cstdio>
#include <cstdlib>

#include "engine/gui/ctrl_static.h"
#include "game/controls/ctrl_animation.h"
#include "game/controls/ctrl_newspin.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/rules/debug_moves.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/trigger_support.h"

using namespace triggers;

namespace {

// The next gesture "HackPlayAnim" plays.
int curr_anim = 0;

// A refused text or a number out of range counts as 0 and is not clipped to the limit: "500" gives
// 500, "200000000" gives 0.
int Amount(const char* argument) {
    int amount = 0;
    return ReadNumber(argument, -100000000, 100000000, &amount) ? amount : 0;
}

// Writes to entry 171, which HackPlayAnim also uses, so whichever ran last is what shows.
void ShowTotalOf(tZTRPlayer* c) {
    ctrl_text* line = dynamic_cast<ctrl_text*>(ROUND_WND[171]);
    if (!line || !c) return;
    const char* name = c->name ? c->name : "";
    // Only a total above zero is printed; at zero or below, "Priya" shows as "Priya:" with no
    // amount.
    if (c->totalScore > 0)
        line->SetValue("%s: $%s", name, Cash(c->totalScore).c_str());
    else
        line->SetValue("%s:", name);
}

}  // namespace

// Each view flips on its own, so views that differ before the call still differ after it.
bool HackShowHideChars(void*, const char*) {
    for (int entry : {98, 99, 100})
        if (ctrl_animation* view = dynamic_cast<ctrl_animation*>(ROUND_WND[entry])) view->shown = !view->shown;
    return true;
}

bool HackShowHideReflexions(void*, const char*) {
    control* reflection = ROUND_WND[96];
    if (!reflection) return true;
    // The hidden flag of entry 96 decides for entry 83 too, so the two are in step afterwards even
    // if they were not before. Without entry 96 neither changes.
    if (reflection->HasFlags(CF_HIDDEN)) {
        Show(reflection);
        Show(ROUND_WND[83]);
    } else {
        Hide(reflection);
        Hide(ROUND_WND[83]);
    }
    return true;
}

// The round passed is the one to be won, not the one in the name: HackRound1 passes
// RT_TOSSUP_2000, HackRoundJackpot RT_ROUND_1, HackRoundMistery RT_JACKPOT and HackRoundBonus
// RT_TIEBREAK.
bool HackRound1(void*, const char*) {
    debug_moves::WinRoundAs(GAMEPLAY, RT_TOSSUP_2000, false);
    return true;
}

bool HackRoundJackpot(void*, const char*) {
    debug_moves::WinRoundAs(GAMEPLAY, RT_ROUND_1, true);
    return true;
}

bool HackRoundMistery(void*, const char*) {
    debug_moves::WinRoundAs(GAMEPLAY, RT_JACKPOT, true);
    return true;
}

bool HackRoundBonus(void*, const char*) {
    debug_moves::WinRoundAs(GAMEPLAY, RT_TIEBREAK, false);
    return true;
}

// The sign character gives the direction, so the argument is normally written without a minus. An
// unusable argument becomes a change of 0.
bool HackDecreaseScore(void*, const char* argument) {
    debug_moves::ChangeRoundScore(GAMEPLAY, Amount(argument), '-');
    return true;
}

bool HackIncreaseScore(void*, const char* argument) {
    debug_moves::ChangeRoundScore(GAMEPLAY, Amount(argument), '+');
    return true;
}

bool HackShowSolution(void*, const char*) {
    // No first contestant means no game to move, so entry 101 is left as it is too.
    if (!GAMEPLAY.players[0]) return true;
    SetState(ROUND_WND[101], 0);
    debug_moves::WinRound(GAMEPLAY);
    return true;
}

bool HackShowTimers(void*, const char*) { return true; }

// The four statistic shortcuts differ only in the statistic's number and the step: 2, 7 and 5 go
// up by 1, number 3 by 60.
bool HackAddJackpots(void*, const char*) {
    debug_moves::AddStatistic(GAMEPLAY, 2, 1);
    return true;
}

bool HackAddBonusWin(void*, const char*) {
    debug_moves::AddStatistic(GAMEPLAY, 7, 1);
    return true;
}

bool HackAddSoloWin(void*, const char*) {
    debug_moves::AddStatistic(GAMEPLAY, 5, 1);
    return true;
}

bool HackAddHoursPlay(void*, const char*) {
    debug_moves::AddStatistic(GAMEPLAY, 3, 60);
    return true;
}

bool HackAddAllTrophy(void*, const char*) {
    debug_moves::GiveAllTrophies(GAMEPLAY);
    return true;
}

// Writes no line on the screen itself, whereas HackAddTurns puts the new count on entry 172.
bool HackDecTurns(void*, const char*) {
    debug_moves::DropTurn(GAMEPLAY);
    return true;
}

bool HackAddTurns(void*, const char*) {
    if (!GAMEPLAY.players[0]) return true;
    const int turns = debug_moves::AddTurn(GAMEPLAY);
    // The turn has been added by now; a missing line costs only the display.
    if (ctrl_text* line = dynamic_cast<ctrl_text*>(ROUND_WND[172])) line->SetValue("%d", turns);
    return true;
}

// Neither this nor the other shortcuts that call a Land move touch a wheel control;
// HackStopZoomWheel and HackRotateWheel are the ones that do.
bool HackFreeSpin(void*, const char*) {
    debug_moves::LandFreeSpin(GAMEPLAY);
    return true;
}

bool HackJackpot(void*, const char*) {
    debug_moves::LandJackpot(GAMEPLAY);
    return true;
}

bool HackBankrupt(void*, const char*) {
    debug_moves::LandBankrupt(GAMEPLAY);
    return true;
}

bool HackLooseATurn(void*, const char*) {
    debug_moves::LandLoseATurn(GAMEPLAY);
    return true;
}

bool HackAddTotalScore(void*, const char* argument) {
    // The line is written only when the move reports success, and after it, so it shows the new
    // total.
    if (debug_moves::AddTotalScore(GAMEPLAY, Amount(argument))) ShowTotalOf(debug_moves::Current(GAMEPLAY));
    return true;
}

// The flag picks the outcome of the mystery wedge: false here for the bankrupt, true in
// HackMysteryWin.
bool HackMysteryBankrupt(void*, const char*) {
    debug_moves::LandMystery(GAMEPLAY, false);
    return true;
}

bool HackMysteryWin(void*, const char*) {
    debug_moves::LandMystery(GAMEPLAY, true);
    return true;
}

bool HackPrize10k(void*, const char*) {
    debug_moves::LandTenK(GAMEPLAY);
    return true;
}

// Shortening the spin instead of halting it keeps the game going: the wheels' "OnEnd" wires still
// run, and the turn carries on from there.
bool HackStopZoomWheel(void*, const char*) {
    // A thousandth of a degree left: both wheels end their spin, and fire
    // their ends, on their next step.
    for (int entry : {116, 129})
        if (ctrl_newspin* wheel = dynamic_cast<ctrl_newspin*>(ROUND_WND[entry])) wheel->remaining = 0.001f;
    return true;
}

bool HackRotateWheel(void*, const char* argument) {
    const double angle = argument ? atof(argument) : 0;
    // A NaN is the one value not equal to itself, and atof can return it for "nan". The limits of
    // a million also keep out infinity. Text that is no number reads as 0 and passes.
    if (!(angle == angle) || angle > 1e6 || angle < -1e6) return true;
    for (int entry : {116, 129})
        if (ctrl_newspin* wheel = dynamic_cast<ctrl_newspin*>(ROUND_WND[entry])) wheel->RotateWheel(static_cast<float>(angle));
    return true;
}

bool HackScrollPuzzles(void*, const char*) {
    if (!GAMEPLAY.players[0]) return true;
    SetState(ROUND_WND[101], 0);
    // The new puzzle must be in place before its hint is read below. If none could be shown, the
    // old hint stays, though entry 101 has already been set to state 0.
    if (!debug_moves::ShowNewPuzzleSolved(GAMEPLAY)) return true;
    SetText(ROUND_WND[95], GAMEPLAY.puzzle.hint ? GAMEPLAY.puzzle.hint : "");
    return true;
}

bool HackPlayAnim(void*, const char*) {
    tZTRPlayer* first = GAMEPLAY.players[0];
    if (!first) return true;
    // The name is written before the counter moves on, so it belongs to the gesture played in this
    // call.
    SetText(ROUND_WND[171], ctrl_animation::AnimationStr[curr_anim]);
    GAMEPLAY.ChangeAnim(static_cast<unsigned>(curr_anim), first, 0);
    // Runs through 0 to 18 and wraps, 18 being followed by 0. The 19 must not exceed the number of
    // names in AnimationStr. Without a first contestant the counter does not move.
    curr_anim = (curr_anim + 1) % 19;
    return true;
}

// Gives the gesture to come, not the last one played: 1 after a single play from the start.
int HackNextAnimation() { return curr_anim; }
void ResetHackTriggers() { curr_anim = 0; }

namespace {

// The unnamed namespace keeps this type apart from the Entry of the in-game triggers.
struct Entry {
    const char* name;
    bool (*handler)(void*, const char*);
};

const Entry kHackTriggers[] = {
    {"HackShowHideChars", HackShowHideChars},
    {"HackShowHideReflexions", HackShowHideReflexions},
    {"HackRound1", HackRound1},
    {"HackRoundJackpot", HackRoundJackpot},
    {"HackRoundMistery", HackRoundMistery},
    {"HackRoundBonus", HackRoundBonus},
    {"HackDecreaseScore", HackDecreaseScore},
    {"HackIncreaseScore", HackIncreaseScore},
    {"HackShowSolution", HackShowSolution},
    {"HackShowTimers", HackShowTimers},
    {"HackAddJackpots", HackAddJackpots},
    {"HackAddBonusWin", HackAddBonusWin},
    {"HackAddSoloWin", HackAddSoloWin},
    {"HackAddHoursPlay", HackAddHoursPlay},
    {"HackAddAllTrophy", HackAddAllTrophy},
    {"HackDecTurns", HackDecTurns},
    {"HackAddTurns", HackAddTurns},
    {"HackFreeSpin", HackFreeSpin},
    {"HackJackpot", HackJackpot},
    {"HackBankrupt", HackBankrupt},
    {"HackLooseATurn", HackLooseATurn},
    {"HackAddTotalScore", HackAddTotalScore},
    {"HackMysteryBankrupt", HackMysteryBankrupt},
    {"HackMysteryWin", HackMysteryWin},
    {"HackPrize10k", HackPrize10k},
    {"HackStopZoomWheel", HackStopZoomWheel},
    {"HackRotateWheel", HackRotateWheel},
    {"HackScrollPuzzles", HackScrollPuzzles},
    {"HackPlayAnim", HackPlayAnim},
};

}  // namespace

size_t HackTriggerCount() { return sizeof(kHackTriggers) / sizeof(kHackTriggers[0]); }

const char* HackTriggerName(size_t i) { return i < HackTriggerCount() ? kHackTriggers[i].name : nullptr; }

// Adds to the same registry as LoadTriggers. Each name here begins with "Hack" and none of the
// in-game names does, so the two sets cannot collide.
void LoadHackTriggers() {
    for (const Entry& e : kHackTriggers) GUI.triggers.New(e.name, e.handler);
}
