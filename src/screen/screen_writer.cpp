/*
 * Copies cells between video memory and blocks, and writes texts and runs of one character
 * straight into video memory. Screen positions count from 1 while offsets inside a block count
 * from 0, so the loops add a zero-based r and c to top and left.
 */
#include "screen/screen_writer.h"

namespace vqx {

void ScreenWriter::putBlock(int top, int left, const ScreenBlock& block) {
  for (int r = 0; r < block.height; ++r)
    for (int c = 0; c < block.width; ++c) {
      Cell& cell = video_.at(top + r, left + c);
      cell.ch = static_cast<uint8_t>(block.chars[r * block.width + c]);
      cell.attr = static_cast<uint8_t>(block.attrs[r * block.width + c]);
    }
}

ScreenBlock ScreenWriter::saveBlock(int top, int left, int height, int width) const {
  // The block gets its full size here, since the loop assigns by index and does not append.
  ScreenBlock block(height, width, '\0', 0);
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      const Cell& cell = video_.at(top + r, left + c);
      block.chars[r * width + c] = static_cast<char>(cell.ch);
      block.attrs[r * width + c] = static_cast<char>(cell.attr);
    }
  return block;
}

void ScreenWriter::writeText(int row, int col, std::string_view text, uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    Cell& cell = video_.at(row, col + static_cast<int>(i));
    cell.ch = static_cast<uint8_t>(text[i]);
    cell.attr = attr;
  }
  // The cursor moves even for an empty text, which leaves it at (row, col).
  video_.setCursor(row, col + static_cast<int>(text.size()));
  video_.showCursor(false);
}

void ScreenWriter::fill(int row, int col, int count, uint8_t ch, uint8_t attr) {
  for (int i = 0; i < count; ++i) video_.at(row, col + i) = Cell{ch, attr};
}

void ScreenWriter::clearScreen(uint8_t attr) {
  // Rows run from 1 to ROWS inclusive, matching the screen's counting.
  for (int r = 1; r <= VideoMemory::ROWS; ++r) fill(r, 1, VideoMemory::COLS, ' ', attr);
  video_.setCursor(1, 1);
  video_.showCursor(false);
}

void ScreenWriter::placeCursor(int row, int col, bool visible) {
  video_.setCursor(row, col);
  video_.showCursor(visible);
}

}  // namespace vqx
