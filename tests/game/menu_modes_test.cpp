// The game-mode triggers of the menu on the real generated data and
// screens: the calendar's weekdays and blocks, the day cells it draws, a
// day's start; a new road trip's tours and opponents, its map and a city's
// record; the group-play choices; and the start of every mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/gui/GUI.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_static.h"
#include "game/Game.h"
#include "game/controls/ctrl_display.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/menu_modes.h"
#include "game/triggers/menu_triggers.h"
#include "game/triggers/puzzle_calendar.h"
#include "sound/Audio.h"
#include "support/shared_session.h"

namespace {

// The tests share this one session, so changes a test makes to the data or screens stay for the
// next one unless the test or the fixture undoes them.
test::GameSession& Session() { return test::SharedSession(); }

// Gives "" for a null control, one that is not a ctrl_text, one without content and one whose line
// is missing. An expected "" therefore does not prove that the control exists.
std::string Line(control* c, int line = 0) {
    ctrl_text* t = dynamic_cast<ctrl_text*>(c);
    if (!t || !t->content || !t->content->Line(line)) return "";
    return t->content->Line(line);
}

// A null control counts as not hidden, so expecting true also proves the control is there, while
// expecting false does not. Disabled works the same way.
bool Hidden(control* c) { return c && c->HasFlags(CF_HIDDEN); }
bool Disabled(control* c) { return c && c->HasFlags(CF_DISABLED); }
// Gives -1 for a null control or one that is not a ctrl_picture, which matches none of the looks
// 0, 1 and 2 that the tests expect.
int Look(control* c) {
    ctrl_picture* p = dynamic_cast<ctrl_picture*>(c);
    return p ? p->pictureState : -1;
}

// The month counts from 1 here, so Date(15, 3, 2007) is 15 March, while GetMounthFirstDay's table,
// GetYearDay and ShowPuzzles count months from 0.
tDate Date(int day, int month, int year) {
    tDate d;
    d.day = day;
    d.month = month;
    d.year = year;
    return d;
}

// A calendar day with its puzzle, not played.
void SetDay(tPuzzzleOfTheDay& day, const char* key, const char* hint) {
    // Key and hint are heap strings that the day owns, so the old ones are freed before strdup
    // replaces them. Freeing null does nothing, which lets this fill an empty day too.
    free(day.key);
    free(day.hint);
    day.key = strdup(key);
    day.hint = strdup(hint);
    // -1 marks a day that has a puzzle but no score yet; a played day holds its money instead,
    // such as 1500.
    day.money = -1;
}

// Gives each test one human profile, Ann, as the first player and a random source of its own.
// Player list 0 holds the humans and list 1 the computer contestants; only list 0 is emptied
// afterwards, so changes to a computer contestant must be undone by the test itself.
class MenuModes : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here ends SetUp and skips the test body, but gtest still runs TearDown,
        // which must therefore cope with a list that Ann was never added to.
        ASSERT_TRUE(Session().Ok()) << Session().Error();
        GAMEPLAY.Reset();
        first = new tZTRPlayer(0u);
        first->SetName("Ann");
        GAME.players.AddPlayer(first, 0);
        GAME.SetFirstPlayer(first);
        SetRandomSource(&random);
    }
    void TearDown() override {
        // The source is a member of the fixture, so it has to be unhooked before the fixture is
        // destroyed, or the global pointer would outlive it.
        SetRandomSource(nullptr);
        GAMEPLAY.Reset();
        // Deleting from the end keeps the remaining positions valid. The signed index matters for
        // an empty list: it starts at -1 and the loop does not run.
        for (int i = static_cast<int>(GAME.players.GetNoPlayers(0)) - 1; i >= 0; --i)
            GAME.players.DeletePlayer(static_cast<unsigned>(i), 0);
    }
    // The new player goes to the end of list 0. As Ann holds position 0, the first one added in a
    // test gets position 1.
    tZTRPlayer* AddHuman(const char* name) {
        tZTRPlayer* p = new tZTRPlayer(0u);
        p->SetName(name);
        GAME.players.AddPlayer(p, 0);
        return p;
    }

    tZTRPlayer* first = nullptr;
    // gtest builds a new fixture for each test, so the sequence starts again from seed 7 and does
    // not depend on which tests ran before.
    SeededRandom random{7};
};

// ---------------------------------------------------------------------------
// The calendar

