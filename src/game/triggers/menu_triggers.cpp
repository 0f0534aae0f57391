/*
 * Binds the names that GUI trigger texts use to the menu handlers, through one constant table.
 * LoadMenuTriggers walks the table and registers each pair, while MenuTriggerCount and
 * MenuTriggerName read the same rows, so the names they report cannot drift from those registered.
 */
#include "game/triggers/menu_triggers.h"

#include "engine/gui/GUI.h"

namespace {

// One row of the table. The name is a string literal and the handler a plain function pointer, so
// nothing here is allocated or freed.
struct Entry {
    // Spelled apart from the function's own name: renaming the function leaves this text as it
    // was, and the compiler does not compare the two.
    const char* name;
    bool (*handler)(void*, const char*);
};

// Row order is both the order of registration and the index that MenuTriggerName takes, so
// inserting a row shifts the index of those after it. A new handler needs its declaration in the
// header as well as a row here.
const Entry kMenuTriggers[] = {
    {"InitMenu", InitMenu},
    {"InitNewPlayer", InitNewPlayer},
    {"CreatePlayer", CreatePlayer},
    {"CancelCreate", CancelCreate},
    {"ForceActiveEdit", ForceActiveEdit},
    {"InitHighscore", InitHighscore},
    {"OnPressTrophy", OnPressTrophy},
    {"InitTrophy", InitTrophy},
    {"InitOptions", InitOptions},
    {"ModifySoundValue", ModifySoundValue},
    {"ModifyMusicValue", ModifyMusicValue},
    {"ToggleFullscreenWindowed", ToggleFullscreenWindowed},
    {"ToggleHighQuality", ToggleHighQuality},
    {"ToggleVSync", ToggleVSync},
    {"ModifyResolution", ModifyResolution},
    {"ModifyRefreshRate", ModifyRefreshRate},
    {"ApplyVideo", ApplyVideo},
    {"InitInGameOptions", InitInGameOptions},
    {"ToggleInGameFullscreenWindowed", ToggleInGameFullscreenWindowed},
    {"SetWindowAfterEdit", SetWindowAfterEdit},
    {"InitProfiles", InitProfiles},
    {"OpenEditProfile", OpenEditProfile},
    {"OnPressDelete", OnPressDelete},
    {"DeletePlayer", DeletePlayer},
    {"PlayerProfileDetails", PlayerProfileDetails},
    {"PlayerProfileHoverEnd", PlayerProfileHoverEnd},
    {"InitEditProfile", InitEditProfile},
    {"ChangeGender", ChangeGender},
    {"ChangeSkinColor", ChangeSkinColor},
    {"ChangeHairColor", ChangeHairColor},
    {"ChangeHairStyle", ChangeHairStyle},
    {"ChangeClothingStyle", ChangeClothingStyle},
    {"ToggleGlasses", ToggleGlasses},
    {"ChangeFaceHair", ChangeFaceHair},
    {"Randomize", Randomize},
    {"CancelEditPlayer", CancelEditPlayer},
    {"FinishEditPlayer", FinishEditPlayer},
    {"RotateMouseWheel", RotateMouseWheel},
    {"ChangePage", ChangePage},
    {"InstructionInit", InstructionInit},
    {"UpdateInstructionsText", UpdateInstructionsText},
    {"CreditsRotateMouseWheel", CreditsRotateMouseWheel},
    {"ChangeCreditsPage", ChangeCreditsPage},
    {"CreditsMoreInit", CreditsMoreInit},
    {"UpdateCreditsText", UpdateCreditsText},
    {"CheckCities", CheckCities},
    {"GotoRoadTrip", GotoRoadTrip},
    {"OpenCityInfo", OpenCityInfo},
    {"CloseCityInfo", CloseCityInfo},
    {"InitGroupPlay", InitGroupPlay},
    {"InitGroupPlayDropDownYellow", InitGroupPlayDropDownYellow},
    {"SelectYellowPlayer", SelectYellowPlayer},
    {"InitGroupPlayDropDownBlue", InitGroupPlayDropDownBlue},
    {"SelectBluePlayer", SelectBluePlayer},
    {"InitMainMenuWnd", InitMainMenuWnd},
    {"StartGame", StartGame},
    {"SetCurrentYearMonthToPuzzle", SetCurrentYearMonthToPuzzle},
    {"InitPuzzleMode", InitPuzzleMode},
    {"SetMonth", SetMonth},
    {"ChangeYear", ChangeYear},
    {"StartPuzzleOfTheDay", StartPuzzleOfTheDay},
    {"ToggleHumanAI", ToggleHumanAI},
    {"OpenDebugAI", OpenDebugAI},
    {"EditAIParam", EditAIParam},
};

}  // namespace

// Counted from the array itself, so it follows the table when rows are added or removed; this
// works only while kMenuTriggers is a true array and not a pointer.
size_t MenuTriggerCount() { return sizeof(kMenuTriggers) / sizeof(kMenuTriggers[0]); }

// With 64 rows, index 63 gives the last name and 64 gives null. The index is unsigned, so one
// comparison covers both ends.
const char* MenuTriggerName(size_t i) { return i < MenuTriggerCount() ? kMenuTriggers[i].name : nullptr; }

void LoadMenuTriggers() {
    for (const Entry& e : kMenuTriggers) GUI.triggers.New(e.name, e.handler);
}
