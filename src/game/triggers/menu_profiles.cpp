// The profile windows: first start, new player, the profile list, deleting, the look editor, the main menu's portrait and the computer-contestant parameters.
#include "game/triggers/menu_triggers.h"

// Not built yet: each answers true and does nothing.
bool InitMenu(void*, const char*) { return true; }
bool InitNewPlayer(void*, const char*) { return true; }
bool CreatePlayer(void*, const char*) { return true; }
bool CancelCreate(void*, const char*) { return true; }
bool ForceActiveEdit(void*, const char*) { return true; }
bool SetWindowAfterEdit(void*, const char*) { return true; }
bool InitProfiles(void*, const char*) { return true; }
bool OpenEditProfile(void*, const char*) { return true; }
bool OnPressDelete(void*, const char*) { return true; }
bool DeletePlayer(void*, const char*) { return true; }
bool PlayerProfileDetails(void*, const char*) { return true; }
bool PlayerProfileHoverEnd(void*, const char*) { return true; }
bool InitEditProfile(void*, const char*) { return true; }
bool ChangeGender(void*, const char*) { return true; }
bool ChangeSkinColor(void*, const char*) { return true; }
bool ChangeHairColor(void*, const char*) { return true; }
bool ChangeHairStyle(void*, const char*) { return true; }
bool ChangeClothingStyle(void*, const char*) { return true; }
bool ToggleGlasses(void*, const char*) { return true; }
bool ChangeFaceHair(void*, const char*) { return true; }
bool Randomize(void*, const char*) { return true; }
bool CancelEditPlayer(void*, const char*) { return true; }
bool FinishEditPlayer(void*, const char*) { return true; }
bool InitMainMenuWnd(void*, const char*) { return true; }
bool ToggleHumanAI(void*, const char*) { return true; }
bool OpenDebugAI(void*, const char*) { return true; }
bool EditAIParam(void*, const char*) { return true; }