TEST(Calendar, FirstWeekdaysOfTheMonths) {
    // Months count from 0 and weekdays from 0 for Sunday. In 2008 January starts on 2; 2 + 31 days
    // leaves 5 modulo 7 for February, and 5 + 29 leaves 6 for March, which is where the leap day
    // shows.
    const struct {
        int year, month, weekday;
        bool leap;
    } cases[] = {
        {2006, 0, 0, false},   // 1 January 2006, a Sunday
        {2006, 11, 5, false},  // 1 December 2006, a Friday
        {2007, 0, 1, false},   // a Monday
        {2007, 2, 4, false},   // 1 March 2007, a Thursday
        {2008, 0, 2, true},    // a Tuesday, a leap year
        {2008, 1, 5, true},    // 1 February 2008, a Friday
        {2008, 2, 6, true},    // 1 March 2008, a Saturday
        {2009, 0, 4, false},   // a Thursday
        {2012, 0, 0, true},    // a Sunday
        {2027, 0, 5, false},   // 1 January 2027, a Friday
        {2028, 2, 3, true},    // 1 March 2028, a Wednesday
    };
    for (const auto& c : cases) {
        int first[12] = {};
        // Starts as the opposite of the expected value, so a call that leaves the flag untouched
        // fails the check.
        bool leap = !c.leap;
        ASSERT_TRUE(menu_modes::GetMounthFirstDay(c.year, first, 12, leap)) << c.year;
        EXPECT_EQ(first[c.month], c.weekday) << c.year << "-" << c.month + 1;
        EXPECT_EQ(leap, c.leap) << c.year;
    }
    int first[12];
    bool leap = false;
    EXPECT_FALSE(menu_modes::GetMounthFirstDay(2005, first, 12, leap));
}

