#pragma once
// Texts of the program's screen that the end-to-end tests wait for, and the keys they send
// as a terminal sends them.

#include <string>

namespace vqx::e2e {

inline const std::string TOP_ROW = [] {
  std::string s = "╔";
  for (int i = 0; i < 78; ++i) s += "═";
  return s + "╗";
}();
inline constexpr const char* TITLE = "B R A M L E K - V O R N I Q U A D E X";
inline constexpr const char* DRIVE_MENU = " Select Disk Drive ";
inline constexpr const char* QUIT_QUESTION = "  SURE YOU WISH TO QUIT (Y/N)?  ";

inline constexpr const char* UP = "\x1b[A";
inline constexpr const char* DOWN = "\x1b[B";
inline constexpr const char* RIGHT = "\x1b[C";
inline constexpr const char* ENTER = "\r";

}  // namespace vqx::e2e
