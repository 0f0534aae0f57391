// The game modes from the menu: the road trip, group play, the puzzle of the day and the start of a game.
#include "game/triggers/menu_triggers.h"

// Not built yet: each answers true and does nothing.
bool CheckCities(void*, const char*) { return true; }
bool GotoRoadTrip(void*, const char*) { return true; }
bool OpenCityInfo(void*, const char*) { return true; }
bool CloseCityInfo(void*, const char*) { return true; }
bool InitGroupPlay(void*, const char*) { return true; }
bool InitGroupPlayDropDownYellow(void*, const char*) { return true; }
bool SelectYellowPlayer(void*, const char*) { return true; }
bool InitGroupPlayDropDownBlue(void*, const char*) { return true; }
bool SelectBluePlayer(void*, const char*) { return true; }
bool StartGame(void*, const char*) { return true; }
bool SetCurrentYearMonthToPuzzle(void*, const char*) { return true; }
bool InitPuzzleMode(void*, const char*) { return true; }
bool SetMonth(void*, const char*) { return true; }
bool ChangeYear(void*, const char*) { return true; }
bool StartPuzzleOfTheDay(void*, const char*) { return true; }
