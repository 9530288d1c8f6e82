/*
 * Checks how a PC text attribute byte becomes a terminal look at different colour depths. The
 * palette is tested from two sides: xtermRgb is pinned to known entries, and nearestXterm is then
 * judged by the RGB of the entry it picks. The attribute tests feed look from tables, one row per
 * attribute and depth.
 */
#include "platform/video/pc_colours.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace vqx {
namespace {

std::string hex(Rgb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.red, c.green, c.blue);
  return buf;
}

TEST(PcColours, Full256PicksTheNearestFixedPaletteEntry) {
  // The nearest entries of xterm's colour cube and grey ramp; brown stays brown (AF5F00).
  const char* want[16] = {"000000", "0000AF", "00AF00", "00AFAF", "AF0000", "AF00AF",
                          "AF5F00", "A8A8A8", "585858", "5F5FFF", "5FFF5F", "5FFFFF",
                          "FF5F5F", "FF5FFF", "FFFF5F", "FFFFFF"};
  for (int c = 0; c < 16; ++c) {
    int index = pccolour::nearestXterm(c);
    // Terminals let users redefine entries 0 to 15, so only those from 16 up have an RGB to rely
    // on.
    EXPECT_GE(index, 16) << "PC colour " << c;
    EXPECT_EQ(hex(pccolour::xtermRgb(index)), want[c]) << "PC colour " << c;
  }
}

TEST(PcColours, XtermPaletteFormula) {
  EXPECT_EQ(hex(pccolour::xtermRgb(16)), "000000");
  // The cube starts at 16 and counts 36 per red step, 6 per green and 1 per blue: 63 is 16 + 36 +
  // 6 + 5.
  EXPECT_EQ(hex(pccolour::xtermRgb(63)), "5F5FFF");
  EXPECT_EQ(hex(pccolour::xtermRgb(231)), "FFFFFF");
  EXPECT_EQ(hex(pccolour::xtermRgb(232)), "080808");
  EXPECT_EQ(hex(pccolour::xtermRgb(255)), "EEEEEE");
}

TEST(PcColours, AttributeToLookPerDepth) {
  struct Case {
    uint8_t attr;
    ColourDepth depth;
    CellLook want;
  };
  // The low four bits are the foreground, the next three the background. 4Ch is 12 on 4, and
  // swapping the red and blue bits gives ANSI 9 on 1.
  const Case cases[] = {
      // Light blue on blue, the frame: ANSI puts blue at 4.
      {0x19, ColourDepth::Sixteen, {12, 4}},
      {0x19, ColourDepth::Eight, {4, 4, true}},
      {0x1E, ColourDepth::Eight, {3, 4, true}},  // yellow is bold brown
      {0x06, ColourDepth::Sixteen, {3, 0}},
      {0x4C, ColourDepth::Sixteen, {9, 1}},
      // The blink bit never shows: 9Eh looks like 1Eh.
      {0x9E, ColourDepth::Sixteen, {11, 4}},
      {0xF0, ColourDepth::Eight, {0, 7}},
      {0x19, ColourDepth::Full256, {63, 19}},
      {0x6E, ColourDepth::Full256, {227, 130}},
      // Direct colour numbers are the PC's RGB itself; brown stays AA5500.
      {0x6E, ColourDepth::Direct, {0xFFFF55, 0xAA5500}},
      {0x17, ColourDepth::Direct, {0xAAAAAA, 0x0000AA}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pccolour::look(c.attr, c.depth), c.want)
        << "attr " << int(c.attr) << " depth " << int(c.depth);
}

TEST(PcColours, MonochromeAdapterLooks) {
  struct Case {
    uint8_t attr;
    bool bold, underline, reverse, hidden;
  };
  // 09h is the underline of 01h plus the intensity bit, shown as bold.
  const Case cases[] = {
      {0x07, false, false, false, false}, {0x0F, true, false, false, false},
      {0x70, false, false, true, false},  {0x01, false, true, false, false},
      {0x09, true, true, false, false},   {0x00, false, false, false, true},
      {0x08, false, false, false, true},  {0xF0, false, false, true, false},
      {0x87, false, false, false, false},
  };
  for (const Case& c : cases) {
    CellLook l = pccolour::look(c.attr, ColourDepth::Monochrome);
    EXPECT_EQ((std::array{l.bold, l.underline, l.reverse, l.hidden}),
              (std::array{c.bold, c.underline, c.reverse, c.hidden}))
        << "attr " << std::hex << int(c.attr);
  }
}

}  // namespace
}  // namespace vqx
