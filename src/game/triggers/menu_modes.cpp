// The game modes from the menu: the road trip, group play, the puzzle of the day and the start of a game.
#include "game/triggers/menu_modes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/gui/GUI.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_static.h"
#include "game/Game.h"
#include "game/controls/ctrl_animation.h"
#include "game/controls/ctrl_display.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/menu_triggers.h"
#include "game/triggers/puzzle_calendar.h"
#include "game/triggers/trigger_support.h"

using namespace triggers;

namespace {

const unsigned kHumans = 0, kComputers = 1;
// The computer levels, by their keywords in the drop-downs.
const char* const ComputerTypesStr[] = {"EASY", "MEDIUM", "HARD", nullptr};

int selected_year = 0;
int selected_month = 0;

const int Ref_Year[12] = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
const int ref = menu_modes::kFirstYear;
const int bis_ref = 2004;

tZTRPlayer* First() { return GAME.FirstPlayer(); }

ctrl_picture* Picture(control* c) { return dynamic_cast<ctrl_picture*>(c); }

void SetPicture(control* c, int look) {
    if (ctrl_picture* p = Picture(c)) p->SetPictureState(look);
}

// A contestant view showing p in its looping pose (none clears it).
void ShowInView(control* c, tZTRPlayer* p) {
    ctrl_animation* v = dynamic_cast<ctrl_animation*>(c);
    if (!v) return;
    v->SetPlayer(p);
    if (p) v->StartAnimation(3, true, 0);
}

// The tours of a length: their number and the city index of stop s of tour t.
struct Tours {
    int count = 0;
    int length = 0;
    uint8_t* played = nullptr;
    const int32_t* City(int t) const {
        if (length == 3) return GAME.tours3[t];
        if (length == 5) return GAME.tours5[t];
        return GAME.tours7[t];
    }
};

bool ToursOf(int n, tZTRPlayer* p, Tours& out) {
    out.length = n;
    if (n == 3) {
        out.count = 15;
        out.played = p->tours3Played;
    } else if (n == 5) {
        out.count = 10;
        out.played = p->tours5Played;
    } else if (n == 7) {
        out.count = 10;
        out.played = p->tours7Played;
    } else {
        return false;
    }
    return true;
}

// Whether cities cities can still each get two different opponents, each
// contestant k at most left[k] more times: they can when the uses on offer,
// each contestant counted at most once per city, cover two per city.
bool TripCanEnd(const std::vector<int>& left, int cities) {
    int offered = 0;
    for (int l : left) offered += std::min(l, cities);
    return offered >= 2 * cities;
}

// Contestant a (and b, unless -1) meet the player in this city, and the
// rest of the trip (after cities) can still end: for a alone, some second
// opponent can join it.
bool PairFits(std::vector<int> left, int a, int b, int after) {
    if (left[static_cast<size_t>(a)] < 1) return false;
    --left[static_cast<size_t>(a)];
    if (b >= 0) {
        if (b == a || left[static_cast<size_t>(b)] < 1) return false;
        --left[static_cast<size_t>(b)];
        return TripCanEnd(left, after);
    }
    for (size_t k = 0; k < left.size(); ++k) {
        if (static_cast<int>(k) == a || left[k] < 1) continue;
        --left[k];
        const bool fits = TripCanEnd(left, after);
        ++left[k];
        if (fits) return true;
    }
    return false;
}

// One of the candidates, uniformly; -1 for none.
int Draw(const std::vector<int>& candidates) {
    if (candidates.empty()) return -1;
    return candidates[static_cast<size_t>(GameRand() % static_cast<int>(candidates.size()))];
}

}  // namespace

