/*
 * Checks the text screen layer against a virtual screen: saving and restoring blocks, stacking
 * boxes, waiting for keys and fitting numbers into fixed widths. Several screen tests fill the
 * video memory with a varied pattern, copy it, open boxes over it and compare cells after closing,
 * so a region that was not put back shows up. Box arguments run top row, left column, height,
 * width. Screen coordinates start at 1, while the copied cell array starts at 0. Key tests script
 * their input before the call, because running out of keys ends the call instead of hanging it.
 */
#include <gtest/gtest.h>

#include "screen/box_scope.h"
#include "screen/number_format.h"
#include "support/screen_rig.h"

namespace vqx {
namespace {

// The sum r + c runs from 2 to 105, so it fits the attribute byte, and neighbours in a row or
// column differ in both letter and colour.
void fillScreen(VideoMemory& video) {
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      video.at(r, c) = Cell{static_cast<uint8_t>('A' + (r + c) % 26), static_cast<uint8_t>(r + c)};
}

TEST(ScreenWriter, SaveThenPutLeavesTheScreenUnchanged) {
  test::RunRig rig;
  fillScreen(rig.video);
  const auto before = rig.video.cells();
  rig.screen.putBlock(5, 7, rig.screen.saveBlock(5, 7, 10, 30));
  EXPECT_EQ(rig.video.cells(), before);
}

// Just the low three bits of the background reach the attribute, as bit 7 would mean blinking:
// {14, 9} gives (9 & 7) * 16 + 14 = 30.
TEST(ScreenWriter, BackgroundOfEightOrMoreNeverBlinks) {
  EXPECT_EQ((ColorPair{14, 9}.attr()), 30);
  EXPECT_EQ((ColorPair{0, 15}.attr()), 0x70);
  EXPECT_EQ((ColorPair{15, 7}.attr()), 0x7F);
}

TEST(MessageBoxStack, BoxIsDrawnAndClosingRestores) {
  test::RunRig rig;
  fillScreen(rig.video);
  const auto before = rig.video.cells();
  rig.boxes.open(11, 25, 3, 34, 0x1E);
  std::string top = "╔";
  for (int i = 0; i < 32; ++i) top += "═";
  EXPECT_EQ(rig.text(11, 25, 34), top + "╗");
  EXPECT_EQ(rig.text(12, 25, 3), "║  ");
  EXPECT_EQ(rig.text(13, 25, 1), "╚");
  EXPECT_EQ(rig.attr(12, 30), 0x1E);
  rig.boxes.close();
  EXPECT_EQ(rig.video.cells(), before);
  EXPECT_EQ(rig.boxes.depth(), 0);
}

// The PlainRows bounds are exclusive: {11, 16} greys rows 12 to 15. Column 31 is the left border,
// which keeps the box colour beside plain rows too.
TEST(MessageBoxStack, PlainRowsArePaintedLightGreyOnBlack) {
  test::RunRig rig;
  rig.boxes.open(7, 31, 14, 21, 0x1E, PlainRows{11, 16});
  for (int row = 8; row <= 19; ++row) {
    const bool plain = row >= 12 && row <= 15;
    EXPECT_EQ(rig.attr(row, 40), plain ? 0x07 : 0x1E) << "row " << row;
    EXPECT_EQ(rig.attr(row, 31), 0x1E) << "row " << row;
  }
}

TEST(MessageBoxStack, EleventhBoxForgetsTheOldestRegion) {
  test::RunRig rig;
  fillScreen(rig.video);
  const auto before = rig.video.cells();
  // Box i covers rows 2 + i to 6 + i and columns 2 + i to 21 + i, so each overlaps the one before.
  // The eleventh open exceeds the ten regions kept.
  for (int i = 0; i < 11; ++i) rig.boxes.open(2 + i, 2 + i, 5, 20, 0x1E);
  EXPECT_EQ(rig.boxes.depth(), 10);
  rig.boxes.closeAll();
  EXPECT_EQ(rig.boxes.depth(), 0);
  // The first box stays: the region saved under it was the one dropped.
  EXPECT_EQ(rig.text(2, 2, 1), "╔");
  EXPECT_EQ(rig.text(6, 2, 1), "╚");
  // Everything the later boxes covered outside the first one is back.
  EXPECT_EQ(rig.video.at(15, 21), before[14 * 80 + 20]);
  // The second box's top right corner, one column past the first box's right edge at 21.
  EXPECT_EQ(rig.video.at(3, 22), before[2 * 80 + 21]);
}

// A scope closes what was opened inside it and leaves the boxes it found, so an inner
// operation cannot take its caller's box away.
TEST(BoxScope, ClosesOnlyTheBoxesOpenedInsideIt) {
  test::RunRig rig;
  fillScreen(rig.video);
  rig.boxes.open(3, 3, 5, 20, 0x1E);
  const auto underOuter = rig.video.cells();
  {
    BoxScope outer(rig.boxes);
    rig.boxes.open(6, 10, 5, 30, 0x1E);
    {
      BoxScope inner(rig.boxes);
      rig.boxes.open(9, 20, 5, 30, 0x1E);
      rig.boxes.open(12, 30, 5, 30, 0x1E);
      rig.boxes.close();  // closed by hand: the scope closes only what is still open
    }
    EXPECT_EQ(rig.boxes.depth(), 2);
    EXPECT_EQ(rig.text(6, 10, 1), "╔");
  }
  EXPECT_EQ(rig.boxes.depth(), 1);
  EXPECT_EQ(rig.video.cells(), underOuter);
  {
    // Entered at depth 1 and left at depth 0, so the scope has to accept a stack lower than the
    // one it found.
    BoxScope emptied(rig.boxes);
    rig.boxes.forget();  // the frame is repainted: nothing is left to close
  }
  EXPECT_EQ(rig.boxes.depth(), 0);
}

TEST(Ui, TellWaitsForAnyKeyAndBeepsAsTold) {
  test::RunRig rig;
  rig.keys.press(Key::ch('x'));
  constexpr MessageBox box({11, 8, 3, 54}, Beep::Half, {12, 9, " HELLO ◄─┘ "});
  Key got{};
  ASSERT_TRUE(test::RunRig::runs([&] { got = rig.ui.tell(box); }));
  EXPECT_EQ(got.code, 'x');
  ASSERT_EQ(rig.speaker.tones.size(), 1u);
  EXPECT_EQ(rig.speaker.tones[0], (Tone{600, 0.5}));
  EXPECT_EQ(rig.boxes.depth(), 0);
}

TEST(Ui, YesNoQuestionIgnoresEveryOtherKey) {
  test::RunRig rig;
  // Five deliveries show that the first four keys were read and discarded. Starting yes at true
  // means the false must come from the answer.
  rig.keys.press({keys::ESC, keys::ENTER, Key::ch('q'), keys::F1, Key::ch('n')});
  constexpr MessageBox box({11, 25, 3, 34}, Beep::None, {12, 26, "  SURE (Y/N)?  "});
  bool yes = true;
  ASSERT_TRUE(test::RunRig::runs([&] { yes = rig.ui.askYesNo(box); }));
  EXPECT_FALSE(yes);
  EXPECT_EQ(rig.keys.delivered(), 5);
  // Unlike tell, the question leaves its box open, so closing it is up to the caller.
  EXPECT_EQ(rig.boxes.depth(), 1);
}

TEST(NumberFormat, LayoutsAndUnitsForWideNumbers) {
  struct Case {
    uint64_t value;
    const char* layout;
    const char* want;
  } cases[] = {
      {0, "###", "  0"},
      {300, "###", "300"},
      {1234, "#,###", "1,234"},
      {70000, "#,###", " 68 K"},
      {4294967295, "#,###", "  4 G"},
      {1234567, "##,###,###", " 1,234,567"},
      {99999999, "##,###,###", "99,999,999"},
      {1310720000, "###,###,###", "1,280,000 K"},
      {80000000000ULL, "###,###,###", "   76,294 M"},
      {123456789012ULL, "##,###,###", " 117,738 M"},
      {5000, "###", "5 K"},
  };
  // A number too wide for its layout is divided by 1024, rounded to nearest, until it fits with
  // its unit: 70000 needs six characters as 70,000, so five hold 68 K.
  for (const auto& c : cases) {
    EXPECT_EQ(formatNumber(c.value, c.layout), c.want) << c.value << " in " << c.layout;
  }
  // The layout's length sets the room; the result has commas although this layout has none.
  EXPECT_EQ(formatNumber(1310720000, "#############"), "1,310,720,000");
  EXPECT_EQ(formatCount(4), " 4 ");
}

// A count inside a message keeps to the room its box leaves, 32-bit counts included.
TEST(NumberFormat, CountsInMessagesFitTheirRoom) {
  struct Case {
    uint64_t value;
    const char* want;
  } cases[] = {
      {0, " 0 "},
      {9999999, " 9999999 "},
      {10000000, " 9,766 K "},
      {4294967295ULL, " 4,096 M "},
  };
  // The room of 7 excludes the surrounding blanks. Plain digits carry no commas, so 9999999 just
  // fits, while 10000000 becomes 9765.6 K, rounded to 9,766 K.
  for (const auto& c : cases) EXPECT_EQ(formatCount(c.value, 7), c.want) << c.value;
}

}  // namespace
}  // namespace vqx
