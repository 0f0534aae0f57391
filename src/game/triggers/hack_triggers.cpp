#include "game/triggers/hack_triggers.h"

#include "engine/gui/GUI.h"

// Not built yet: each answers true and does nothing.
bool HackShowHideChars(void*, const char*) { return true; }
bool HackShowHideReflexions(void*, const char*) { return true; }
bool HackRound1(void*, const char*) { return true; }
bool HackRoundJackpot(void*, const char*) { return true; }
bool HackRoundMistery(void*, const char*) { return true; }
bool HackRoundBonus(void*, const char*) { return true; }
bool HackDecreaseScore(void*, const char*) { return true; }
bool HackIncreaseScore(void*, const char*) { return true; }
bool HackShowSolution(void*, const char*) { return true; }
bool HackShowTimers(void*, const char*) { return true; }
bool HackAddJackpots(void*, const char*) { return true; }
bool HackAddBonusWin(void*, const char*) { return true; }
bool HackAddSoloWin(void*, const char*) { return true; }
bool HackAddHoursPlay(void*, const char*) { return true; }
bool HackAddAllTrophy(void*, const char*) { return true; }
bool HackDecTurns(void*, const char*) { return true; }
bool HackAddTurns(void*, const char*) { return true; }
bool HackFreeSpin(void*, const char*) { return true; }
bool HackJackpot(void*, const char*) { return true; }
bool HackBankrupt(void*, const char*) { return true; }
bool HackLooseATurn(void*, const char*) { return true; }
bool HackAddTotalScore(void*, const char*) { return true; }
bool HackMysteryBankrupt(void*, const char*) { return true; }
bool HackMysteryWin(void*, const char*) { return true; }
bool HackPrize10k(void*, const char*) { return true; }
bool HackStopZoomWheel(void*, const char*) { return true; }
bool HackRotateWheel(void*, const char*) { return true; }
bool HackScrollPuzzles(void*, const char*) { return true; }
bool HackPlayAnim(void*, const char*) { return true; }

namespace {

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

void LoadHackTriggers() {
    for (const Entry& e : kHackTriggers) GUI.triggers.New(e.name, e.handler);
}
