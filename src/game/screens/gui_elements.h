// The binding records: for every screen, window and plain group the game
// knows, a global array of its first N controls followed by the environment
// itself, named like the environment. Game code reaches its controls through
// them by entry number (ROUND_WND[116] is the prize wheel).
//
// The records, their sizes and the kinds of the entries the game reads all
// come from gui_elements_table.h.
#pragma once

#include <cstddef>

#include "game/screens/gui_elements_table.h"

class control;
typedef control* (*ControlFactory)(const char* name);

namespace gui_elements {

constexpr bool SameName(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// N + 1 for the record of that name; 0 (an array the compiler refuses) for a
// name the table does not know.
constexpr int RecordSize(const char* name) {
    for (const RecordLayout& r : kScreens)
        if (SameName(r.name, name)) return r.count + 1;
    for (const RecordLayout& r : kWindows)
        if (SameName(r.name, name)) return r.count + 1;
    for (const RecordLayout& r : kPlainGroups)
        if (SameName(r.name, name)) return r.count + 1;
    return 0;
}

}  // namespace gui_elements

// The records in the table's order: screens, windows, plain groups.
#define ZANTRIO_SCREEN_RECORDS(X) \
    X(GAME_INTRO) X(INTRO_PARTNER_LOGO) X(INTRO_VRL_LOGO) X(INTRO_ZANTRIO_LOGO) X(ROUND_WND) X(MENU)

#define ZANTRIO_WINDOW_RECORDS(X)                                                                                   \
    X(START_TOSSUP1000) X(START_TOSSUP2000) X(START_ROUND1) X(START_JACKPOTROUND) X(START_MISTERYROUND)            \
    X(START_BONUSROUND) X(START_TIEBREAK) X(WIN_ROUND) X(WIN_ROUND_JACKPOT) X(AI_WIN_ROUND) X(RED_WIN_ROUND)       \
    X(YELLOW_WIN_ROUND) X(BLUE_WIN_ROUND) X(PLAYER_STATS) X(FREE_SPIN_ASK) X(JACKPOT_ASK) X(MISTERY_ASK)          \
    X(BONUS_REVEAL_INITIAL) X(BONUS_CHOOSE_LETTERS) X(BONUS_SHOW_MONEY) X(POPUP_ONLY_CONSONANTS)                  \
    X(POPUP_ONLY_VOWELS) X(TOSSUP_INSTRUCTIONS) X(ESCAPE_WND) X(MAINMENU_CONFIRM_WND) X(EXIT_CONFIRM_WND)         \
    X(GAME_SETTINGS_IGM_WND) X(ENTER_NAME) X(MAIN_MENU) X(MENU_OPTIONS) X(HIGHSCORE_WND) X(TROPHY_WND)            \
    X(PLAYER_PROFILES_POPUP) X(NEW_PLAYER) X(DELETE_PLAYER) X(EDIT_PROFILE) X(GROUP_PLAY_WND)                     \
    X(GROUP_PLAY_YELLOW_DROPDOWN) X(GROUP_PLAY_BLUE_DROPDOWN) X(ALONE_WND) X(CHOOSE_MODE_WND)                     \
    X(CHOOSE_ROADTRIP_WND) X(RESTART_ROADTRIP_WND) X(EXIT_WND) X(PUZZLE_OF_THE_DAY) X(ROAD_TRIP_WND)              \
    X(INSTRUCTIONS_WND) X(CREDITS_WND) X(CREDITS_MORE_WND) X(SET_AI_DEBUG) X(NAME_ERROR) X(NAME_EXISTS_ERROR)     \
    X(VIDEO_ERROR) X(PLAYERS_ERROR) X(CITIES_ERROR)

#define ZANTRIO_GROUP_RECORDS(X)                                                                                    \
    X(ZOOM_PRIZES) X(WEDGE_ANIMS) X(ALL_WEDGES) X(ALL_WEDGES_SMALL) X(ZOOM_WHEEL_ARROW) X(WHEEL_ARROW)            \
    X(PANELS_REFLECTIONS) X(MINIPANELS) X(GROUP_STATUS) X(TROPHY_DETAILS) X(ST_BUT_TROPHY) X(GROUP_ANIMATION)     \
    X(PLAYERS_NAME) X(DAY_INDEX) X(DAY_DETAILS) X(SCORE_VALUE) X(SELECT_MONTH) X(TOUR3_1) X(TOUR3_2) X(TOUR3_3)   \
    X(TOUR3_4) X(TOUR3_5) X(TOUR3_6) X(TOUR3_7) X(TOUR3_8) X(TOUR3_9) X(TOUR3_10) X(TOUR3_11) X(TOUR3_12)          \
    X(TOUR3_13) X(TOUR3_14) X(TOUR3_15) X(TOUR5_1) X(TOUR5_2) X(TOUR5_3) X(TOUR5_4) X(TOUR5_5) X(TOUR5_6)          \
    X(TOUR5_7) X(TOUR5_8) X(TOUR5_9) X(TOUR5_10) X(TOUR7_1) X(TOUR7_2) X(TOUR7_3) X(TOUR7_4) X(TOUR7_5)            \
    X(TOUR7_6) X(TOUR7_7) X(TOUR7_8) X(TOUR7_9) X(TOUR7_10) X(CITY_INFO)

#define ZANTRIO_DECLARE_RECORD(NAME) extern control* NAME[gui_elements::RecordSize(#NAME)];
ZANTRIO_SCREEN_RECORDS(ZANTRIO_DECLARE_RECORD)
ZANTRIO_WINDOW_RECORDS(ZANTRIO_DECLARE_RECORD)
ZANTRIO_GROUP_RECORDS(ZANTRIO_DECLARE_RECORD)
#undef ZANTRIO_DECLARE_RECORD

class group;

// Entry N of a record: the environment itself.
template <size_t N>
group* EnvironmentOf(control* (&record)[N]) {
    return reinterpret_cast<group*>(record[N - 1]);
}

// Fills every record by position: the environment at the record's index of
// the GUI's list of its kind, and its first N controls. An environment or a
// control that the GUI does not have leaves its entries null; the binding
// never reads past the GUI's lists. Every record is cleared first.
void InitGuiElements();

// Whether the loaded screen description is the game's own (its first screen
// is there) rather than another one, such as the engine's demo of its
// controls, on which nothing of the game runs and nothing is bound.
bool LoadedScreensAreTheGames();

// Clears every record (the GUI is about to be released, or a test starts).
void ResetGuiElements();

// Whether the loaded screens fit the records: every environment present,
// named like its record, with at least N controls, and every entry the game
// reads of the class the factory makes for its tag. False with a message
// naming the record (and the entry) in error, with the classes the given
// factory makes. Run after InitGuiElements.
bool CheckGuiElements(char* error, size_t size, ControlFactory factory);
