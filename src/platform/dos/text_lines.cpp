/*
 * Cuts bytes that arrive in chunks into lines. The caller repeats next() on one span, which it
 * shortens, until it returns nothing; an unfinished line then waits in line_ for the next chunk,
 * and finish() hands over what is left. splitLines() runs that sequence over a single text.
 */
#include "platform/dos/text_lines.h"

#include <utility>

namespace vqx {

namespace {
constexpr uint8_t CR = 13;
constexpr uint8_t LF = 10;
constexpr uint8_t CTRL_Z = 26;
}  // namespace

std::optional<std::string> LineSplitter::next(std::span<const uint8_t>& bytes) {
  std::size_t used = 0;
  const auto complete = [&] {
    bytes = bytes.subspan(used);
    return std::exchange(line_, std::string());
  };
  if (bytes.empty()) return std::nullopt;
  // The flag is cleared whatever the byte is, so just an LF that opens the chunk after a CR is
  // skipped: "A\r" then "\nB" gives "A", with B starting the next line.
  if (std::exchange(afterCr_, false) && bytes.front() == LF) ++used;
  while (!ended_ && used < bytes.size()) {
    const uint8_t c = bytes[used];
    if (rules_.endMark && c == CTRL_Z) {
      ended_ = true;
      break;
    }
    if (c == CR || c == LF) {
      ++used;
      if (c == CR && used < bytes.size() && bytes[used] == LF) ++used;
      afterCr_ = c == CR && used == bytes.size();
      return complete();
    }
    // A full piece ends before the next character, which starts the next piece.
    if (rules_.longestPiece != 0 && line_.size() == rules_.longestPiece) return complete();
    line_.push_back(static_cast<char>(c));
    ++used;
  }
  // Once the mark is seen, this chunk and later ones are emptied unread; text before the mark
  // stays in line_ for finish().
  bytes = ended_ ? bytes.subspan(bytes.size()) : bytes.subspan(used);
  return std::nullopt;
}

std::optional<std::string> LineSplitter::finish() {
  afterCr_ = false;
  if (line_.empty()) return std::nullopt;
  return std::exchange(line_, std::string());
}

std::vector<std::string> splitLines(std::string_view text, LineRules rules) {
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  LineSplitter splitter(rules);
  std::vector<std::string> lines;
  while (std::optional<std::string> line = splitter.next(bytes)) lines.push_back(std::move(*line));
  if (std::optional<std::string> last = splitter.finish()) lines.push_back(std::move(*last));
  return lines;
}

}  // namespace vqx
