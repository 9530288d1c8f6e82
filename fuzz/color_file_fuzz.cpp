// The colour file's line. Any line is taken or refused; what is taken lies in range, and
// writing it and reading that back gives the same choice. Every choice in range, written,
// reads back as itself.
// Input: the line; its first three bytes also pick a choice to write.

#include <algorithm>
#include <string>

#include "config/color_file.h"
#include "fuzz_check.h"

namespace {

using vqx::ColorFileForm;
using vqx::ColorFileLine;
using vqx::fuzz::require;

// The number a right-aligned 4-character field holds: the digits after its leading blanks,
// 0 when there are none.
int fieldNumber(std::string_view line, std::size_t index) {
  std::string_view field = line.substr(std::min(line.size(), index * 4), 4);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  int number = 0;
  for (std::size_t i = 0; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
    number = number * 10 + (field[i] - '0');
  return number;
}

bool sameChoice(const ColorFileLine& a, const ColorFileLine& b) {
  if (a.mono || b.mono) return a.mono == b.mono;
  return a.menuAttr == b.menuAttr && a.dataColor == b.dataColor && a.outlineColor == b.outlineColor;
}

// Writes a choice as the program does and reads the line back.
void requireRoundTrip(const ColorFileLine& choice) {
  vqx::ColorSet colors;
  colors.menuAttr = choice.menuAttr;
  colors.dataColor = choice.dataColor;
  colors.outlineColor = choice.outlineColor;
  const std::string line =
      vqx::colorLineOf(colors, choice.mono ? ColorFileForm::Mono : ColorFileForm::Colors);
  require(line.find_first_of("\r\n") == std::string::npos, "the file holds one line");
  const std::optional<ColorFileLine> back = vqx::parseColorLine(line);
  require(back && sameChoice(*back, choice), "a written choice reads back as itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view line = vqx::fuzz::asText(data, size);
  if (const std::optional<ColorFileLine> parsed = vqx::parseColorLine(line)) {
    require(parsed->mono == line.starts_with("MONO"), "MONO is a line of its own kind");
    if (!parsed->mono) {
      require(parsed->menuAttr == fieldNumber(line, 0) &&
                  parsed->dataColor == fieldNumber(line, 1) &&
                  parsed->outlineColor == fieldNumber(line, 2),
              "the values read are the numbers in the fields");
      require(parsed->dataColor >= 1 && parsed->dataColor <= 15 && parsed->outlineColor >= 1 &&
                  parsed->outlineColor <= 15,
              "the colours read lie in 1-15");
    }
    requireRoundTrip(*parsed);
  }
  if (size >= 3) {
    requireRoundTrip({false, data[0], static_cast<uint8_t>(1 + data[1] % 15),
                      static_cast<uint8_t>(1 + data[2] % 15)});
  }
  return 0;
}
