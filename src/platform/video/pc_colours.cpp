/*
 * Turns an attribute byte into terminal colour numbers and style flags. look splits the byte into
 * foreground and background and takes one branch per colour depth: flags alone, reordered ANSI
 * numbers, a palette search or packed RGB. The palette search measures squared RGB distance
 * against entries computed by xtermRgb, which terminalRgb also uses for numbers below 256.
 */
#include "platform/video/pc_colours.h"

namespace vqx::pccolour {
namespace {

constexpr std::array<Rgb, 16> PC_PALETTE = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// xterm's defaults for the first sixteen entries, for completeness of xtermRgb.
constexpr std::array<Rgb, 16> XTERM_SYSTEM = {{
    {0x00, 0x00, 0x00},
    {0xCD, 0x00, 0x00},
    {0x00, 0xCD, 0x00},
    {0xCD, 0xCD, 0x00},
    {0x00, 0x00, 0xEE},
    {0xCD, 0x00, 0xCD},
    {0x00, 0xCD, 0xCD},
    {0xE5, 0xE5, 0xE5},
    {0x7F, 0x7F, 0x7F},
    {0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00},
    {0x5C, 0x5C, 0xFF},
    {0xFF, 0x00, 0xFF},
    {0x00, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

constexpr std::array<uint8_t, 6> CUBE_LEVELS = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};
constexpr std::array<int, 8> PC_TO_ANSI = {0, 4, 2, 6, 1, 5, 3, 7};

int distance(Rgb a, Rgb b) {
  int dr = a.red - b.red;
  int dg = a.green - b.green;
  int db = a.blue - b.blue;
  return dr * dr + dg * dg + db * db;
}

// A monochrome adapter knows four looks: underline (foreground 1), reverse (background 7),
// nothing (black on black) and normal; the intensity bit adds bold to any visible one.
CellLook monochromeLook(uint8_t attr) {
  int fg = attr & 0x07;
  int bg = (attr >> 4) & 0x07;
  CellLook look;
  // Tested before the foreground, so 0x70 comes out reversed and not hidden.
  if (bg == 7) {
    look.reverse = true;
  } else if (fg == 0) {
    look.hidden = true;
    // Returns before the intensity bit is read: 0x08 stays hidden and never turns bold.
    return look;
  } else if (fg == 1) {
    look.underline = true;
  }
  look.bold = (attr & 0x08) != 0;
  return look;
}

}  // namespace

const std::array<Rgb, 16>& palette() { return PC_PALETTE; }

Rgb xtermRgb(int index) {
  if (index < 16) return XTERM_SYSTEM[index];
  if (index < 232) {
    // The cube index is a base-6 number, red first: 130 gives 114, digits 3, 1, 0, hence AF5F00.
    int i = index - 16;
    return {CUBE_LEVELS[i / 36], CUBE_LEVELS[(i / 6) % 6], CUBE_LEVELS[i % 6]};
  }
  // The ramp runs from 8 at 232 to 238 at 255, so the sum fits a byte.
  auto grey = static_cast<uint8_t>(8 + 10 * (index - 232));
  return {grey, grey, grey};
}

Rgb terminalRgb(int colour) {
  if (colour < 256) return xtermRgb(colour);
  return {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
          static_cast<uint8_t>(colour)};
}

// pcColour must be 0 to 15, as it indexes the palette unchecked. The strict comparison keeps the
// lowest index on a tie. Brown AA5500 lands on 130 (AF5F00), at distance 25 + 100 + 0 = 125.
int nearestXterm(int pcColour) {
  Rgb want = PC_PALETTE[pcColour];
  int best = 16;
  for (int index = 17; index < 256; ++index)
    if (distance(xtermRgb(index), want) < distance(xtermRgb(best), want)) best = index;
  return best;
}

// The low three bits are reordered and the intensity bit is kept: 1 becomes 4, and 9 becomes 12.
int ansi(int pcColour) { return PC_TO_ANSI[pcColour & 7] + (pcColour & 8); }

CellLook look(uint8_t attr, ColourDepth depth) {
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x07;
  switch (depth) {
    case ColourDepth::Monochrome:
      return monochromeLook(attr);
    case ColourDepth::Eight:
      // Attribute 0x1E gives foreground 3 in bold on background 4.
      return {ansi(fg & 7), ansi(bg), (fg & 8) != 0};
    case ColourDepth::Sixteen:
      return {ansi(fg), ansi(bg)};
    case ColourDepth::Full256: {
      // Built on the first call at this depth, so later cells cost two lookups instead of two
      // palette searches.
      static const auto nearest = [] {
        std::array<int, 16> table{};
        for (int c = 0; c < 16; ++c) table[c] = nearestXterm(c);
        return table;
      }();
      return {nearest[fg], nearest[bg]};
    }
    case ColourDepth::Direct: {
      auto direct = [](int pc) {
        Rgb c = PC_PALETTE[pc];
        return c.red << 16 | c.green << 8 | c.blue;
      };
      return {direct(fg), direct(bg)};
    }
  }
  return {};
}

}  // namespace vqx::pccolour
