#pragma once
// CP437 glyphs for a terminal whose locale is not UTF-8: the box-drawing and a few symbol
// codes go to the terminal's line-drawing set (named by their VT100 letters, as curses'
// ACS_ names do: 'q' is the horizontal line), every other code to an ASCII look-alike.
// Double lines have no line-drawing form and are drawn single.

#include <cstdint>

namespace vqx {

struct FallbackGlyph {
  bool lineDrawing = false;
  char ch = ' ';  // the VT100 line-drawing letter, or a printable ASCII character
  bool operator==(const FallbackGlyph&) const = default;
};

FallbackGlyph fallbackGlyph(uint8_t code);
// The printable ASCII character that looks most like a code's glyph, for plain text output.
char asciiLookAlike(uint8_t code);

}  // namespace vqx