namespace menu_modes {

int SelectedYear() { return selected_year; }
int SelectedMonth() { return selected_month; }

bool SetNoCities(int n) { return SetNoCities(n, static_cast<int>(GAME.players.GetNoPlayers(kComputers))); }

bool SetNoCities(int n, int computers) {
    tZTRPlayer* p = First();
    Tours tours;
    if (!p || !ToursOf(n, p, tours)) return false;
    if (computers < 2) {
        fprintf(stderr, "A road trip needs two computer contestants; there are %d\n", computers);
        return false;
    }
    // The tour: one not played yet, or, all played, a new round of them.
    std::vector<int> open;
    for (int t = 0; t < tours.count; ++t)
        if (!tours.played[t]) open.push_back(t);
    int t;
    if (!open.empty()) {
        t = open[static_cast<size_t>(GameRand() % static_cast<int>(open.size()))];
    } else {
        memset(tours.played, 0, static_cast<size_t>(tours.count));
        t = GameRand() % tours.count;
    }
    const int32_t* cities = tours.City(t);
    for (int s = 0; s < n; ++s)
        if (cities[s] < 0 || cities[s] > 9) {
            fprintf(stderr, "Road trip tour %d of %d cities names city %d\n", t + 1, n, cities[s]);
            return false;
        }
    // Two different opponents per city, nobody met more than twice in one
    // trip; with fewer than n contestants each may come back as often as
    // the trip needs. Each pair is drawn among those that leave the rest of
    // the trip a way to end.
    const int most = computers >= n ? 2 : (2 * n + computers - 1) / computers;
    std::vector<int> left(static_cast<size_t>(computers), most);
    int first[7], second[7];
    for (int s = 0; s < n; ++s) {
        const int after = n - s - 1;
        std::vector<int> candidates;
        for (int k = 0; k < computers; ++k)
            if (PairFits(left, k, -1, after)) candidates.push_back(k);
        const int a = Draw(candidates);
        if (a < 0) return false;
        candidates.clear();
        for (int k = 0; k < computers; ++k)
            if (k != a && PairFits(left, a, k, after)) candidates.push_back(k);
        const int b = Draw(candidates);
        if (b < 0) return false;
        --left[static_cast<size_t>(a)];
        --left[static_cast<size_t>(b)];
        first[s] = a;
        second[s] = b;
    }
    tours.played[t] = 1;
    p->SetParameter(player_stat::kRoadTripInProgress, n);
    p->SetParameter(player_stat::kCitiesWon, 0);
    p->citiesPlayed = 0;
    snprintf(p->tourLabel, sizeof(p->tourLabel), "TOUR%i_%i", n, t + 1);
    p->tourCities.Delete();
    p->tourCities.New(static_cast<uint32_t>(n));
    for (int s = 0; s < n; ++s) {
        p->tourCities[static_cast<uint32_t>(s)] = cities[s];
        p->cityOpponents1[cities[s]] = first[s];
        p->cityOpponents2[cities[s]] = second[s];
    }
    return true;
}

bool VerifyIfBisYear(int year) { return puzzle_calendar::IsLeapYear(year); }

int GetYearDay(int month, int day, bool leap) { return puzzle_calendar::DayOfYear(month, day, leap); }

bool GetMounthFirstDay(int year, int* out, int count, bool& leap) {
    if (year < ref) return false;
    const int d = year - ref, q = (year - bis_ref) / 4;
    leap = (year - bis_ref) % 4 == 0;
    if (count > 12) count = 12;
    for (int m = 0; m < count; ++m) {
        const int e = leap && m < 2 ? 1 : 0;
        out[m] = (d + Ref_Year[m] + q - e) % 7;
    }
    return true;
}

}  // namespace menu_modes