TEST(Calendar, DaysOfTheYear) {
    // Month and day both count from 0, and -1 answers a day or month that does not exist. 1 March
    // is 31 + 28 = 59, or 60 in a leap year; index 28 of February is valid only in a leap year.
    const struct {
        int month, day;
        bool leap;
        int expected;
    } cases[] = {
        {0, 0, false, 0},    {0, 30, false, 30},  {0, 31, false, -1},  {1, 27, false, 58},
        {1, 28, false, -1},  {1, 28, true, 59},   {2, 0, false, 59},   {2, 0, true, 60},
        {11, 30, false, 364}, {11, 30, true, 365}, {12, 0, false, -1}, {-1, 0, false, -1},
        {0, -1, false, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menu_modes::GetYearDay(c.month, c.day, c.leap), c.expected)
            << "month " << c.month << " day " << c.day << (c.leap ? " leap" : "");
}

// Which days of its four blocks a new profile gets a puzzle for.
TEST_F(MenuModes, ANewProfileHasAPuzzleForEachDayOfItsThreeYears) {
    // Block 0 is the year of creation and block n the nth year after it. 15 March 2007 is day 31 +
    // 28 + 14 = 73. The later full blocks are expected to reach index 365 even for 2009, which has
    // 365 days.
    const struct {
        tDate created;
        int firstDay[4], lastDay[4];  // -1: none in that block
    } cases[] = {
        // 1 January 2008: all of 2008 (a leap year), 2009, 2010, none of 2011.
        {Date(1, 1, 2008), {0, 0, 0, -1}, {365, 365, 365, -1}},
        // 15 March 2007: from its day (73) in 2007, to 14 March 2010 (72).
        {Date(15, 3, 2007), {73, 0, 0, 0}, {364, 365, 365, 72}},
    };
    for (const auto& c : cases) {
        tZTRPlayer* p = AddHuman("Calendar");
        p->created = c.created;
        AssignPuzzles(p);
        for (int block = 0; block < 4; ++block) {
            // Both stay -1 when the block has no key at all, which is how the table writes an
            // empty block.
            int lowest = -1, highest = -1;
            for (int day = 0; day < tZTRPlayer::kCalendarDays; ++day)
                if (p->dayPuzzles[block][day].key) {
                    if (lowest < 0) lowest = day;
                    highest = day;
                    EXPECT_EQ(p->dayPuzzles[block][day].money, -1);
                }
            EXPECT_EQ(lowest, c.firstDay[block]) << c.created.year << " block " << block;
            EXPECT_EQ(highest, c.lastDay[block]) << c.created.year << " block " << block;
        }
        // Day 10 of block 1 lies inside the calendar in both cases, so it must have a hint as well
        // as a key.
        EXPECT_NE(p->dayPuzzles[1][10].hint, nullptr);
        // The days before its creation stay empty.
        if (c.firstDay[0] > 0) {
            EXPECT_EQ(p->dayPuzzles[0][c.firstDay[0] - 1].key, nullptr);
        }
        // Removes the profile just added, which is the last in the list, so the next case again
        // starts with Ann alone.
        GAME.players.DeletePlayer(GAME.players.GetNoPlayers(0) - 1, 0);
    }
}

// The month view: which cells can be played, which show a score, which are
// out of the calendar.
TEST_F(MenuModes, TheMonthShowsWhatCanBePlayed) {
    first->created = Date(15, 3, 2007);
    // 1 March 2007 is a Thursday: day d (from 0) of March is cell 4 + d.
    const int thursday = 4;
    // Indices 60 to 99 are 2 March to 10 April. The 14th (72) and the 21st (79) thus have puzzles,
    // and only the creation date and today's date can make them unavailable.
    for (int day = 60; day < 100; ++day) SetDay(first->dayPuzzles[0][day], "KEY", "HINT");
    first->dayPuzzles[0][74].money = 1500;  // 16 March, played
    // The date passed in stands for today, so the result does not depend on the clock.
    ASSERT_TRUE(menu_modes::ShowPuzzles(2007, 2, Date(20, 3, 2007)));
    const struct {
        int dayOfMonth;  // from 1
        int look;        // 0 played, 1 playable, 2 not available
        bool clickable;
    } cells[] = {
        {14, 2, false},  // before the profile was made
        {15, 1, true},   // its first day
        {16, 0, false},  // played: its score
        {20, 1, true},   // today
        {21, 2, false},  // tomorrow
        {31, 2, false},
    };
    for (const auto& c : cells) {
        // The cells of the month begin at control 17. 15 March is 17 + 4 + 14 = control 35.
        control* cell = PUZZLE_OF_THE_DAY[17 + thursday + c.dayOfMonth - 1];
        EXPECT_EQ(Look(cell), c.look) << "March " << c.dayOfMonth;
        EXPECT_EQ(!cell->HasFlags(CF_NOT_SELECTABLE), c.clickable) << "March " << c.dayOfMonth;
    }
    // The score, detail and index arrays are numbered by cell without the offset of 17, so 16
    // March is 4 + 15 = 19.
    EXPECT_EQ(Line(SCORE_VALUE[thursday + 15]), "$1,500");
    EXPECT_FALSE(Hidden(SCORE_VALUE[thursday + 15]));
    EXPECT_TRUE(Hidden(SCORE_VALUE[thursday + 14]));
    EXPECT_EQ(Line(DAY_DETAILS[thursday + 19]), "HINT");
    EXPECT_EQ(Line(DAY_INDEX[thursday]), "1");
    EXPECT_EQ(Line(DAY_INDEX[thursday + 30]), "31");
    // The cells just before the 1st and just after the 31st show no number.
    EXPECT_TRUE(Hidden(DAY_INDEX[thursday - 1]));
    EXPECT_TRUE(Hidden(DAY_INDEX[thursday + 31]));
    EXPECT_EQ(Line(PUZZLE_OF_THE_DAY[15]), "2007");
    EXPECT_FALSE(Hidden(SELECT_MONTH[2]));
    EXPECT_TRUE(Hidden(SELECT_MONTH[3]));
    // No year before the profile's first.
    EXPECT_TRUE(Hidden(PUZZLE_OF_THE_DAY[14]));

    // The last block ends the day before the same day three years on.
    for (int day = 60; day < 100; ++day) SetDay(first->dayPuzzles[3][day], "KEY", "HINT");
    // 2010 is block 3 of a profile made in 2007. Today is set to June 2011, so neither March day
    // is in the future, and both have puzzles; only the end of the calendar separates them.
    ASSERT_TRUE(menu_modes::ShowPuzzles(2010, 2, Date(1, 6, 2011)));
    int first2010[12];
    bool leap = false;
    menu_modes::GetMounthFirstDay(2010, first2010, 12, leap);
    // The offset is the day of the month from 0, so 13 is the 14th, year day 72, the last one in
    // the calendar.
    EXPECT_EQ(Look(PUZZLE_OF_THE_DAY[17 + first2010[2] + 13]), 1) << "14 March 2010";
    EXPECT_EQ(Look(PUZZLE_OF_THE_DAY[17 + first2010[2] + 14]), 2) << "15 March 2010";
    EXPECT_FALSE(Hidden(PUZZLE_OF_THE_DAY[14]));

    // A year before the calendar and a month past 11 are both refused.
    EXPECT_FALSE(menu_modes::ShowPuzzles(2005, 2, Date(1, 6, 2011)));
    EXPECT_FALSE(menu_modes::ShowPuzzles(2007, 12, Date(1, 6, 2011)));
}

// A day starts only for a cell of the month inside the profile's calendar.
TEST_F(MenuModes, ADayStartsOnlyInsideTheCalendar) {
    // StartPuzzleOfTheDay takes no date, so the expected cells and days are worked out from the
    // current one instead of being fixed numbers.
    tDate today;
    today.SetDate();
    first->created = Date(1, 1, today.year);
    // With a puzzle on each day of block 0, a refusal below cannot come from a missing puzzle.
    for (int day = 0; day < tZTRPlayer::kCalendarDays; ++day)
        SetDay(first->dayPuzzles[0][day], "KEY", "HINT");
    SetCurrentYearMonthToPuzzle(nullptr, nullptr);
    int firsts[12];
    bool leap = false;
    ASSERT_TRUE(menu_modes::GetMounthFirstDay(today.year, firsts, 12, leap));
    const int firstCell = firsts[today.month - 1];
    // A month fills at most cells 0 to 36, as one that starts on a Saturday puts its 31st in cell
    // 6 + 30 = 36. So 37 is out of range, and "2x" is refused although it begins with a number.
    const char* refused[] = {"-1", "37", "x", "2x"};
    for (const char* argument : refused) EXPECT_FALSE(StartPuzzleOfTheDay(nullptr, argument)) << argument;
    // A month that starts on a Sunday has no cell before its first day; -1 is already among the
    // refused arguments.
    if (firstCell > 0) {
        EXPECT_FALSE(StartPuzzleOfTheDay(nullptr, std::to_string(firstCell - 1).c_str()));
    }
    EXPECT_EQ(GAMEPLAY.gameMode, GM_QUICK_PLAY);

    // A profile whose calendar does not hold this year (made next year, or
    // four years ago) starts nothing either: no block outside 0-3.
    for (int year : {today.year + 1, today.year - 4}) {
        // Counted from the year of creation, this year would be block -1 for next year's profile
        // and block 4 for the one made four years ago.
        first->created = Date(1, 1, year);
        EXPECT_FALSE(StartPuzzleOfTheDay(nullptr, std::to_string(firstCell).c_str())) << year;
    }
    EXPECT_EQ(GAMEPLAY.gameMode, GM_QUICK_PLAY);

    first->created = Date(1, 1, today.year);
    // The first of the month is never later than today, so this cell can be played whatever day
    // the test runs.
    ASSERT_TRUE(StartPuzzleOfTheDay(nullptr, std::to_string(firstCell).c_str()));
    EXPECT_EQ(GAMEPLAY.gameMode, GM_PUZZLE_OF_THE_DAY);
    // This is the block within the calendar, not the calendar year: 0 is the year the profile was
    // made.
    EXPECT_EQ(GAMEPLAY.dayPuzzleYear, 0);
    EXPECT_EQ(GAMEPLAY.dayPuzzleDay, menu_modes::GetYearDay(today.month - 1, 0, leap));
    // Drops the queued screen changes, so a later test that runs frames of the shared session does
    // not carry them out.
    GUI.changes.DeleteAll();
}

// ---------------------------------------------------------------------------
// The road trip

TEST_F(MenuModes, EveryTourIsDrawnOnceBeforeAnyComesBack) {
    const struct {
        int cities, tours;
    } lengths[] = {{3, 15}, {5, 10}, {7, 10}};
    for (const auto& l : lengths) {
        std::set<std::string> labels;
        for (int i = 0; i < l.tours; ++i) {
            // The label is stored in a set, so a tour drawn twice within the round leaves the set
            // smaller than the number of tours.
            ASSERT_TRUE(menu_modes::SetNoCities(l.cities));
            labels.insert(first->tourLabel);
            ASSERT_EQ(static_cast<int>(first->tourCities.count), l.cities);
            int t = 0, n = 0;
            // A label reads TOUR, the number of cities, then the tour counted from 1, so TOUR5_3
            // stands for GAME.tours5[2].
            ASSERT_EQ(sscanf(first->tourLabel, "TOUR%d_%d", &n, &t), 2) << first->tourLabel;
            EXPECT_EQ(n, l.cities);
            const int32_t* tour = l.cities == 3 ? GAME.tours3[t - 1] : l.cities == 5 ? GAME.tours5[t - 1] : GAME.tours7[t - 1];
            for (int s = 0; s < l.cities; ++s) EXPECT_EQ(first->tourCities[static_cast<uint32_t>(s)], tour[s]);
            EXPECT_NE(GUI.FindGroup(first->tourLabel), nullptr) << first->tourLabel;
        }
        EXPECT_EQ(static_cast<int>(labels.size()), l.tours) << l.cities << " cities";
        // The next draw starts a new round of tours.
        ASSERT_TRUE(menu_modes::SetNoCities(l.cities));
        const uint8_t* played = l.cities == 3 ? first->tours3Played : l.cities == 5 ? first->tours5Played : first->tours7Played;
        // One more draw than there are tours must have cleared the old marks first, leaving just
        // the mark of the new draw.
        EXPECT_EQ(std::count(played, played + l.tours, 1), 1) << l.cities << " cities";
    }
    // Parameter 13 keeps the number of cities chosen; 7 was the last length drawn.
    EXPECT_EQ(*first->GetParameter(13), 7);
    EXPECT_EQ(first->citiesPlayed, 0);
    for (int n : {0, 2, 4, 6, 8}) EXPECT_FALSE(menu_modes::SetNoCities(n)) << n;
}

// Two different opponents per city, and no computer contestant more than
// twice in a trip; with few contestants the trip still ends its draw.
TEST_F(MenuModes, EachCityHasTwoDifferentOpponents) {
    const int listed = static_cast<int>(GAME.players.GetNoPlayers(1));
    // The case with exactly seven computers needs that many in the list.
    ASSERT_GE(listed, 7);
    // A trip of 7 cities needs 14 opponents. Seven computers supply them at two uses each; four
    // cannot, and an even spread needs up to 4 uses. With two, both play in all 7 cities. One
    // computer cannot make a pair, so the draw is refused.
    const struct {
        int cities, computers, most;
        bool drawn;
    } cases[] = {
        {3, listed, 2, true}, {5, listed, 2, true}, {7, listed, 2, true}, {7, 7, 2, true},
        {7, 4, 4, true},      {7, 2, 7, true},      {3, 1, 0, false},     {3, 0, 0, false},
    };
    for (const auto& c : cases)
        for (int trip = 0; trip < 30; ++trip) {
            // The draw is random, so each case is repeated to make a rare clash likely to show.
            const bool drawn = menu_modes::SetNoCities(c.cities, c.computers);
            ASSERT_EQ(drawn, c.drawn) << c.cities << " cities, " << c.computers << " computers";
            if (!drawn) break;
            std::vector<int> uses(static_cast<size_t>(c.computers), 0);
            for (int s = 0; s < c.cities; ++s) {
                // The opponents are stored under the city's number, not under its place in the
                // tour.
                const int city = first->tourCities[static_cast<uint32_t>(s)];
                const int a = first->cityOpponents1[city], b = first->cityOpponents2[city];
                ASSERT_TRUE(a >= 0 && a < c.computers && b >= 0 && b < c.computers) << a << " " << b;
                EXPECT_NE(a, b);
                ++uses[static_cast<size_t>(a)];
                ++uses[static_cast<size_t>(b)];
            }
            EXPECT_LE(*std::max_element(uses.begin(), uses.end()), c.most)
                << c.cities << " cities, " << c.computers << " computers";
        }
}

TEST_F(MenuModes, CheckCitiesWantsAChoice) {
    // A choice is read from the window as it is shown.
    GUI.ChangeScreen("MENU");
    // Also waits until no change is queued, so that the last queued change seen later is the one
    // CheckCities made. A negative result means the condition was not met within the 300 frames.
    ASSERT_GE(Session().FramesUntil([] { return Session().Top() == "MAIN_MENU" && !GUI.changes.count; }, 300), 0);
    GUI.ChangeActiveWindow("CHOOSE_MODE_WND");
    ASSERT_GE(Session().FramesUntil([] { return Session().Top() == "CHOOSE_MODE_WND" && !GUI.changes.count; }, 300), 0);
    ctrl_radiobut* lengths[3];
    for (int i = 0; i < 3; ++i) {
        lengths[i] = dynamic_cast<ctrl_radiobut*>(CHOOSE_MODE_WND[2 + i]);
        ASSERT_NE(lengths[i], nullptr);
        lengths[i]->Select(false);
    }
    // Without a selected length the call is refused and queues a change to the error window; it
    // must not store a length.
    EXPECT_FALSE(CheckCities(nullptr, nullptr));
    ASSERT_GT(GUI.changes.count, 0u);
    EXPECT_EQ(GUI.changes[static_cast<int>(GUI.changes.count) - 1].environment, GUI.FindWindowA("CITIES_ERROR"));
    GUI.changes.DeleteAll();
    EXPECT_EQ(*first->GetParameter(13), 0);
    for (int i = 0; i < 3; ++i) {
        lengths[i]->Select(true);
        EXPECT_TRUE(CheckCities(nullptr, nullptr));
        // The three buttons stand for 3, 5 and 7 cities, hence 3 + 2 * i.
        EXPECT_EQ(static_cast<int>(first->tourCities.count), 3 + 2 * i);
        EXPECT_EQ(*first->GetParameter(13), 3 + 2 * i);
    }
}

TEST_F(MenuModes, TheMapShowsTheTripUnderWay) {
    ASSERT_TRUE(menu_modes::SetNoCities(5));
    first->citiesPlayed = 2;
    ASSERT_TRUE(GotoRoadTrip(nullptr, nullptr));
    group* route = GUI.FindGroup(first->tourLabel);
    ASSERT_NE(route, nullptr);
    // Five cities are joined by four legs.
    ASSERT_EQ(route->controlCount, 4u);
    EXPECT_EQ(ROAD_TRIP_WND[2]->childGroup, route);
    // After two cities the legs 0 and 1 are on; leg 1 leads to stop 2, the next city to play.
    for (unsigned leg = 0; leg < route->controlCount; ++leg)
        EXPECT_EQ(Disabled(route->controls[leg]), leg >= 2) << "leg " << leg;
    std::set<int> tour;
    for (uint32_t s = 0; s < first->tourCities.count; ++s) tour.insert(first->tourCities[s]);
    // The window has two runs of ten controls numbered by city, from 3 and from 13. Cities outside
    // the tour are disabled in both.
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(Disabled(ROAD_TRIP_WND[3 + c]), !tour.count(c)) << "city " << c;
        EXPECT_EQ(Disabled(ROAD_TRIP_WND[13 + c]), !tour.count(c)) << "city " << c;
    }
    for (uint32_t s = 0; s < first->tourCities.count; ++s)
        EXPECT_EQ(Look(ROAD_TRIP_WND[13 + first->tourCities[s]]), s == 2 ? 2 : 0) << "stop " << s;
    EXPECT_TRUE(Hidden(ROAD_TRIP_WND[1]));

    // A damaged trip shows what it can: no route group for an unknown label,
    // no city outside 0-9, no leg past the route's.
    strcpy(first->tourLabel, "TOUR9_99");
    first->tourCities[1] = 12;
    first->citiesPlayed = 40;
    ASSERT_TRUE(GotoRoadTrip(nullptr, nullptr));
    EXPECT_EQ(ROAD_TRIP_WND[2]->childGroup, nullptr);
    // Without a first player the map must still open. Ann stays in the list, where TearDown finds
    // her.
    GAME.SetFirstPlayer(nullptr);
    EXPECT_TRUE(GotoRoadTrip(nullptr, nullptr));
}

