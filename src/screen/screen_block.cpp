/*
 * Reads and writes cells held in two flat strings, both indexed by r * width + c, so callers keep
 * positions inside the rectangle.
 */
#include "screen/screen_block.h"

namespace vqx {

void ScreenBlock::put(int r, int c, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) charAt(r, c + static_cast<int>(i)) = text[i];
}

void ScreenBlock::fillAttr(int r, int c, int len, uint8_t attr) {
  for (int i = 0; i < len; ++i) attrAt(r, c + i) = static_cast<char>(attr);
}

ScreenBlock ScreenBlock::withAttrs(const std::string& map) const {
  ScreenBlock b = *this;
  // The map needs height * width bytes, because attrAt indexes it like the old one.
  b.attrs = map;
  return b;
}

ScreenBlock ScreenBlock::row(int r) const {
  ScreenBlock b;
  b.height = 1;
  b.width = width;
  b.chars = chars.substr(r * width, width);
  b.attrs = attrs.substr(r * width, width);
  return b;
}

}  // namespace vqx
