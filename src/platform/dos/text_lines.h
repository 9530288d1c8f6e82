#pragma once
// DOS text by line, for every reader of it: the kernel's text input, the batch runner and
// Run's copy of a batch file. A line ends at CR LF, a lone CR or a lone LF, and an LF right
// after a CR belongs to that CR even when the two arrive in different reads. The readers
// differ only in the two rules below; writers end every line with CR LF.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vqx {

inline constexpr std::string_view DOS_LINE_END = "\r\n";

struct LineRules {
  // The longest piece a line is handed over in; 0 keeps lines whole however long.
  std::size_t longestPiece = 0;
  // Whether a Ctrl+Z ends the text, as DOS editors left one after the last line.
  bool endMark = false;
};

// DOS text input hands a long line over in pieces of 255 characters; a line end right
// after a full piece is that piece's end, not an empty line.
inline constexpr LineRules DOS_TEXT_INPUT{255, false};
// A command line is never cut in two, and nothing after the end mark is a command.
inline constexpr LineRules BATCH_TEXT{0, true};

class LineSplitter {
 public:
  explicit LineSplitter(LineRules rules) : rules_(rules) {}

  // The next line completed within bytes, without its end; bytes moves past what was taken.
  // Nothing when bytes ran out first: what they held stays for the next call or finish().
  std::optional<std::string> next(std::span<const uint8_t>& bytes);
  // The input is over: its last line, if that had no end.
  std::optional<std::string> finish();
  // The end mark was seen: the rest of the input is not text.
  bool ended() const { return ended_; }

 private:
  LineRules rules_;
  std::string line_;
  bool afterCr_ = false;
  bool ended_ = false;
};

// All the lines of a text held whole.
std::vector<std::string> splitLines(std::string_view text, LineRules rules);

}  // namespace vqx
