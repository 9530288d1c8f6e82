/*
 * Turns numbers into text of a bounded width, trying the exact digits first and then ever larger
 * units of 1024.
 */
#include "screen/number_format.h"

namespace vqx {

namespace {

std::string withCommas(uint64_t value) {
  std::string digits = std::to_string(value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where a multiple of three digits is left: 1234567 gets one at i = 1 and at i =
    // 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string rightAligned(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text;
  std::string out(width - text.size(), ' ');
  return out.append(text);
}

}  // namespace

std::string formatNumber(uint64_t value, std::string_view layout) {
  const std::size_t width = layout.size();
  std::string plain = withCommas(value);
  if (plain.size() <= width) return rightAligned(plain, width);
  static constexpr char SUFFIXES[] = {'K', 'M', 'G', 'T'};
  uint64_t unit = 1;
  for (char suffix : SUFFIXES) {
    unit *= 1024;
    // Half a unit is added to round to the nearest: 1234567 is too wide for "###,###" and becomes
    // "1,206 K".
    std::string scaled = withCommas((value + unit / 2) / unit) + " " + suffix;
    if (scaled.size() <= width) return rightAligned(scaled, width);
  }
  // Too wide even in units of T: asterisks fill the layout.
  return std::string(width, '*');
}

std::string formatCount(uint64_t value) {
  std::string out(1, ' ');
  return out.append(std::to_string(value)).append(1, ' ');
}

std::string formatCount(uint64_t value, std::size_t room) {
  if (std::to_string(value).size() <= room) return formatCount(value);
  const std::string scaled = formatNumber(value, std::string(room, '#'));
  std::string out(1, ' ');
  // The padding is dropped again: 12345 with room 4 gives "12 K" between the blanks.
  return out.append(scaled, scaled.find_first_not_of(' ')).append(1, ' ');
}

}  // namespace vqx
