// The debug vocabulary: shortcuts a screen description may offer during play
// (jump to a round, change scores, land the wheel on a special wedge ...).
#pragma once

#include <cstddef>

// Registers the 29 debug names in their fixed order; first of the three
// vocabularies, before gui::Load.
void LoadHackTriggers();
size_t HackTriggerCount();
const char* HackTriggerName(size_t i);

bool HackShowHideChars(void* sender, const char* argument);
bool HackShowHideReflexions(void* sender, const char* argument);
bool HackRound1(void* sender, const char* argument);
bool HackRoundJackpot(void* sender, const char* argument);
bool HackRoundMistery(void* sender, const char* argument);
bool HackRoundBonus(void* sender, const char* argument);
bool HackDecreaseScore(void* sender, const char* argument);
bool HackIncreaseScore(void* sender, const char* argument);
bool HackShowSolution(void* sender, const char* argument);
bool HackShowTimers(void* sender, const char* argument);
bool HackAddJackpots(void* sender, const char* argument);
bool HackAddBonusWin(void* sender, const char* argument);
bool HackAddSoloWin(void* sender, const char* argument);
bool HackAddHoursPlay(void* sender, const char* argument);
bool HackAddAllTrophy(void* sender, const char* argument);
bool HackDecTurns(void* sender, const char* argument);
bool HackAddTurns(void* sender, const char* argument);
bool HackFreeSpin(void* sender, const char* argument);
bool HackJackpot(void* sender, const char* argument);
bool HackBankrupt(void* sender, const char* argument);
bool HackLooseATurn(void* sender, const char* argument);
bool HackAddTotalScore(void* sender, const char* argument);
bool HackMysteryBankrupt(void* sender, const char* argument);
bool HackMysteryWin(void* sender, const char* argument);
bool HackPrize10k(void* sender, const char* argument);
bool HackStopZoomWheel(void* sender, const char* argument);
bool HackRotateWheel(void* sender, const char* argument);
bool HackScrollPuzzles(void* sender, const char* argument);
bool HackPlayAnim(void* sender, const char* argument);

// The gesture "HackPlayAnim" plays next (0-18), and back to the first
// (tests).
int HackNextAnimation();
void ResetHackTriggers();
