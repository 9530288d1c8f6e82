#pragma once
// How a PC text attribute looks on a terminal of a given colour depth. The attribute byte is
// background (bits 4-6) x 16 + foreground (bits 0-3); bit 7 is the blink bit, which this host
// never honours (a blinking screen helps nobody). The result names terminal colour numbers, so
// the presenter only has to hand them to curses.

#include <array>
#include <cstdint>

namespace vqx {

enum class ColourDepth {
  Monochrome,  // no colours: attributes as a monochrome adapter shows them
  Eight,       // ANSI 0-7; the light colours 8-15 are the dark ones in bold
  Sixteen,     // ANSI 0-15
  Full256,     // xterm's 256-colour palette: the entries nearest the PC's own RGB values
  Direct,      // colour numbers are 0xRRGGBB (terminfo's RGB flag): the PC's RGB exactly
};

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

struct CellLook {
  int fg = 7;  // terminal colour numbers; unused in Monochrome
  int bg = 0;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool hidden = false;  // draw a blank: the adapter shows nothing there
  bool operator==(const CellLook&) const = default;
};

namespace pccolour {

// The sixteen PC text colours in PC order (brown is AA5500, not dark yellow).
const std::array<Rgb, 16>& palette();
// The RGB of one of xterm's 256 palette entries as xterm defines them by default.
Rgb xtermRgb(int index);
// The RGB a terminal colour number stands for: a palette entry up to 255, above that a
// direct colour 0xRRGGBB.
Rgb terminalRgb(int colour);
// The xterm palette entry nearest to a PC colour. Only the colour cube and grey ramp
// (16-255) are candidates: entries 0-15 are whatever the user's theme makes of them.
int nearestXterm(int pcColour);
// The ANSI colour number of a PC colour (ANSI orders red before blue).
int ansi(int pcColour);

CellLook look(uint8_t attr, ColourDepth depth);

}  // namespace pccolour
}  // namespace vqx
