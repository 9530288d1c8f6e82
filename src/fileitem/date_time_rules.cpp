/*
 * Unpacks DOS date and time words into eight-character fields and packs edited fields back. A
 * field must pass validStampField before dateWordOf or timeWordOf sees it, since those read digit
 * pairs unchecked.
 */
#include "fileitem/date_time_rules.h"

#include <cstdio>

namespace vqx {

namespace {

constexpr int SEPARATORS[] = {2, 5};
constexpr int CENTURY_TURN = 80;  // two-digit years below this are 20xx
constexpr int FIRST_DOS_YEAR = 1980;

// The number in the two digits at pos.
int pairAt(std::string_view field, int pos) {
  return (field[pos] - '0') * 10 + (field[pos + 1] - '0');
}

int fullYear(int twoDigits) {
  return twoDigits < CENTURY_TURN ? 2000 + twoDigits : 1900 + twoDigits;
}

int daysInMonth(int month, int year) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return year % 4 == 0 ? 29 : 28;
    default:
      return 31;
  }
}

bool digitsAndSeparators(std::string_view field, char separator) {
  if (field.size() != STAMP_FIELD_WIDTH) return false;
  for (int pos = 0; pos < STAMP_FIELD_WIDTH; ++pos) {
    const bool isSeparator = pos == SEPARATORS[0] || pos == SEPARATORS[1];
    const char c = field[pos];
    if (isSeparator ? c != separator : (c < '0' || c > '9')) return false;
  }
  return true;
}

std::string threePairs(unsigned a, unsigned b, unsigned c, char separator) {
  char text[16];
  // The remainders keep each part to two digits, so the year 1988 prints as 88.
  std::snprintf(text, sizeof text, "%02u%c%02u%c%02u", a % 100, separator, b % 100, separator,
                c % 100);
  return text;
}

}  // namespace

std::string stampField(DateTimeKind kind, uint16_t word) {
  // Day is in bits 0-4, month in 5-8, years since 1980 above: 4291 holds 8, 6 and 3, giving
  // "06/03/88".
  if (kind == DateTimeKind::Date)
    return threePairs((word >> 5) & 0x0F, word & 0x1F, FIRST_DOS_YEAR + (word >> 9), '/');
  return threePairs(word >> 11, (word >> 5) & 0x3F, (word & 0x1F) * 2, ':');
}

int stepStampCursor(int pos, int step) {
  int next = pos + step;
  if (next < 0 || next >= STAMP_FIELD_WIDTH) return pos;
  // One extra step is enough, as separators are neither adjacent nor at the ends: 3 moves left to
  // 1.
  if (next == SEPARATORS[0] || next == SEPARATORS[1]) next += step;
  return next;
}

bool validStampField(DateTimeKind kind, std::string_view field) {
  // The shape test comes first, so pairAt never reads past a short field.
  if (kind == DateTimeKind::Time)
    return digitsAndSeparators(field, ':') && pairAt(field, 0) <= 23 && pairAt(field, 3) <= 59 &&
           pairAt(field, 6) <= 59;
  if (!digitsAndSeparators(field, '/')) return false;
  const int month = pairAt(field, 0);
  const int day = pairAt(field, 3);
  return month >= 1 && month <= 12 && day >= 1 &&
         day <= daysInMonth(month, fullYear(pairAt(field, 6)));
}

uint16_t dateWordOf(std::string_view field) {
  // The result is 0-99, which fits the word's seven year bits.
  const int year = fullYear(pairAt(field, 6)) - FIRST_DOS_YEAR;
  return static_cast<uint16_t>(year << 9 | pairAt(field, 0) << 5 | pairAt(field, 3));
}

uint16_t timeWordOf(std::string_view field) {
  int seconds = pairAt(field, 6);
  if (seconds == 59) seconds = 58;
  int steps = seconds / 2;
  // An odd second lies midway between two steps: 7 gives 3, raised to 4 (8 seconds), while 5 gives
  // 2 and stays (4 seconds).
  if (seconds % 2 == 1 && steps % 2 == 1) ++steps;
  return static_cast<uint16_t>(pairAt(field, 0) << 11 | pairAt(field, 3) << 5 | steps);
}

}  // namespace vqx