TEST_F(MenuModes, ACitysRecord) {
    first->cityRecords[2][0] = 4;
    first->cityRecords[2][1] = 1234567;
    first->cityRecords[2][2] = 9;
    first->cityRecords[2][3] = 3;
    first->cityRecords[2][4] = 3661;
    // Closes the panel first, so the hidden checks in the loop speak for the refused arguments and
    // not for an earlier state.
    CloseCityInfo(nullptr, nullptr);
    for (const char* argument : {"0", "11", "-3", "x", ""}) {
        EXPECT_FALSE(OpenCityInfo(nullptr, argument)) << argument;
        EXPECT_TRUE(Hidden(ROAD_TRIP_WND[1])) << argument;
    }
    EXPECT_FALSE(OpenCityInfo(nullptr, nullptr));
    // The argument counts cities from 1 to 10, so "3" shows cityRecords[2]. Its time of 3661
    // seconds is one hour, one minute and one second.
    ASSERT_TRUE(OpenCityInfo(nullptr, "3"));
    EXPECT_FALSE(Hidden(ROAD_TRIP_WND[1]));
    EXPECT_EQ(Line(CITY_INFO[1]), "New Orleans");
    EXPECT_EQ(Line(CITY_INFO[3]), "4");
    EXPECT_EQ(Line(CITY_INFO[4]), "$1,234,567");
    EXPECT_EQ(Line(CITY_INFO[5]), "9");
    EXPECT_EQ(Line(CITY_INFO[6]), "3");
    EXPECT_EQ(Line(CITY_INFO[7]), "01:01:01");
    // Beside its city's pin, at the same depth however often it opens.
    const vertex at = ROAD_TRIP_WND[1]->pos;
    // Control 15 is 13 + 2, the pin of the city with index 2, and the panel is placed at an offset
    // from it.
    EXPECT_FLOAT_EQ(at.x, ROAD_TRIP_WND[15]->pos.x + GAME.cityInfoPos[2].x);
    EXPECT_FLOAT_EQ(at.y, ROAD_TRIP_WND[15]->pos.y + GAME.cityInfoPos[2].y);
    for (int i = 0; i < 5; ++i) OpenCityInfo(nullptr, "3");
    EXPECT_FLOAT_EQ(ROAD_TRIP_WND[1]->pos.z, at.z);
    EXPECT_TRUE(CloseCityInfo(nullptr, nullptr));
    EXPECT_TRUE(Hidden(ROAD_TRIP_WND[1]));
}

