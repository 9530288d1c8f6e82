// The date and time field's rules: validity with two-digit years of both centuries, the words
// a field packs into, and the cursor's steps over the separators.

#include "fileitem/date_time_rules.h"

#include <gtest/gtest.h>

namespace vqx {
namespace {

// Checks fields as typed, so 23:59:59 is valid even though an odd second cannot be stored as it
// stands.
TEST(DateTimeRules, WhichFieldsAreValid) {
  struct Case {
    DateTimeKind kind;
    const char* field;
    bool valid;
  };
  // The separators are part of the rule: a date with colons and a time with slashes are refused
  // although their numbers would pass. 02/29/00 is valid because 2000 is divisible by 400, while
  // 02/29/26 fails because 2026 is no leap year.
  const Case cases[] = {
      {DateTimeKind::Date, "02/29/88", true},
      {DateTimeKind::Date, "02/29/89", false},
      {DateTimeKind::Date, "04/31/89", false},
      {DateTimeKind::Date, "06/30/89", true},
      // Every month of thirty days refuses a 31st.
      {DateTimeKind::Date, "06/31/89", false},
      {DateTimeKind::Date, "09/31/89", false},
      {DateTimeKind::Date, "11/30/89", true},
      {DateTimeKind::Date, "11/31/89", false},
      {DateTimeKind::Date, "13/01/89", false},
      {DateTimeKind::Date, "00/10/89", false},
      {DateTimeKind::Date, "01/00/89", false},
      {DateTimeKind::Date, "01/31/89", true},
      {DateTimeKind::Date, "12/32/89", false},
      {DateTimeKind::Date, "12/31/99", true},
      // Years below 80 are this century's: 79 is 2079, 00 the leap year 2000.
      {DateTimeKind::Date, "01/01/79", true},
      {DateTimeKind::Date, "01/01/80", true},
      {DateTimeKind::Date, "02/29/00", true},
      {DateTimeKind::Date, "02/29/24", true},
      {DateTimeKind::Date, "02/29/26", false},
      {DateTimeKind::Date, "03/07/26", true},
      {DateTimeKind::Date, "1a/01/89", false},
      {DateTimeKind::Date, "01:01:89", false},
      {DateTimeKind::Time, "24:00:00", false},
      {DateTimeKind::Time, "23:60:00", false},
      {DateTimeKind::Time, "23:59:60", false},
      {DateTimeKind::Time, "23:59:59", true},
      {DateTimeKind::Time, "00:00:00", true},
      {DateTimeKind::Time, "12/00/00", false},
  };
  for (const Case& c : cases) EXPECT_EQ(validStampField(c.kind, c.field), c.valid) << c.field;
}

TEST(DateTimeRules, DateWordsOfBothCenturies) {
  struct Case {
    const char* field;
    int yearsSince1980;
    int month;
    int day;
  };
  // Year 79 is the furthest the field can name: 2079 is 99 years after 1980 and fits the seven
  // bits of the year.
  const Case cases[] = {
      {"02/29/88", 8, 2, 29}, {"12/31/99", 19, 12, 31}, {"01/01/00", 20, 1, 1},
      {"03/07/26", 46, 3, 7}, {"01/01/79", 99, 1, 1},
  };
  for (const Case& c : cases) {
    // Year since 1980 from bit 9 up, month in bits 5 to 8, day in bits 0 to 4. 03/07/26 packs to
    // 46 * 512 + 3 * 32 + 7 = 23655.
    const uint16_t word = dateWordOf(c.field);
    EXPECT_EQ(word >> 9, c.yearsSince1980) << c.field;
    EXPECT_EQ((word >> 5) & 0x0F, c.month) << c.field;
    EXPECT_EQ(word & 0x1F, c.day) << c.field;
    // Unpacking must give back the very same text, so neither century is lost on the way.
    EXPECT_EQ(stampField(DateTimeKind::Date, word), c.field);
  }
}

// Two-second steps: halves go to the even step, and 59 never becomes a 60th second.
TEST(DateTimeRules, SecondsRoundToEvenSteps) {
  struct Case {
    const char* field;
    int storedSeconds;
  };
  // 10:20:03 is 1.5 steps and goes to 2, or 4 seconds; 10:20:57 is 28.5 steps and goes to 28, or
  // 56 seconds.
  const Case cases[] = {
      {"10:20:00", 0}, {"10:20:01", 0},  {"10:20:03", 4},  {"10:20:05", 4},
      {"10:20:07", 8}, {"10:20:57", 56}, {"10:20:58", 58}, {"23:59:59", 58},
  };
  for (const Case& c : cases) {
    const uint16_t word = timeWordOf(c.field);
    EXPECT_EQ((word & 0x1F) * 2, c.storedSeconds) << c.field;
    // The first six characters are hour, minute and their separators; rounding the seconds must
    // leave them alone.
    EXPECT_EQ(stampField(DateTimeKind::Time, word).substr(0, 6), std::string(c.field, 6))
        << c.field;
  }
}

TEST(DateTimeRules, CursorStepsOverSeparatorsAndStaysInTheField) {
  struct Case {
    int from;
    int step;
    int to;
  };
  // Positions count from 0, with the separators at 2 and 5. One step right from 1 therefore lands
  // on 3, one left from 6 on 4, and at 0 and 7 the cursor stays.
  const Case cases[] = {
      {0, 1, 1}, {1, 1, 3}, {3, -1, 1}, {4, 1, 6}, {6, -1, 4}, {7, 1, 7}, {0, -1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stepStampCursor(c.from, c.step), c.to) << c.from << " " << c.step;
}

}  // namespace
}  // namespace vqx