namespace {

using menu_modes::GetYearDay;
using menu_modes::kDayCells;

control* DayCell(int c) { return c >= 0 && c < kDayCells ? PUZZLE_OF_THE_DAY[17 + c] : nullptr; }

void DisablePuzzleDay() {
    for (int i = 0; i < kDayCells; ++i) {
        SetFlags(DayCell(i), CF_NOT_SELECTABLE, true);
        SetPicture(DayCell(i), 2);
        Hide(DAY_INDEX[i]);
        Hide(DAY_DETAILS[i]);
        Hide(SCORE_VALUE[i]);
    }
}

void DisablePuzzleMonth() {
    for (int m = 0; m < 12; ++m) Hide(SELECT_MONTH[m]);
}

void EnablePlayPuzzles(tPuzzzleOfTheDay& e, int c) {
    if (e.money < 0) {
        SetFlags(DayCell(c), CF_NOT_SELECTABLE, false);
        SetPicture(DayCell(c), 1);
        return;
    }
    if (ctrl_text* t = dynamic_cast<ctrl_text*>(SCORE_VALUE[c])) t->SetValue("$%s", Cash(e.money).c_str());
    Show(SCORE_VALUE[c]);
    SetPicture(DayCell(c), 0);
    SetFlags(DayCell(c), CF_NOT_SELECTABLE, true);
}

// The day of year of the same day and month in another year (the 28th for
// 29 February in a year without it), as the calendar is filled.
int SameDayIn(const tDate& date, int year) {
    const bool leap = menu_modes::VerifyIfBisYear(year);
    const int last = puzzle_calendar::DaysInMonth(date.month - 1, leap);
    return GetYearDay(date.month - 1, date.day - 1 < last ? date.day - 1 : last - 1, leap);
}

// The range of days of a profile's calendar: from its creation day in its
// creation year to the same day three years on (not included).
struct Calendar {
    int firstYear, startIndex, endIndex;
    explicit Calendar(const tDate& created)
        : firstYear(created.year),
          startIndex(SameDayIn(created, created.year)),
          endIndex(SameDayIn(created, created.year + 3)) {}
    // The block (0-3) of the days of that year; -1 outside the calendar.
    int Block(int year) const { return year >= firstYear && year <= firstYear + 3 ? year - firstYear : -1; }
    bool Holds(int year, int dayIndex) const {
        const int block = Block(year);
        if (block < 0 || dayIndex < 0 || dayIndex >= tZTRPlayer::kCalendarDays) return false;
        if (block == 0 && dayIndex < startIndex) return false;
        if (block == 3 && dayIndex >= endIndex) return false;
        return true;
    }
};

}  // namespace

namespace menu_modes {

bool ShowPuzzles(int year, int month, const tDate& today) {
    DisablePuzzleMonth();
    DisablePuzzleDay();
    int first[12];
    bool leap = false;
    tZTRPlayer* p = First();
    if (!p || month < 0 || month > 11 || !GetMounthFirstDay(year, first, 12, leap)) return false;
    const int todayIndex = GetYearDay(today.month - 1, today.day - 1, VerifyIfBisYear(today.year));
    const Calendar calendar(p->created);
    if (ctrl_radiobut* tab = dynamic_cast<ctrl_radiobut*>(PUZZLE_OF_THE_DAY[1 + month])) tab->Select(true);
    Show(SELECT_MONTH[month]);
    if (ctrl_text* t = dynamic_cast<ctrl_text*>(PUZZLE_OF_THE_DAY[15])) t->SetValue("%i", year);
    const int days = puzzle_calendar::DaysInMonth(month, leap);
    for (int d = 0; d < days; ++d) {
        const int c = first[month] + d;
        if (c >= kDayCells) break;
        if (ctrl_text* t = dynamic_cast<ctrl_text*>(DAY_INDEX[c])) t->SetValue("%d", d + 1);
        Show(DAY_INDEX[c]);
        const int dayIndex = GetYearDay(month, d, leap);
        if (!calendar.Holds(year, dayIndex)) {
            SetFlags(DayCell(c), CF_NOT_SELECTABLE, true);
            SetPicture(DayCell(c), 2);
            continue;
        }
        tPuzzzleOfTheDay& e = p->dayPuzzles[calendar.Block(year)][dayIndex];
        if (e.hint) {
            if (ctrl_text* t = dynamic_cast<ctrl_text*>(DAY_DETAILS[c])) {
                t->SetValue("%s", e.hint);
                t->RefreshLines(nullptr);
            }
            Show(DAY_DETAILS[c]);
        }
        const bool future = year > today.year || (year == today.year && todayIndex < dayIndex);
        if (future) {
            SetFlags(DayCell(c), CF_NOT_SELECTABLE, true);
            SetPicture(DayCell(c), 2);
        } else {
            EnablePlayPuzzles(e, c);
        }
    }
    SetShown(PUZZLE_OF_THE_DAY[14], calendar.Block(year) != 0);
    return true;
}

bool ShowPuzzles(int year, int month) {
    tDate today;
    today.SetDate();
    return ShowPuzzles(year, month, today);
}

}  // namespace menu_modes

using menu_modes::SetNoCities;
using menu_modes::ShowPuzzles;

// ---------------------------------------------------------------------------
// The start of a game

