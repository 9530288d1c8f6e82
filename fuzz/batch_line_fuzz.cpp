// Batch text: splitting a file into lines loses and invents no byte but the line ends (and
// whatever follows a Ctrl+Z), never splits a line, and every line parses into a command the
// runner can act on: a command word that is there, a drive that is a letter, arguments from
// which the quotes are gone.

#include <string>

#include "fuzz_check.h"
#include "platform/shell/batch_line.h"

namespace {

using vqx::fuzz::require;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

void checkLine(const std::string& line) {
  const vqx::BatchLine parsed = vqx::parseBatchLine(line);
  const vqx::BatchLine again = vqx::parseBatchLine(line);
  require(parsed.verb == again.verb && parsed.shown == again.shown && parsed.args == again.args,
          "a line parses the same every time");
  require(parsed.shown.size() <= line.size(), "the shown line is part of the line");
  switch (parsed.verb) {
    case vqx::BatchVerb::Command:
      require(!parsed.word.empty(), "a command has its word");
      for (const std::string& arg : parsed.args)
        require(arg.find('"') == std::string::npos, "quotes are removed from arguments");
      break;
    case vqx::BatchVerb::ChangeDrive:
      require(parsed.word.size() == 1 && parsed.word[0] >= 'A' && parsed.word[0] <= 'Z',
              "a drive change names one letter A-Z");
      break;
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text = vqx::fuzz::asText(data, size);
  const std::vector<std::string> lines = vqx::splitBatchLines(text);

  std::string kept;
  std::size_t lineEnds = 0;
  for (char c : text.substr(0, text.find('\x1a'))) {
    if (isLineEnd(c))
      ++lineEnds;
    else
      kept += c;
  }
  std::string joined;
  for (const std::string& line : lines) {
    for (char c : line)
      require(!isLineEnd(c) && c != '\x1a', "a line holds no line end and no Ctrl+Z");
    joined += line;
    checkLine(line);
  }
  require(joined == kept, "the lines hold every byte but the line ends, in order");
  require(lines.size() <= lineEnds + 1, "no line is split without a line end");
  return 0;
}
