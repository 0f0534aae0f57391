/*
 * Turns dates into zero-based days of the year and uses them to fill a profile's calendar with
 * puzzles. AssignPuzzles finds the start and end days through DayOfYear, then goes block by block,
 * drawing a key for each day, loading it and storing copies of key and hint.
 */
#include "game/triggers/puzzle_calendar.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "game/data/Player.h"
#include "game/data/Puzzle.h"

namespace puzzle_calendar {

namespace {

const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The calendar's puzzles are the main-round ones of the puzzle of the day.
const int kDayMode = 4, kDayRound = 2;

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0; }

int DaysInMonth(int month, bool leap) {
    if (month < 0 || month > 11) return 0;
    // Only February (month 1) depends on the leap flag: 29 instead of the table's 28.
    return month == 1 && leap ? 29 : kMonthDays[month];
}

int DayOfYear(int month, int day, bool leap) {
    if (month < 0 || month > 11 || day < 0 || day >= DaysInMonth(month, leap)) return -1;
    int sum = day;
    // Whole months before this one are added to the day: 1 March (month 2, day 0) gives 31 + 28 =
    // 59, or 60 in a leap year.
    for (int m = 0; m < month; ++m) sum += DaysInMonth(m, leap);
    return sum;
}

}  // namespace puzzle_calendar

namespace {

// A copy of at most the bytes a calendar day keeps of a text.
char* DayText(const char* text) {
    // The result is null for a null text or a failed allocation; otherwise the caller owns it and
    // must release it with free.
    if (!text) return nullptr;
    const size_t n = strnlen(text, static_cast<size_t>(tZTRPlayer::kDayTextMax));
    char* copy = static_cast<char*>(malloc(n + 1));
    if (!copy) return nullptr;
    memcpy(copy, text, n);
    copy[n] = 0;
    return copy;
}

}  // namespace

bool AssignPuzzles(tZTRPlayer* p) {
    using namespace puzzle_calendar;
    if (!p || p->created.year <= 0) return false;
    const tDate& c = p->created;
    const int start = DayOfYear(c.month - 1, c.day - 1, IsLeapYear(c.year));
    if (start < 0) return false;
    // The same date three years on; 29 February becomes the 28th.
    const bool lastLeap = IsLeapYear(c.year + 3);
    // Created on 29 February 2024, endDay starts at 28; February 2027 has 28 days, so it becomes
    // 27 and end is 31 + 27 = 58.
    int endDay = c.day - 1;
    if (endDay >= DaysInMonth(c.month - 1, lastLeap)) endDay = DaysInMonth(c.month - 1, lastLeap) - 1;
    const int end = DayOfYear(c.month - 1, endDay, lastLeap);
    std::unique_ptr<Puzzle> puzzle(new Puzzle());
    for (int block = 0; block < tZTRPlayer::kCalendarYears; ++block) {
        int first = 0, last = tZTRPlayer::kCalendarDays - 1;
        if (block == 0) {
            first = start;
            last = IsLeapYear(c.year) ? 365 : 364;
        } else if (block == 3) {
            // The end day itself is left out. For a profile created on 1 January end is 0, so last
            // is -1 and this block fills nothing.
            last = end - 1;
        }
        for (int d = first; d <= last; ++d) {
            tPuzzzleOfTheDay& day = p->dayPuzzles[block][d];
            // Refilling releases the earlier texts, so both pointers must be null or come from
            // malloc. They are cleared before the draw, so a day that gets no key is left empty
            // instead of pointing at freed memory.
            free(day.key);
            free(day.hint);
            day.key = day.hint = nullptr;
            day.money = -1;
            const char* key = puzzle->NewPuzzle(p, kDayMode, kDayRound, 0);
            if (!key) continue;
            day.key = DayText(key);
            // The hint is available only after the key has loaded; if loading fails the day keeps
            // its key with a null hint.
            if (day.key && puzzle->Load(day.key)) day.hint = DayText(puzzle->hint);
        }
    }
    return true;
}
