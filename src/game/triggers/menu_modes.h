// The plain functions behind the game-mode windows of the menu: a new road
// trip and the puzzle-of-the-day calendar. The trigger handlers are declared
// in menu_triggers.h; a new profile's daily puzzles are AssignPuzzles'
// (puzzle_calendar.h).
#pragma once

struct tDate;
class tZTRPlayer;

namespace menu_modes {

// The first year of the calendar (1 January 2006 was a Sunday).
const int kFirstYear = 2006;
// Day cells of the calendar: the weekday of the first plus up to 31 days.
const int kDayCells = 37;

// A new road trip of n = 3, 5 or 7 cities for the first player: the tour
// (one not played yet), its route group and two different computer
// opponents per city. False (and nothing changed) for another n, without a
// first player, with fewer than two computer contestants or a tour whose
// cities lie outside 0-9.
bool SetNoCities(int n);
// The same with the first computers of the computer list only.
bool SetNoCities(int n, int computers);

// Weekday (0 Sunday - 6 Saturday) of the first of each of the first count
// months (at most 12) of year; leap tells whether it is a leap year. False
// for a year before the calendar's first.
bool GetMounthFirstDay(int year, int* out, int count, bool& leap);
// Day of year (from 0) of day d (from 0) of month m (0-11); -1 outside
// (puzzle_calendar::DayOfYear).
int GetYearDay(int month, int day, bool leap);
bool VerifyIfBisYear(int year);

// Draws the calendar of the first player for that year and month as it
// stands on today; false for a year before 2006 or without a first player.
bool ShowPuzzles(int year, int month, const tDate& today);
bool ShowPuzzles(int year, int month);

// The calendar shown: year and month (0-11).
int SelectedYear();
int SelectedMonth();

}  // namespace menu_modes
