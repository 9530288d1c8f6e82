#pragma once
// A rectangle of screen cells: character codes and attribute bytes, row after row. Templates,
// attribute maps and saved screen regions are all ScreenBlocks.

#include <cstdint>
#include <string>

namespace vqx {

struct ScreenBlock {
  int height = 0;
  int width = 0;
  std::string chars;
  std::string attrs;

  ScreenBlock() = default;
  ScreenBlock(int h, int w, char ch = ' ', uint8_t attr = 0x07)
      : height(h), width(w), chars(h * w, ch), attrs(h * w, static_cast<char>(attr)) {}

  char& charAt(int r, int c) { return chars[r * width + c]; }  // counted from 0
  char& attrAt(int r, int c) { return attrs[r * width + c]; }
  // Write text (CP437) into rectangle row r from column c, counted from 0.
  void put(int r, int c, const std::string& text);
  void fillAttr(int r, int c, int len, uint8_t attr);
  // The same rectangle with another attribute map.
  ScreenBlock withAttrs(const std::string& map) const;
  // One row of this block as a block of its own.
  ScreenBlock row(int r) const;
};

}  // namespace vqx
