// The round in play: the spin and the wheels, turns, letters and solving,
// the special wedges and the bonus round. Each handler reads its argument
// and hands the event to one operation of the rules (rules/round_events.cpp
// and the turn machinery), which reach the screen through their port.
#include <cstring>

#include "game/gameplay.h"
#include "game/triggers/gui_triggers.h"
#include "game/triggers/trigger_support.h"

using namespace triggers;

namespace {

// The letter of a "ChoseLetter" argument: its first character, a lower-case
// letter as its capital; 0 for anything but A-Z.
char ReadLetter(const char* argument) {
    if (!argument) return 0;
    char letter = argument[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    return letter >= 'A' && letter <= 'Z' ? letter : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// The spin and the wheels

bool Spin(void*, const char*) {
    GAMEPLAY.SpinWithGauge();
    return true;
}

bool ShowGauge(void*, const char*) {
    GAMEPLAY.ShowGauge(true);
    return true;
}

bool HideGauge(void*, const char*) {
    GAMEPLAY.ShowGauge(false);
    return true;
}

bool Round_VerifTimer(void*, const char*) {
    GAMEPLAY.StartWheels();
    return true;
}

bool EndRotateWheel(void*, const char*) {
    GAMEPLAY.EnableZoomWheel();
    return true;
}

bool EndRotateZoomWheel(void*, const char*) {
    GAMEPLAY.ReadZoomLanding();
    return true;
}

bool ExitZoomWheel(void*, const char*) {
    GAMEPLAY.LeaveZoomWheel();
    return true;
}

bool EndRotateBonusWheel(void*, const char*) {
    GAMEPLAY.DrawBonusPrize();
    return true;
}

// ---------------------------------------------------------------------------
// Turns, letters and solving

bool Solve(void*, const char*) {
    GAMEPLAY.SolveNow();
    return true;
}

bool OnTossupSolve(void*, const char* argument) {
    int n = 0;
    if (!ReadNumber(argument, 1, 3, &n)) return false;
    return GAMEPLAY.BuzzIn(n);
}

bool OnPressBuyVowel(void*, const char*) {
    GAMEPLAY.BuyVowel();
    return true;
}

// Letters A-Z only (a lower-case letter counts as its capital).
bool ChoseLetter(void*, const char* argument) {
    if (char letter = ReadLetter(argument)) GAMEPLAY.ChooseLetter(letter);
    return true;
}

bool ChangeTurn(void*, const char*) {
    GAMEPLAY.SetInternalState(TS_END_OF_TURN);
    return true;
}

bool CheckPuzzleIsSolved(void*, const char*) {
    GAMEPLAY.WinIfSolved();
    return true;
}

bool OnChooseLetterTimerUp(void*, const char*) {
    GAMEPLAY.LetterTimeUp();
    return true;
}

bool OnSolveTimerUp(void*, const char*) {
    GAMEPLAY.SolveTimeUp();
    return true;
}

bool LoopSound(void*, const char*) {
    GAMEPLAY.LoopThinkSound();
    return true;
}

bool OnTossupTimer(void*, const char*) { return GAMEPLAY.NextTossupLetter(); }

bool OnTimerPlayIdleAnims(void*, const char*) {
    GAMEPLAY.RepeatIdleAnimations();
    return true;
}

bool OnTimerEndWaitForTheme(void*, const char*) {
    GAMEPLAY.OpenRoundStartPopup();
    return true;
}

bool OnDrawFullPanel(void*, const char*) {
    GAMEPLAY.StartPuzzle();
    return true;
}

bool OnTimerFailedSolveSolution(void*, const char*) {
    GAMEPLAY.EndFailedSolve();
    return true;
}

bool OnEndTimerShowPodiumsScore(void*, const char*) {
    GAMEPLAY.ShowPodiumScores();
    return true;
}

// ---------------------------------------------------------------------------
// Special wedges

bool FreeSpinYes(void*, const char*) {
    GAMEPLAY.UseFreeSpin();
    return true;
}

bool FreeSpinNo(void*, const char*) {
    GAMEPLAY.KeepFreeSpin();
    return true;
}

bool JackpotYes(void*, const char*) {
    GAMEPLAY.PlayForJackpot();
    return true;
}

bool JackpotNo(void*, const char*) {
    GAMEPLAY.DeclineJackpot();
    return true;
}

bool OnOpupOnlyVowelsClose(void*, const char*) {
    GAMEPLAY.AskAfterOnlyVowels();
    return true;
}

bool OnTimerOpenFreeSpinAsk(void*, const char*) {
    GAMEPLAY.AskFreeSpin();
    return true;
}

bool MisteryRevealYes(void*, const char*) {
    GAMEPLAY.RevealMystery();
    return true;
}

bool MisteryRevealNo(void*, const char*) {
    GAMEPLAY.DeclineMystery();
    return true;
}

bool PlayMysteryWinAnims(void*, const char*) {
    GAMEPLAY.PlayMystery10kAnimations();
    return true;
}

bool PlayMysteryBkAnims(void*, const char*) {
    GAMEPLAY.HideMysteryBankruptCards();
    return true;
}

// "OPEN" (exactly) starts the card's timer; anything else, empty
// parentheses included, hides the card.
bool HideMysteryWedge(void*, const char* argument) {
    GAMEPLAY.HideMysteryWedge(argument && !strcmp(argument, "OPEN"));
    return true;
}

bool HideMysteryBkWedge(void*, const char*) {
    GAMEPLAY.SettleMysteryBankrupt();
    return true;
}

bool HideMysteryWinWedge(void*, const char*) {
    GAMEPLAY.StartMysteryCardTimer();
    return true;
}

bool OnEndTimerMystery(void*, const char*) {
    GAMEPLAY.HideMysteryCards();
    return true;
}

// A podium index 0-2; anything else touches no card.
bool PlayBk10kDownAnim(void*, const char* argument) {
    int i = 0;
    if (ReadNumber(argument, 0, 2, &i)) GAMEPLAY.DropTenKCard(i);
    return true;
}

bool PlayMystery10kDownAnim(void*, const char* argument) {
    int i = 0;
    if (ReadNumber(argument, 0, 2, &i)) GAMEPLAY.DropMysteryCard(i);
    return true;
}

// ---------------------------------------------------------------------------
// The bonus round

bool RevealBonusInitial(void*, const char*) {
    GAMEPLAY.RevealBonusGivenLetters();
    return true;
}

bool ChooseBonusLetters(void*, const char*) {
    GAMEPLAY.ChooseBonusLetters();
    return true;
}

bool SetBonusMoney(void*, const char*) {
    GAMEPLAY.ShowBonusPrize();
    return true;
}

bool ShowBonusWinMsg(void*, const char*) {
    GAMEPLAY.BankBonusRound();
    return true;
}
