// DOS text by line: the two readers' rules, and line ends that fall between two reads.

#include "platform/dos/text_lines.h"

#include <gtest/gtest.h>

namespace vqx {
namespace {

using Lines = std::vector<std::string>;

std::span<const uint8_t> bytesOf(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// The lines as a reader sees them that gets the text in reads of `step` bytes.
Lines splitInReads(std::string_view text, LineRules rules, std::size_t step) {
  LineSplitter splitter(rules);
  Lines lines;
  for (std::size_t at = 0; at < text.size() && !splitter.ended(); at += step) {
    std::span<const uint8_t> rest = bytesOf(text.substr(at, step));
    while (std::optional<std::string> line = splitter.next(rest)) lines.push_back(*line);
    EXPECT_TRUE(rest.empty()) << "a read left unread: " << text;
  }
  if (std::optional<std::string> last = splitter.finish()) lines.push_back(*last);
  return lines;
}

TEST(TextLines, PiecesAndEndMarkFollowTheReadersRules) {
  const std::string piece(255, 'x');
  struct Case {
    std::string text;
    LineRules rules;
    Lines want;
  };
  const Case cases[] = {
      {"a\r\nb\rc\nd", DOS_TEXT_INPUT, {"a", "b", "c", "d"}},
      {"a\n\r\r\n", DOS_TEXT_INPUT, {"a", "", ""}},
      // A line end right after a full piece ends that piece; without one the line goes on.
      {piece + "\r\nnext", DOS_TEXT_INPUT, {piece, "next"}},
      {piece + "\nnext", DOS_TEXT_INPUT, {piece, "next"}},
      {piece + "yz\r\n", DOS_TEXT_INPUT, {piece, "yz"}},
      {piece + piece, DOS_TEXT_INPUT, {piece, piece}},
      // Text input passes a Ctrl+Z on as a character; batch text ends there.
      {"a\x1a"
       "b\r\n",
       DOS_TEXT_INPUT,
       {"a\x1a"
        "b"}},
      {"a\x1a"
       "b\r\n",
       BATCH_TEXT,
       {"a"}},
      {"a\r\n\x1a\r\nb", BATCH_TEXT, {"a"}},
      {piece + "yz\r\n", BATCH_TEXT, {piece + "yz"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(splitLines(c.text, c.rules), c.want) << c.text;
    for (std::size_t step : {1u, 2u, 3u, 7u})
      EXPECT_EQ(splitInReads(c.text, c.rules, step), c.want) << c.text << " in reads of " << step;
  }
}

TEST(TextLines, OneLineIsTakenAtATimeAndTheRestIsLeft) {
  LineSplitter splitter(DOS_TEXT_INPUT);
  std::span<const uint8_t> rest = bytesOf("one\r\ntwo\n");
  EXPECT_EQ(splitter.next(rest), "one");
  EXPECT_EQ(rest.size(), 4u);
  // A CR whose LF comes in the next read is one line end, not two.
  LineSplitter across(BATCH_TEXT);
  std::span<const uint8_t> first = bytesOf("one\r");
  std::span<const uint8_t> second = bytesOf("\ntwo");
  EXPECT_EQ(across.next(first), "one");
  EXPECT_EQ(across.next(second), std::nullopt);
  EXPECT_EQ(across.finish(), "two");
}

}  // namespace
}  // namespace vqx
