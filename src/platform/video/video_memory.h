#pragma once
// Text video memory as the program sees it: 25 x 80 cells of a CP437 code and an attribute
// byte, plus the BIOS facts the program reads at start (video mode, equipment word) and the
// hardware text cursor. The program writes only here; a presenter shows it on a terminal.

#include <array>
#include <cstdint>
#include <string>

namespace vqx {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class VideoMemory {
 public:
  static constexpr int ROWS = 25;
  static constexpr int COLS = 80;

  // Mode 3 is the colour text mode, 7 the monochrome adapter's.
  explicit VideoMemory(bool monochrome = false);

  uint8_t videoMode() const { return monochrome_ ? 7 : 3; }
  // BIOS equipment word at 0040:0010; bits 4-5 both set mean an 80-column monochrome adapter.
  uint16_t equipmentWord() const { return monochrome_ ? 0x0030 : 0x0020; }
  bool monochrome() const { return monochrome_; }

  // Rows and columns count from 1, as everywhere in the program.
  Cell& at(int row, int col) { return cells_[index(row, col)]; }
  const Cell& at(int row, int col) const { return cells_[index(row, col)]; }
  const std::array<Cell, ROWS * COLS>& cells() const { return cells_; }

  void setCursor(int row, int col) {
    cursorRow_ = row;
    cursorCol_ = col;
  }
  void showCursor(bool visible) { cursorVisible_ = visible; }
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  bool cursorVisible() const { return cursorVisible_; }

  // Text of len cells from (row, col) as UTF-8 with the CP437 glyphs; for tests and dumps.
  std::string text(int row, int col, int len) const;
  std::string rowText(int row) const { return text(row, 1, COLS); }
  // Attribute bytes of len cells from (row, col), one char each.
  std::string attrs(int row, int col, int len) const;

 private:
  static int index(int row, int col) { return (row - 1) * COLS + (col - 1); }

  bool monochrome_;
  std::array<Cell, ROWS * COLS> cells_{};
  int cursorRow_ = 1;
  int cursorCol_ = 1;
  bool cursorVisible_ = false;
};

}  // namespace vqx
