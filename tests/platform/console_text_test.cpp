// Batch text on the terminal: glyphs, never raw control bytes.

#include "platform/shell/console_text.h"

#include <gtest/gtest.h>

namespace vqx {
namespace {

TEST(ConsoleText, EveryByteAsItsGlyph) {
  struct Case {
    std::string_view cp437;
    bool utf8;
    std::string_view want;
  };
  const Case cases[] = {
      {"plain ASCII ~", true, "plain ASCII ~"},
      {"a\tb", true, "a\tb"},
      {"\x1b[31mred", true, "\xe2\x86\x90[31mred"},  // Esc shows as its arrow glyph
      {"\xc9\xcd\xbb", true, "╔═╗"},
      {std::string_view("\x00\x07\x0d\x7f", 4), true, " •♪⌂"},
      {"\x1b[31m", false, "<[31m"},
      {"\xc9\xcd\xbb\xb3\x82", false, "+++|e"},
      {std::string_view("\x00\x0a", 2), false, " #"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(consoleText(c.cp437, c.utf8), c.want) << c.cp437 << (c.utf8 ? " utf8" : " ascii");
}

}  // namespace
}  // namespace vqx
