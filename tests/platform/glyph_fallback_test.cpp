/*
 * Checks the table that stands in for PC screen codes on a terminal without their glyphs. One test
 * sweeps all 256 codes for a legal result, and the other pins chosen codes to the exact letter or
 * character they must give.
 */
#include "platform/video/glyph_fallback.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vqx {
namespace {

TEST(GlyphFallback, EveryCodeIsLineDrawingOrPrintableAscii) {
  // The letters by which terminals name line-drawing characters in their alternate character set.
  constexpr std::string_view ACS_LETTERS = "lkmjqxtuvwn0ahfg~`,+.-yz{}";
  // An int counter, because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int code = 0; code < 256; ++code) {
    FallbackGlyph g = fallbackGlyph(static_cast<uint8_t>(code));
    if (g.lineDrawing)
      EXPECT_NE(ACS_LETTERS.find(g.ch), std::string_view::npos) << "code " << code;
    else
      EXPECT_TRUE(g.ch >= 32 && g.ch < 127) << "code " << code;
  }
}

TEST(GlyphFallback, BoxesKeepTheirShape) {
  struct Case {
    uint8_t code;
    FallbackGlyph want;
  };
  // Double and single lines share a letter: 201 and 218 are both the upper left corner 'l'.
  const Case cases[] = {
      {201, {true, 'l'}},  {187, {true, 'k'}},  {200, {true, 'm'}},  {188, {true, 'j'}},
      {205, {true, 'q'}},  {186, {true, 'x'}},  {218, {true, 'l'}},  {217, {true, 'j'}},
      {196, {true, 'q'}},  {179, {true, 'x'}},  {199, {true, 't'}},  {182, {true, 'u'}},
      {209, {true, 'w'}},  {207, {true, 'v'}},  {206, {true, 'n'}},  {219, {true, '0'}},
      {176, {true, 'h'}},  {24, {true, '-'}},   {25, {true, '.'}},   {17, {false, '<'}},
      {16, {false, '>'}},  {0, {false, ' '}},   {'A', {false, 'A'}}, {130, {false, 'e'}},
      {154, {false, 'U'}}, {225, {false, 'B'}}, {255, {false, ' '}}, {127, {false, '^'}},
  };
  for (const Case& c : cases) EXPECT_EQ(fallbackGlyph(c.code), c.want) << "code " << int(c.code);
}

}  // namespace
}  // namespace vqx
