/*
 * Turns a local time into the title row's date and time texts and paints them in the panel colour.
 * refreshClock, reached through onIdle, draws only when the hour, minute or second differs from
 * the stamp of its last drawing. invalidate empties that stamp, which no real time matches, so the
 * next refresh draws again.
 */
#include "browser/clock_line.h"

#include <cstdio>

#include "platform/clock/clock.h"
#include "screen/color_roles.h"
#include "screen/screen_writer.h"

namespace vqx {

namespace {
constexpr int CLOCK_ROW = 2;
constexpr int DATE_COLUMN = 3;
constexpr int TIME_COLUMN = 66;

std::string twoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}
}  // namespace

std::string clockDateText(const LocalTime& t) {
  std::string text(1, ' ');
  text += twoDigits(t.month);
  text += '-';
  text += twoDigits(t.day);
  text += '-';
  text += twoDigits(t.year % 100);
  text += ' ';
  return text;
}

std::string clockTimeText(const LocalTime& t) {
  int h = t.hour;
  const char* suffix = "am";
  // Hour 0 shows as 12 am and hour 12 as 12 pm; 13:05:09 becomes 1:05:09 pm, its hour padded to
  // two columns so the width stays 13.
  if (h >= 13) {
    h -= 12;
    suffix = "pm";
  } else if (h == 12) {
    suffix = "pm";
  } else if (h == 0) {
    h = 12;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, " %2d:%02d:%02d %s ", h, t.minute, t.second, suffix);
  return buf;
}

void ClockLine::refreshClock() {
  const LocalTime t = clock_.now();
  std::string stamp = twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
  if (stamp == lastClockTime_) return;
  // The clock runs while a field shows its cursor; it must not move or hide it.
  VideoMemory& video = screen_.video();
  const int row = video.cursorRow(), col = video.cursorCol();
  const bool visible = video.cursorVisible();
  screen_.writeText(CLOCK_ROW, DATE_COLUMN, clockDateText(t), roles_.panel);
  screen_.writeText(CLOCK_ROW, TIME_COLUMN, clockTimeText(t), roles_.panel);
  screen_.placeCursor(row, col, visible);
  lastClockTime_ = stamp;
}

}  // namespace vqx