// ---------------------------------------------------------------------------
// Starting a game

TEST_F(MenuModes, StartGameSetsTheMode) {
    // The names are matched with their case, and an argument that matches none, such as
    // "quick_play", gives the puzzle mode.
    const struct {
        const char* argument;
        int mode;
    } cases[] = {{"QUICK_PLAY", GM_QUICK_PLAY}, {"PLAY_ALONE", GM_PLAY_ALONE}, {"GROUP_PLAY", GM_GROUP_PLAY},
                 {"PUZZLE_DAY", GM_PUZZLE_OF_THE_DAY}, {"OTHER", GM_PUZZLE_OF_THE_DAY}, {"quick_play", GM_PUZZLE_OF_THE_DAY}};
    for (const auto& c : cases) {
        EXPECT_TRUE(StartGame(nullptr, c.argument)) << c.argument;
        EXPECT_EQ(GAMEPLAY.gameMode, c.mode) << c.argument;
    }
}

// The road trip starts in the trip's next city, with its backdrop; without
// a next city nothing starts.
TEST_F(MenuModes, TheRoadTripStartsInTheNextCity) {
    // A mode other than the road trip's, so the check after the refusals can tell that none of
    // them changed it.
    GAMEPLAY.gameMode = GM_GROUP_PLAY;
    EXPECT_FALSE(StartGame(nullptr, "ROAD_TRIP")) << "no trip";
    ASSERT_TRUE(menu_modes::SetNoCities(3));
    // citiesPlayed is the index of the next city: with three cities 0 to 2 are valid, and 3 means
    // the trip is over.
    first->citiesPlayed = 3;
    EXPECT_FALSE(StartGame(nullptr, "ROAD_TRIP")) << "trip over";
    first->citiesPlayed = -1;
    EXPECT_FALSE(StartGame(nullptr, "ROAD_TRIP")) << "before the first city";
    first->citiesPlayed = 1;
    const int city = first->tourCities[1];
    // Cities run from 0 to 9, so 10 is the first number with no city behind it.
    first->tourCities[1] = 10;
    EXPECT_FALSE(StartGame(nullptr, "ROAD_TRIP")) << "no such city";
    EXPECT_EQ(GAMEPLAY.gameMode, GM_GROUP_PLAY);
    first->tourCities[1] = city;
    ASSERT_TRUE(StartGame(nullptr, "ROAD_TRIP"));
    EXPECT_EQ(GAMEPLAY.gameMode, GM_ROAD_TRIP);
    EXPECT_EQ(GAMEPLAY.city, city);
    // The round window has two sets of ten city controls, from 1 and from 84, and only the one for
    // the current city is on in each.
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(Disabled(ROUND_WND[1 + c]), c != city) << c;
        EXPECT_EQ(Disabled(ROUND_WND[84 + c]), c != city) << c;
    }
    // Any other mode switches the backdrops off again.
    StartGame(nullptr, "QUICK_PLAY");
    EXPECT_TRUE(Disabled(ROUND_WND[1 + city]));
}

