// The menu vocabulary: the handlers the menu screen and its windows call.
// Every handler takes the sender and the argument text (null for empty
// parentheses) and returns false only to stop the rest of its trigger text.
#pragma once

#include <cstddef>

// Registers the 64 menu names on the GUI's trigger registry, in their fixed
// order; before gui::Load, after LoadHackTriggers and before LoadTriggers.
void LoadMenuTriggers();

// The names LoadMenuTriggers registers, in order; null past the last.
size_t MenuTriggerCount();
const char* MenuTriggerName(size_t i);

// The profile windows: first start, new player, the profile list, deleting, the look editor, the main menu's portrait and the computer-contestant parameters.
bool InitMenu(void* sender, const char* argument);
bool InitNewPlayer(void* sender, const char* argument);
bool CreatePlayer(void* sender, const char* argument);
bool CancelCreate(void* sender, const char* argument);
bool ForceActiveEdit(void* sender, const char* argument);
bool SetWindowAfterEdit(void* sender, const char* argument);
bool InitProfiles(void* sender, const char* argument);
bool OpenEditProfile(void* sender, const char* argument);
bool OnPressDelete(void* sender, const char* argument);
bool DeletePlayer(void* sender, const char* argument);
bool PlayerProfileDetails(void* sender, const char* argument);
bool PlayerProfileHoverEnd(void* sender, const char* argument);
bool InitEditProfile(void* sender, const char* argument);
bool ChangeGender(void* sender, const char* argument);
bool ChangeSkinColor(void* sender, const char* argument);
bool ChangeHairColor(void* sender, const char* argument);
bool ChangeHairStyle(void* sender, const char* argument);
bool ChangeClothingStyle(void* sender, const char* argument);
bool ToggleGlasses(void* sender, const char* argument);
bool ChangeFaceHair(void* sender, const char* argument);
bool Randomize(void* sender, const char* argument);
bool CancelEditPlayer(void* sender, const char* argument);
bool FinishEditPlayer(void* sender, const char* argument);
bool InitMainMenuWnd(void* sender, const char* argument);
bool ToggleHumanAI(void* sender, const char* argument);
bool OpenDebugAI(void* sender, const char* argument);
bool EditAIParam(void* sender, const char* argument);

// The options windows: volumes, the display mode, quality and vertical sync, in the menu and during a game.
bool InitOptions(void* sender, const char* argument);
bool ModifySoundValue(void* sender, const char* argument);
bool ModifyMusicValue(void* sender, const char* argument);
bool ToggleFullscreenWindowed(void* sender, const char* argument);
bool ToggleHighQuality(void* sender, const char* argument);
bool ToggleVSync(void* sender, const char* argument);
bool ModifyResolution(void* sender, const char* argument);
bool ModifyRefreshRate(void* sender, const char* argument);
bool ApplyVideo(void* sender, const char* argument);
bool InitInGameOptions(void* sender, const char* argument);
bool ToggleInGameFullscreenWindowed(void* sender, const char* argument);

// High scores, the trophy room, instructions and credits.
bool InitHighscore(void* sender, const char* argument);
bool OnPressTrophy(void* sender, const char* argument);
bool InitTrophy(void* sender, const char* argument);
bool RotateMouseWheel(void* sender, const char* argument);
bool ChangePage(void* sender, const char* argument);
bool InstructionInit(void* sender, const char* argument);
bool UpdateInstructionsText(void* sender, const char* argument);
bool CreditsRotateMouseWheel(void* sender, const char* argument);
bool ChangeCreditsPage(void* sender, const char* argument);
bool CreditsMoreInit(void* sender, const char* argument);
bool UpdateCreditsText(void* sender, const char* argument);

// The game modes from the menu: the road trip, group play, the puzzle of the day and the start of a game.
bool CheckCities(void* sender, const char* argument);
bool GotoRoadTrip(void* sender, const char* argument);
bool OpenCityInfo(void* sender, const char* argument);
bool CloseCityInfo(void* sender, const char* argument);
bool InitGroupPlay(void* sender, const char* argument);
bool InitGroupPlayDropDownYellow(void* sender, const char* argument);
bool SelectYellowPlayer(void* sender, const char* argument);
bool InitGroupPlayDropDownBlue(void* sender, const char* argument);
bool SelectBluePlayer(void* sender, const char* argument);
bool StartGame(void* sender, const char* argument);
bool SetCurrentYearMonthToPuzzle(void* sender, const char* argument);
bool InitPuzzleMode(void* sender, const char* argument);
bool SetMonth(void* sender, const char* argument);
bool ChangeYear(void* sender, const char* argument);
bool StartPuzzleOfTheDay(void* sender, const char* argument);
