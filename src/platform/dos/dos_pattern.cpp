/*
 * Turns a typed pattern into an upper-case, blank-padded string of 8+3 characters and compares it
 * position by position with a name padded the same way, so a match needs no backtracking.
 */
#include "platform/dos/dos_pattern.h"

#include "platform/dos/dos_name.h"

namespace vqx {

namespace {

constexpr std::size_t NAME_LEN = 8;
constexpr std::size_t EXT_LEN = 3;

std::string patternField(std::string_view text, std::size_t width) {
  std::string field(width, ' ');
  for (std::size_t i = 0; i < text.size() && i < width; ++i) {
    if (text[i] == '*') {
      field.replace(i, width - i, width - i, '?');
      break;
    }
    field[i] = text[i];
  }
  return field;
}

}  // namespace

DosPattern::DosPattern(std::string_view pattern) {
  const std::string upper = asciiUpper(pattern);
  const std::size_t end = upper.find_last_not_of(' ');
  const std::string_view text =
      std::string_view(upper).substr(0, end == std::string::npos ? 0 : end + 1);
  // Split at its first dot, ".." would become a blank name with "." as extension and never match
  // the directory's own entry.
  if (text == "." || text == "..") {
    fields_ = toFcbFields(text);
    return;
  }
  const std::size_t dot = text.find('.');
  fields_ = patternField(text.substr(0, dot), NAME_LEN) +
            patternField(dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1),
                         EXT_LEN);
}

bool DosPattern::matches(std::string_view dosName) const {
  const std::string name = toFcbFields(dosName);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    // A '?' also accepts a padding blank, so "A?" matches "A".
    if (fields_[i] != '?' && fields_[i] != name[i]) return false;
  }
  return true;
}

}  // namespace vqx