bool StartGame(void*, const char* argument) {
    GAMEPLAY.StopMusic();
    GAMEPLAY.DisableAllCareerBackground();
    if (!argument) return true;
    if (!strcmp(argument, "QUICK_PLAY")) {
        GAMEPLAY.gameMode = GM_QUICK_PLAY;
    } else if (!strcmp(argument, "PLAY_ALONE")) {
        GAMEPLAY.gameMode = GM_PLAY_ALONE;
    } else if (!strcmp(argument, "ROAD_TRIP")) {
        // The next city of the trip in progress; without one nothing starts.
        tZTRPlayer* p = First();
        if (!p || p->citiesPlayed < 0 || p->citiesPlayed >= static_cast<int>(p->tourCities.count)) return false;
        const int city = p->tourCities[static_cast<uint32_t>(p->citiesPlayed)];
        if (city < 0 || city > 9) return false;
        GAMEPLAY.city = city;
        GAMEPLAY.EnableCareerBackground(city);
        GAMEPLAY.gameMode = GM_ROAD_TRIP;
    } else if (!strcmp(argument, "GROUP_PLAY")) {
        GAMEPLAY.gameMode = GM_GROUP_PLAY;
    } else if (!strcmp(argument, "PUZZLE_DAY")) {
        GAMEPLAY.gameMode = GM_PUZZLE_OF_THE_DAY;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The road trip

bool CheckCities(void*, const char*) {
    ctrl_radiobut* choice = dynamic_cast<ctrl_radiobut*>(CHOOSE_MODE_WND[2]);
    const int selected = choice ? choice->GetSelected() : -1;
    if (selected < 0 || selected > 2) {
        GUI.OpenWindow("CITIES_ERROR");
        return false;
    }
    return SetNoCities(2 * selected + 3);
}

bool GotoRoadTrip(void*, const char*) {
    tZTRPlayer* p = First();
    group* route = p ? GUI.FindGroup(p->tourLabel) : nullptr;
    if (control* clone = ROAD_TRIP_WND[2]) clone->ChangeGroup(route);
    SetFlags(route, CF_DISABLED, true);
    for (int c = 0; c < 10; ++c) {
        SetFlags(ROAD_TRIP_WND[3 + c], CF_DISABLED, true);
        SetFlags(ROAD_TRIP_WND[13 + c], CF_DISABLED, true);
    }
    Hide(ROAD_TRIP_WND[1]);
    if (!p) return true;
    const int stops = static_cast<int>(p->tourCities.count);
    for (int s = 0; s < stops; ++s) {
        const int c = p->tourCities[static_cast<uint32_t>(s)];
        if (c < 0 || c > 9) continue;
        SetFlags(ROAD_TRIP_WND[3 + c], CF_DISABLED, false);
        SetFlags(ROAD_TRIP_WND[13 + c], CF_DISABLED, false);
        if (route && s < p->citiesPlayed && s < static_cast<int>(route->controlCount))
            SetFlags(route->controls[s], CF_DISABLED, false);
        SetPicture(ROAD_TRIP_WND[13 + c], s == p->citiesPlayed ? 2 : 0);
    }
    return true;
}

bool OpenCityInfo(void*, const char* argument) {
    int k = 0;
    if (!ReadNumber(argument, 1, 10, &k)) return false;
    const int c = k - 1;
    control* panel = ROAD_TRIP_WND[1];
    control* marker = ROAD_TRIP_WND[13 + c];
    if (panel) {
        // The panel's depth from the layout, taken once: each city's offset
        // adds to it, not to the last city's.
        static control* laidOut = nullptr;
        static float depth = 0;
        if (panel != laidOut) {
            laidOut = panel;
            depth = panel->pos.z;
        }
        Show(panel);
        if (marker) {
            const vertex& offset = GAME.cityInfoPos[c];
            panel->MoveTo(vertex(marker->pos.x + offset.x, marker->pos.y + offset.y, depth + offset.z));
        }
    }
    text* names = TXT.FindText("%s", "CITY_NAME");
    const char* name = names ? names->Line(c) : nullptr;
    SetText(CITY_INFO[1], name);
    tZTRPlayer* p = First();
    int32_t record[5] = {0, 0, 0, 0, 0};
    if (p) memcpy(record, p->cityRecords[c], sizeof(record));
    if (ctrl_text* t = dynamic_cast<ctrl_text*>(CITY_INFO[3])) t->SetValue("%i", record[0]);
    if (ctrl_text* t = dynamic_cast<ctrl_text*>(CITY_INFO[4])) t->SetValue("$%s", Cash(record[1]).c_str());
    if (ctrl_text* t = dynamic_cast<ctrl_text*>(CITY_INFO[5])) t->SetValue("%i", record[2]);
    if (ctrl_text* t = dynamic_cast<ctrl_text*>(CITY_INFO[6])) t->SetValue("%i", record[3]);
    const int seconds = record[4] < 0 ? 0 : record[4];
    if (ctrl_text* t = dynamic_cast<ctrl_text*>(CITY_INFO[7]))
        t->SetValue("%02i:%02i:%02i", seconds / 3600, seconds / 60 % 60, seconds % 60);
    // The panel embeds the city's information; a screen description with a
    // window of that name shows it there as well.
    if (GUI.FindWindowA("CITY_INFO")) return GUI.OpenWindow("CITY_INFO");
    return true;
}

bool CloseCityInfo(void*, const char*) {
    Hide(ROAD_TRIP_WND[1]);
    return true;
}

// ---------------------------------------------------------------------------
// Group play

namespace {

struct Side {
    control** window;  // the drop-down's record
    const char* windowName;
    int opponent;      // 1 yellow, 2 blue
    int nameEntry, viewEntry, chosenEntry, emptyEntry;
};

const Side kYellow = {GROUP_PLAY_YELLOW_DROPDOWN, "GROUP_PLAY_YELLOW_DROPDOWN", 1, 3, 10, 8, 9};
const Side kBlue = {GROUP_PLAY_BLUE_DROPDOWN, "GROUP_PLAY_BLUE_DROPDOWN", 2, 4, 14, 12, 13};

tZTRPlayer* Opponent(tZTRPlayer* p, int which) { return p ? p->opponents[which - 1] : nullptr; }

void ShowOpponent(const Side& side, tZTRPlayer* o) {
    ShowInView(GROUP_PLAY_WND[side.viewEntry], o);
    SetText(GROUP_PLAY_WND[side.nameEntry], o ? o->GetName() : nullptr);
    SetShown(GROUP_PLAY_WND[side.emptyEntry], !o);
    SetShown(GROUP_PLAY_WND[side.chosenEntry], o != nullptr);
}

// The drop-down lists the human profiles other than the first player and
// the other side's opponent.
void FillDropDown(const Side& side) {
    control** w = side.window;
    tZTRPlayer* first = First();
    tZTRPlayer* other = Opponent(first, 3 - side.opponent);
    // A new, empty text of the control's own takes the names.
    ctrl_text* list = dynamic_cast<ctrl_text*>(w[17]);
    text* names = nullptr;
    if (list) {
        list->SetValue("%s", "");
        names = list->content;
        if (names) names->Clear();
    }
    int n = 0;
    const unsigned count = GAME.players.GetNoPlayers(kHumans);
    for (unsigned i = 0; i < count && n < 9; ++i) {
        tZTRPlayer* p = GAME.players.GetZtrPlayer(i, kHumans);
        if (!p || p == first || p == other) continue;
        if (names) names->AddLine(p->GetName());
        Show(w[8 + n]);
        ++n;
    }
    // Each entry shows its line of the list.
    for (int k = 0; k < 9; ++k) {
        char path[96];
        snprintf(path, sizeof(path), "%s.player_%d_label", side.windowName, k + 1);
        const char* name = names && k < n ? names->Line(k) : nullptr;
        SetText(GUI.FindControl(path), name);
    }
    const int frame = n <= 3 ? 1 : n <= 6 ? 2 : 3;
    for (int b = 1; b <= 3; ++b) SetShown(w[b], b == frame);
    for (int e = 8 + n; e <= 16; ++e) Hide(w[e]);
}

// A computer contestant of level v other than the one to avoid; null when
// the list holds none.
tZTRPlayer* ComputerOfLevel(int v, tZTRPlayer* avoid) {
    std::vector<int> candidates;
    const unsigned count = GAME.players.GetNoPlayers(kComputers);
    for (unsigned i = 0; i < count; ++i) {
        tZTRPlayer* p = GAME.players.GetZtrPlayer(i, kComputers);
        if (p && p != avoid && p->ai && p->ai->GetAIType() == v) candidates.push_back(static_cast<int>(i));
    }
    const int chosen = Draw(candidates);
    return chosen < 0 ? nullptr : GAME.players.GetZtrPlayer(static_cast<unsigned>(chosen), kComputers);
}

bool SelectPlayer(const Side& side, const char* argument) {
    tZTRPlayer* first = First();
    if (!first || !argument) return true;
    tZTRPlayer* other = Opponent(first, 3 - side.opponent);
    tZTRPlayer* chosen = nullptr;
    int level = -1;
    for (int v = 0; ComputerTypesStr[v]; ++v)
        if (!strcmp(argument, ComputerTypesStr[v])) level = v;
    if (level >= 0) {
        chosen = ComputerOfLevel(level, other);
    } else {
        int k = 0;
        ctrl_text* list = dynamic_cast<ctrl_text*>(side.window[17]);
        if (!ReadNumber(argument, 1, 9, &k) || !list || !list->content) return true;
        const char* name = list->content->Line(k - 1);
        chosen = name ? GAME.players.GetZtrPlayerByName(name, kHumans) : nullptr;
        if (chosen == first || chosen == other) chosen = nullptr;
    }
    // Nobody of that level (or on that line): the choice stays as it was.
    if (!chosen) return true;
    first->SetOpponent(side.opponent, chosen, GAME.players.GetZtrPlayerPos(chosen));
    ShowOpponent(side, chosen);
    return true;
}

}  // namespace

bool InitGroupPlay(void*, const char*) {
    tZTRPlayer* p = First();
    ShowInView(GROUP_PLAY_WND[6], p);
    SetText(GROUP_PLAY_WND[2], p ? p->GetName() : nullptr);
    ShowOpponent(kYellow, Opponent(p, 1));
    ShowOpponent(kBlue, Opponent(p, 2));
    SetShown(GROUP_PLAY_WND[16], GAME.players.GetNoPlayers(kHumans) <= 9);
    return true;
}

bool InitGroupPlayDropDownYellow(void*, const char*) {
    FillDropDown(kYellow);
    return true;
}

bool InitGroupPlayDropDownBlue(void*, const char*) {
    FillDropDown(kBlue);
    return true;
}

bool SelectYellowPlayer(void*, const char* argument) { return SelectPlayer(kYellow, argument); }

bool SelectBluePlayer(void*, const char* argument) { return SelectPlayer(kBlue, argument); }

// ---------------------------------------------------------------------------
// The puzzle of the day

bool SetCurrentYearMonthToPuzzle(void*, const char*) {
    tDate today;
    today.SetDate();
    selected_year = today.year;
    selected_month = today.month - 1;
    return true;
}

bool InitPuzzleMode(void*, const char*) { return ShowPuzzles(selected_year, selected_month); }

bool SetMonth(void*, const char* argument) {
    int month = 0;
    if (!ReadNumber(argument, 0, 11, &month)) return true;
    selected_month = month;
    return ShowPuzzles(selected_year, selected_month);
}

bool ChangeYear(void*, const char* argument) {
    int step = 0;
    if (!ReadNumber(argument, -1, 1, &step)) return true;
    tZTRPlayer* p = First();
    const int year = selected_year + step;
    // The calendar holds the profile's three years and no other.
    if (p && (year < p->created.year || year > p->created.year + 3)) return true;
    selected_year = year;
    return ShowPuzzles(selected_year, selected_month);
}

bool StartPuzzleOfTheDay(void*, const char* argument) {
    int c = 0;
    if (argument && !ReadNumber(argument, 0, menu_modes::kDayCells - 1, &c)) return false;
    tZTRPlayer* p = First();
    int month_days[12];
    bool leap = false;
    if (!p || selected_month < 0 || selected_month > 11 ||
        !menu_modes::GetMounthFirstDay(selected_year, month_days, 12, leap))
        return false;
    const int dayIndex = GetYearDay(selected_month, c - month_days[selected_month], leap);
    const Calendar calendar(p->created);
    // A cell outside the month, or a day outside the profile's three years,
    // starts nothing.
    if (!calendar.Holds(selected_year, dayIndex)) return false;
    const int block = calendar.Block(selected_year);
    if (!p->dayPuzzles[block][dayIndex].key) return false;
    GAMEPLAY.SetCurrentPuzzle(block, dayIndex);
    StartGame(nullptr, "PUZZLE_DAY");
    return GUI.ChangeScreen("ROUND_WND");
}