// ---------------------------------------------------------------------------
// Group play

TEST_F(MenuModes, TheDropDownListsThePlayersThatCanBeChosen) {
    tZTRPlayer* bob = AddHuman("Bob");
    AddHuman("Cy");
    AddHuman("Di");
    // SetOpponent counts from 1: opponent 1 is yellow, kept in opponents[0], and 2 is blue, kept
    // in opponents[1].
    first->SetOpponent(2, bob, 1);
    ASSERT_TRUE(InitGroupPlayDropDownYellow(nullptr, nullptr));
    ctrl_text* names = dynamic_cast<ctrl_text*>(GROUP_PLAY_YELLOW_DROPDOWN[17]);
    ASSERT_NE(names, nullptr);
    ASSERT_NE(names->content, nullptr);
    // Of the four humans, Ann is the one choosing and Bob is already the blue opponent, which
    // leaves two.
    ASSERT_EQ(names->content->LineCount(), 2u);
    EXPECT_EQ(Line(names, 0), "Cy");
    EXPECT_EQ(Line(names, 1), "Di");
    // Each entry shows its line.
    EXPECT_EQ(Line(GUI.FindControl("GROUP_PLAY_YELLOW_DROPDOWN.player_1_label")), "Cy");
    EXPECT_EQ(Line(GUI.FindControl("GROUP_PLAY_YELLOW_DROPDOWN.player_2_label")), "Di");
    EXPECT_EQ(Line(GUI.FindControl("GROUP_PLAY_YELLOW_DROPDOWN.player_3_label")), "");
    // Controls 8 to 16 belong to the nine possible entries; two players use 8 and 9.
    for (int e = 8; e <= 16; ++e) EXPECT_EQ(Hidden(GROUP_PLAY_YELLOW_DROPDOWN[e]), e >= 10) << e;
    EXPECT_FALSE(Hidden(GROUP_PLAY_YELLOW_DROPDOWN[1]));
    EXPECT_TRUE(Hidden(GROUP_PLAY_YELLOW_DROPDOWN[2]));
    EXPECT_TRUE(Hidden(GROUP_PLAY_YELLOW_DROPDOWN[3]));

    // Entries count from 1, so "3" is just past the two listed. The trigger still returns true but
    // leaves the choice empty.
    for (const char* argument : {"0", "3", "10", "x", ""}) {
        EXPECT_TRUE(SelectYellowPlayer(nullptr, argument));
        EXPECT_EQ(first->opponents[0], nullptr) << argument;
    }
    ASSERT_TRUE(SelectYellowPlayer(nullptr, "2"));
    EXPECT_EQ(first->opponents[0], GAME.players.GetZtrPlayerByName("Di", 0));
    // List 0 means a human, and the position is the one in the whole player list, not in the
    // drop-down: Di is entry 2 but position 3.
    EXPECT_EQ(first->opponentList[0], 0);
    EXPECT_EQ(first->opponentPos[0], 3);
    EXPECT_EQ(Line(GROUP_PLAY_WND[3]), "Di");
    EXPECT_FALSE(Hidden(GROUP_PLAY_WND[8]));
    EXPECT_TRUE(Hidden(GROUP_PLAY_WND[9]));

    // Seven more players fill the longest list.
    for (const char* name : {"E1", "E2", "E3", "E4", "E5", "E6", "E7"}) AddHuman(name);
    // Eleven humans less Ann and Di, who is now yellow, make nine entries. Bob must be among them:
    // a colour's own current choice stays listed.
    ASSERT_TRUE(InitGroupPlayDropDownBlue(nullptr, nullptr));
    for (int e = 8; e <= 16; ++e) EXPECT_FALSE(Hidden(GROUP_PLAY_BLUE_DROPDOWN[e])) << e;
    EXPECT_FALSE(Hidden(GROUP_PLAY_BLUE_DROPDOWN[3]));
    EXPECT_TRUE(Hidden(GROUP_PLAY_BLUE_DROPDOWN[1]));
}

