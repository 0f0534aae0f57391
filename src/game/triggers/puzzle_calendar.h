// A profile's puzzle-of-the-day calendar: the day-of-year rule the calendar
// counts with, and the filling of a new profile's three years of daily
// puzzles.
#pragma once

class tZTRPlayer;

namespace puzzle_calendar {

// Leap years of the calendar: every fourth year.
bool IsLeapYear(int year);
// Days in month 0-11 of a year of that kind; 0 outside 0-11.
int DaysInMonth(int month, bool leap);
// The day of the year (from 0) of day d (from 0) of month m (0-11); -1 for
// a month outside 0-11 or a day outside the month.
int DayOfYear(int month, int day, bool leap);

}  // namespace puzzle_calendar

// Fills the calendar of p from its creation date (which must be set): a
// main-round puzzle and its hint for every day from the creation day to
// the day before the same date three years on. The puzzles are drawn from
// p's own set of used puzzles and no other profile's. False without a
// profile or a creation date.
bool AssignPuzzles(tZTRPlayer* p);
