#include "platform/video/colour_pairs.h"

#include <gtest/gtest.h>

#include "platform/video/pc_colours.h"

namespace vqx {
namespace {

TEST(ColourPairs, AllocatedOnFirstUseAndKept) {
  ColourPairs pairs(10);
  auto a = pairs.pairFor(12, 4);
  EXPECT_EQ(a.pair, 1);
  EXPECT_TRUE(a.fresh);
  auto b = pairs.pairFor(11, 4);
  EXPECT_EQ(b.pair, 2);
  EXPECT_TRUE(b.fresh);
  auto again = pairs.pairFor(12, 4);
  EXPECT_EQ(again.pair, 1);
  EXPECT_FALSE(again.fresh);
}

// The Linux console: 64 pairs, 63 of them ours, and eight colours each way.
TEST(ColourPairs, ExhaustedPairsBorrowTheNearestWithoutRedefining) {
  ColourPairs pairs(63);
  for (int fg = 0; fg < 8; ++fg)
    for (int bg = 0; bg < 8; ++bg) {
      if (fg == 7 && bg == 7) continue;
      ASSERT_TRUE(pairs.pairFor(fg, bg).fresh) << fg << " on " << bg;
    }
  auto borrowed = pairs.pairFor(7, 7);
  EXPECT_FALSE(borrowed.fresh);
  // Grey on grey borrows a pair with a grey background, not one that shows black behind.
  EXPECT_EQ(pairs.pairFor(7, 7).pair, borrowed.pair);
  bool greyBackground = false;
  for (int fg = 0; fg < 7; ++fg) greyBackground |= pairs.pairFor(fg, 7).pair == borrowed.pair;
  EXPECT_TRUE(greyBackground) << "borrowed pair " << borrowed.pair;
}

// Direct colours are 24-bit numbers: distinct ones never share a pair, and a borrowed pair
// is the one nearest in RGB.
TEST(ColourPairs, DirectColoursKeepTheirOwnPairs) {
  ColourPairs pairs(3);
  EXPECT_EQ(pairs.pairFor(0xFFFF55, 0x0000AA).pair, 1);
  EXPECT_EQ(pairs.pairFor(0xFFFF55, 0x0001AA).pair, 2);
  EXPECT_EQ(pairs.pairFor(0x5555FF, 0x000000).pair, 3);
  EXPECT_EQ(pairs.pairFor(0xFFFF55, 0x0000AA).pair, 1);
  auto borrowed = pairs.pairFor(0x55FFFF, 0x000000);
  EXPECT_FALSE(borrowed.fresh);
  EXPECT_EQ(borrowed.pair, 3);
}

TEST(ColourPairs, NoPairsMeansDefaultPair) {
  ColourPairs pairs(0);
  auto p = pairs.pairFor(3, 1);
  EXPECT_EQ(p.pair, 0);
  EXPECT_FALSE(p.fresh);
}

}  // namespace
}  // namespace vqx