TEST_F(MenuModes, AComputerOfALevelIsNeverTheOtherOpponent) {
    std::vector<tZTRPlayer*> hard;
    // Collects the computers of type 2, the level that "HARD" picks from.
    for (unsigned i = 0; i < GAME.players.GetNoPlayers(1); ++i) {
        tZTRPlayer* c = GAME.players.GetZtrPlayer(i, 1);
        if (c->ai && c->ai->GetAIType() == 2) hard.push_back(c);
    }
    ASSERT_GE(hard.size(), 2u);
    first->SetOpponent(2, hard[0], GAME.players.GetZtrPlayerPos(hard[0]));
    // The pick is random, so a single call could miss the other opponent by chance; many calls
    // make a wrong pick likely to show.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(SelectYellowPlayer(nullptr, "HARD"));
        ASSERT_NE(first->opponents[0], nullptr);
        EXPECT_NE(first->opponents[0], hard[0]);
        EXPECT_EQ(first->opponents[0]->ai->GetAIType(), 2);
        EXPECT_EQ(first->opponentList[0], 1);
    }
    // With the other opponent the only one of its level, the choice stays.
    tZTRPlayer* kept = first->opponents[0];
    // Moves the rest to another level, so the blue opponent is the only hard computer left and
    // yellow has nobody to pick.
    for (size_t i = 1; i < hard.size(); ++i) hard[i]->ai->type = 1;
    // EXPECT and not ASSERT here, because a fatal failure would leave the test before the levels
    // are put back.
    EXPECT_TRUE(SelectYellowPlayer(nullptr, "HARD"));
    EXPECT_EQ(first->opponents[0], kept);
    // The computer list is not rebuilt by the fixture, so later tests would otherwise find the
    // changed levels.
    for (size_t i = 1; i < hard.size(); ++i) hard[i]->ai->type = 2;
    ASSERT_TRUE(SelectBluePlayer(nullptr, "EASY"));
    ASSERT_NE(first->opponents[1], nullptr);
    EXPECT_EQ(first->opponents[1]->ai->GetAIType(), 0);
    EXPECT_EQ(Line(GROUP_PLAY_WND[4]), first->opponents[1]->GetName());
}

