// High scores, the trophy room, instructions and credits.
#include "game/triggers/menu_triggers.h"

// Not built yet: each answers true and does nothing.
bool InitHighscore(void*, const char*) { return true; }
bool OnPressTrophy(void*, const char*) { return true; }
bool InitTrophy(void*, const char*) { return true; }
bool RotateMouseWheel(void*, const char*) { return true; }
bool ChangePage(void*, const char*) { return true; }
bool InstructionInit(void*, const char*) { return true; }
bool UpdateInstructionsText(void*, const char*) { return true; }
bool CreditsRotateMouseWheel(void*, const char*) { return true; }
bool ChangeCreditsPage(void*, const char*) { return true; }
bool CreditsMoreInit(void*, const char*) { return true; }
bool UpdateCreditsText(void*, const char*) { return true; }
