#pragma once
// DOS name rules written down once more, independently of the program's own code, so the
// fuzz targets can hold its names against them.

#include <string>
#include <string_view>

namespace vqx::fuzz {

constexpr std::string_view DOS_NAME_CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&'()-@^_`{}~";

inline std::string upperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

inline bool allNameChars(std::string_view text) {
  return text.find_first_not_of(DOS_NAME_CHARS) == std::string_view::npos;
}

inline bool isDirectoryEntry(std::string_view text) { return text == "." || text == ".."; }

struct NameParts {
  std::string_view name;
  std::string_view ext;
  bool hasDot = false;
};

// Split at the first dot.
inline NameParts partsOf(std::string_view text) {
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return {text, {}, false};
  return {text.substr(0, dot), text.substr(dot + 1), true};
}

// 1-8 name characters with an optional extension of 1-3; device names included.
inline bool isEightDotThree(std::string_view name) {
  const NameParts parts = partsOf(name);
  return !parts.name.empty() && parts.name.size() <= 8 && allNameChars(parts.name) &&
         (!parts.hasDot ||
          (!parts.ext.empty() && parts.ext.size() <= 3 && allNameChars(parts.ext)));
}

// A name as a directory listing shows it.
inline bool isShownName(std::string_view name) {
  return isDirectoryEntry(name) || isEightDotThree(name);
}

}  // namespace vqx::fuzz
