#pragma once
// Code page 437: the glyph of every code and the way back from Unicode. Screen texts in the
// program are CP437 bytes; tests and the terminal speak UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vqx::cp437 {

// The Unicode code point of the standard glyph of a CP437 code (0 shows as a blank).
char32_t glyph(uint8_t code);
// The CP437 code whose glyph is c, if there is one (ASCII maps to itself).
std::optional<uint8_t> fromUnicode(char32_t c);
// UTF-8 text to CP437 bytes; characters without a CP437 glyph become '?'.
std::string fromUtf8(std::string_view utf8);
// CP437 bytes to UTF-8 glyphs.
std::string toUtf8(std::string_view bytes);
void appendUtf8(std::string& out, char32_t c);

}  // namespace vqx::cp437

namespace vqx {
// Program texts are written in the source as UTF-8 with their box and arrow glyphs:
// "Press ◄─┘"_cp is the CP437 byte string.
inline std::string operator""_cp(const char* s, std::size_t n) {
  return cp437::fromUtf8(std::string_view(s, n));
}
}  // namespace vqx
