// The in-game trigger vocabulary: the generic screen actions, the intro, the
// round in play, the end-of-game pages and a few menu actions. Every handler
// takes the sender and the argument text (null for empty parentheses) and
// returns false only to stop the rest of its trigger text.
#pragma once

#include <cstddef>

// Registers the vocabulary on the GUI's trigger registry, in its fixed
// order; before gui::Load.
void LoadTriggers();

// The names LoadTriggers registers, in order; null past the last.
size_t InGameTriggerCount();
const char* InGameTriggerName(size_t i);

// Tests and a new run: the handlers' own state back to the start (not
// paused, game data not loaded, no trophy shown).
void ResetTriggerState();
// Whether the pause triggers hold the game paused.
bool PauseMenuOpen();
// With the hold on (the game's frame loop turns it on), "LoadGameData" run
// while the first frame is drawn only notes that the data is wanted, and
// LoadHeldGameData, called after every frame, loads it once that frame is on
// screen: the intro's first picture does not wait for the character files.
// Off (tests, by default) the trigger loads at once.
void HoldGameDataUntilShown(bool on);
void LoadHeldGameData();

// Screens, sounds, pause and quit.
bool CloseWindow(void* sender, const char* argument);
bool OpenWindow(void* sender, const char* argument);
bool ChangeScreen(void* sender, const char* argument);
bool ChangeWindow(void* sender, const char* argument);
bool StartTimer(void* sender, const char* argument);
bool SetActiveControl(void* sender, const char* argument);
bool PlaySoundA(void* sender, const char* argument);
bool PlayMusic(void* sender, const char* argument);
bool StopSounds(void* sender, const char* argument);
bool ExitToMainMenu(void* sender, const char* argument);
bool ExitGame(void* sender, const char* argument);
bool PauseGame(void* sender, const char* argument);
bool ResumeGame(void* sender, const char* argument);
bool LoadGameData(void* sender, const char* argument);
bool StartNorvaneLogo(void* sender, const char* argument);
bool StartZTRIntro(void* sender, const char* argument);

// Menu actions.
bool SetPlayerAndReturn(void* sender, const char* argument);
bool OpenChooseMode(void* sender, const char* argument);
bool OpenAloneOrAI(void* sender, const char* argument);
bool OpenRoadTrip(void* sender, const char* argument);
bool OnTurnSelect(void* sender, const char* argument);
bool OnGameStart(void* sender, const char* argument);
bool StartGroupPlay(void* sender, const char* argument);
bool NewGame(void* sender, const char* argument);
bool SelectTrophy(void* sender, const char* argument);
bool SetTrohyIdle(void* sender, const char* argument);

// The spin and the wheels.
bool Spin(void* sender, const char* argument);
bool ShowGauge(void* sender, const char* argument);
bool HideGauge(void* sender, const char* argument);
bool Round_VerifTimer(void* sender, const char* argument);
bool EndRotateWheel(void* sender, const char* argument);
bool EndRotateZoomWheel(void* sender, const char* argument);
bool ExitZoomWheel(void* sender, const char* argument);
bool EndRotateBonusWheel(void* sender, const char* argument);

// Turns, letters and solving.
bool Solve(void* sender, const char* argument);
bool OnTossupSolve(void* sender, const char* argument);
bool OnPressBuyVowel(void* sender, const char* argument);
bool ChoseLetter(void* sender, const char* argument);
bool ChangeTurn(void* sender, const char* argument);
bool CheckPuzzleIsSolved(void* sender, const char* argument);
bool OnChooseLetterTimerUp(void* sender, const char* argument);
bool OnSolveTimerUp(void* sender, const char* argument);
bool LoopSound(void* sender, const char* argument);
bool OnTossupTimer(void* sender, const char* argument);
bool OnTimerPlayIdleAnims(void* sender, const char* argument);
bool OnTimerEndWaitForTheme(void* sender, const char* argument);
bool OnDrawFullPanel(void* sender, const char* argument);
bool OnTimerFailedSolveSolution(void* sender, const char* argument);
bool OnEndTimerShowPodiumsScore(void* sender, const char* argument);

// Special wedges.
bool FreeSpinYes(void* sender, const char* argument);
bool FreeSpinNo(void* sender, const char* argument);
bool JackpotYes(void* sender, const char* argument);
bool JackpotNo(void* sender, const char* argument);
bool OnOpupOnlyVowelsClose(void* sender, const char* argument);
bool OnTimerOpenFreeSpinAsk(void* sender, const char* argument);
bool MisteryRevealYes(void* sender, const char* argument);
bool MisteryRevealNo(void* sender, const char* argument);
bool PlayMysteryWinAnims(void* sender, const char* argument);
bool PlayMysteryBkAnims(void* sender, const char* argument);
bool HideMysteryWedge(void* sender, const char* argument);
bool HideMysteryBkWedge(void* sender, const char* argument);
bool HideMysteryWinWedge(void* sender, const char* argument);
bool OnEndTimerMystery(void* sender, const char* argument);
bool PlayBk10kDownAnim(void* sender, const char* argument);
bool PlayMystery10kDownAnim(void* sender, const char* argument);

// The bonus round.
bool RevealBonusInitial(void* sender, const char* argument);
bool ChooseBonusLetters(void* sender, const char* argument);
bool SetBonusMoney(void* sender, const char* argument);
bool ShowBonusWinMsg(void* sender, const char* argument);

// End of round and end of game.
bool EndShowSolution(void* sender, const char* argument);
bool GoToNextRound(void* sender, const char* argument);
bool WrapUpStats(void* sender, const char* argument);
bool InitPlayerStats(void* sender, const char* argument);
bool ShowNextPlayer(void* sender, const char* argument);
bool PlayerStatsChangeTrophy(void* sender, const char* argument);
bool PlayerStatsHoverTrophy(void* sender, const char* argument);
bool PlayerStatsEndHoverTrophy(void* sender, const char* argument);
