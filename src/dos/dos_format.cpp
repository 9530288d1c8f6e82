// The DOS date and time texts shown throughout the program.

#include <cstdio>
#include <string>

#include "dos/dos_services.h"

namespace vqx {

namespace {

std::string twoColumns(unsigned value) {
  char text[4];
  std::snprintf(text, sizeof text, "%2u", value % 100);
  return text;
}

// Every blank from position `from` to `to` (0-based, exclusive) becomes "0".
void zeroBlanks(std::string& text, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to && i < text.size(); ++i) {
    if (text[i] == ' ') text[i] = '0';
  }
}

}  // namespace

std::string formatDate(uint16_t date) {
  const unsigned year = 1980u + (date >> 9);
  std::string text =
      twoColumns((date >> 5) & 0x0F) + "/" + twoColumns(date & 0x1F) + "/" + twoColumns(year);
  zeroBlanks(text, 1, text.size());
  return text;
}

std::string formatTime(uint16_t time) {
  unsigned hour = time >> 11;
  const char* suffix = " AM";
  if (hour >= 12) {
    suffix = " PM";
    hour -= 12;
  }
  if (hour == 0) hour = 12;
  std::string text =
      twoColumns(hour) + ":" + twoColumns((time >> 5) & 0x3F) + ":" + twoColumns((time & 0x1F) * 2);
  zeroBlanks(text, 1, 8);
  return text + suffix;
}

}  // namespace vqx
