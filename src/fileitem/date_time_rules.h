#pragma once
// The date and time entry field's decisions, apart from the screen: the text a file's DOS date
// or time word starts as, where the cursor may go, which texts are dates and times, and the
// words an accepted text packs into.
//
// A two-digit year 80-99 is 1980-1999 and 00-79 is 2000-2079, so every date a file of this
// century carries can be shown and set again; within 1980-2079 a year divisible by 4 is a
// leap year.

#include <cstdint>
#include <string>
#include <string_view>

namespace vqx {

enum class DateTimeKind { Date, Time };

// Both fields are "NN?NN?NN": digits at positions 0-1, 3-4 and 6-7, a separator between.
constexpr int STAMP_FIELD_WIDTH = 8;

// "MM/DD/YY" of a date word; "HH:MM:SS" on the 24-hour clock of a time word.
std::string stampField(DateTimeKind kind, uint16_t word);

// The cursor position (0-7) after a move by step (+1 right, -1 left) from pos: a move never
// leaves the field, and one that lands on a separator goes one further, so separators are
// never overwritten.
int stepStampCursor(int pos, int step);

// A field of digits and separators: a calendar date of 1980-2079, or a time of day.
bool validStampField(DateTimeKind kind, std::string_view field);

// The DOS word of a valid field. A time word holds seconds in two-second steps: the seconds
// are halved to the nearest step, halves to the even one, and 59 is first taken as 58 so that
// it never rounds up to a 60th second.
uint16_t dateWordOf(std::string_view field);
uint16_t timeWordOf(std::string_view field);

}  // namespace vqx
