/*
 * Reads the saved colour choice at the start and writes it back after a new one. loadColors begins
 * with the defaults of ColorSet and changes them only when the file opens, its first line reads
 * and parseColorLine accepts it. colorLineOf produces the same fixed columns that the parser cuts
 * apart, so the two must change together.
 */
#include "config/color_file.h"

#include <cstdio>

#include "dos/created_file.h"
#include "dos/dos_services.h"

namespace vqx {

namespace {

constexpr uint16_t MONO_ADAPTER_BITS = 0x0030;

// The numeric value of a fixed-width field: leading blanks skipped, digits up to the first
// other character; a field without digits gives 0.
int fieldValue(std::string_view line, std::size_t from, std::size_t width) {
  // A line that ends early gives 0 here, where substr would throw once from lies past the end.
  if (from >= line.size()) return 0;
  std::string_view field = line.substr(from, width);
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  int value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    value = value * 10 + (field[i] - '0');
    if (value > 9999) break;
  }
  return value;
}

}  // namespace

std::optional<ColorFileLine> parseColorLine(std::string_view line) {
  // Only the first four characters count. Otherwise a blank menu field passes as 0, while a blank
  // colour field is refused.
  if (line.substr(0, 4) == "MONO") return ColorFileLine{true};
  const int menu = fieldValue(line, 0, 4);
  const int data = fieldValue(line, 4, 4);
  const int outline = fieldValue(line, 8, 4);
  if (menu > 255 || data < 1 || data > 15 || outline < 1 || outline > 15) return std::nullopt;
  return ColorFileLine{false, static_cast<uint8_t>(menu), static_cast<uint8_t>(data),
                       static_cast<uint8_t>(outline)};
}

// Values 30, 14 and 9 become "  30  14   9", twelve characters.
std::string colorLineOf(const ColorSet& colors, ColorFileForm form) {
  if (form == ColorFileForm::Mono) return "MONO";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%4d%4d%4d", colors.menuAttr, colors.dataColor,
                colors.outlineColor);
  return buf;
}

ColorSet loadColors(DosServices& dos, uint16_t equipmentWord) {
  ColorSet colors;
  // Both bits must be set for a monochrome adapter; one alone still means colour.
  if ((equipmentWord & MONO_ADAPTER_BITS) == MONO_ADAPTER_BITS) {
    colors.colorMode = false;
    return colors;
  }
  const DosReply<uint16_t> opened = dos.openHandle(COLOR_FILE_NAME, OpenMode::Read);
  if (!opened.ok()) return colors;
  std::string line;
  const DosReply<bool> read = dos.readLine(opened.value, line);
  // Closed before the result is tested, so a failed read does not leave the handle open.
  dos.closeHandle(opened.value);
  if (!read.ok() || !read.value) return colors;
  if (auto parsed = parseColorLine(line)) {
    if (parsed->mono) {
      // colorMode stays true here; the flag only asks for the switch.
      colors.monoRequested = true;
    } else {
      colors.menuAttr = parsed->menuAttr;
      colors.dataColor = parsed->dataColor;
      colors.outlineColor = parsed->outlineColor;
    }
  }
  return colors;
}

void writeColorFile(DosServices& dos, const ColorSet& colors, ColorFileForm form) {
  const std::string line = colorLineOf(colors, form);
  const std::string_view lines[] = {line};
  replaceWithLines(dos, COLOR_FILE_NAME, lines);
}

}  // namespace vqx