TEST_F(MenuModes, TheGroupPlayWindowShowsWhoIsChosen) {
    tZTRPlayer* computer = GAME.players.GetZtrPlayer(0, 1);
    first->SetOpponent(1, computer, 0);
    ASSERT_TRUE(InitGroupPlay(nullptr, nullptr));
    EXPECT_EQ(Line(GROUP_PLAY_WND[2]), "Ann");
    EXPECT_EQ(Line(GROUP_PLAY_WND[3]), computer->GetName());
    EXPECT_EQ(Line(GROUP_PLAY_WND[4]), "");
    // Controls 8 and 9 form a pair for yellow: 8 shows when an opponent is chosen, 9 when not. 12
    // and 13 do the same for blue, which is empty here.
    EXPECT_FALSE(Hidden(GROUP_PLAY_WND[8]));
    EXPECT_TRUE(Hidden(GROUP_PLAY_WND[9]));
    EXPECT_TRUE(Hidden(GROUP_PLAY_WND[12]));
    EXPECT_FALSE(Hidden(GROUP_PLAY_WND[13]));
    EXPECT_FALSE(Hidden(GROUP_PLAY_WND[16]));
    // Ten profiles: no room for a new one.
    for (int i = 0; i < 9; ++i) AddHuman(("P" + std::to_string(i)).c_str());
    // Ann and the nine added make ten. The window has to be initialised again to take the new
    // count into account.
    InitGroupPlay(nullptr, nullptr);
    EXPECT_TRUE(Hidden(GROUP_PLAY_WND[16]));
}


// Whatever mode starts, the menu's music stops first.
TEST_F(MenuModes, StartGameStopsTheMenuMusic) {
    for (const char* mode : {"QUICK_PLAY", "PLAY_ALONE", "GROUP_PLAY", "PUZZLE_DAY", "OTHER"}) {
        // The music is started anew for each mode, as the round before has stopped it.
        GAMEPLAY.PlayMusic("WHEEL_CHANT", 1);
        // Keeps the pointer, since GAME.music may no longer refer to this sound once the mode has
        // started.
        sound* music = GAME.music;
        // Without proof that the music was running, the check after StartGame could pass with
        // nothing to stop.
        ASSERT_TRUE(AUDIO.ValidateSound(music)) << mode;
        ASSERT_NE(music->state, sound::kFinished) << mode;
        StartGame(nullptr, mode);
        // A sound that is no longer valid counts as stopped. Validity is tested first, so the
        // state of a sound that is gone is not read.
        EXPECT_TRUE(!AUDIO.ValidateSound(music) || music->state == sound::kFinished) << mode;
    }
}

}  // namespace
