#pragma once
// VRNQDEXC.CLR in DOS's current directory: one line, either three 4-character right-aligned
// decimal fields (menu attribute, data colour, outline colour) or "MONO". Errors on the file
// are never reported: a missing or unreadable file leaves the defaults.

#include <optional>
#include <string>
#include <string_view>

#include "config/color_set.h"

namespace vqx {

class DosServices;

constexpr std::string_view COLOR_FILE_NAME = "VRNQDEXC.CLR";

enum class ColorFileForm { Colors, Mono };

struct ColorFileLine {
  bool mono = false;
  uint8_t menuAttr = 0;
  uint8_t dataColor = 0;
  uint8_t outlineColor = 0;
};

// Parses the first line of the file. A line whose values lie outside 0-255 (menu attribute)
// or 1-15 (colours) is a hand-edited file the program cannot show: nothing.
std::optional<ColorFileLine> parseColorLine(std::string_view line);
std::string colorLineOf(const ColorSet& colors, ColorFileForm form);

// Decides colour or monochrome mode from the equipment word and reads the file on a colour
// adapter. Returns the colour set to start with.
ColorSet loadColors(DosServices& dos, uint16_t equipmentWord);
// Writes the file anew with its one line; a failure is ignored, and leaves the old file whole.
void writeColorFile(DosServices& dos, const ColorSet& colors, ColorFileForm form);

}  // namespace vqx
