/*
 * Builds the 25 by 80 frame of the main screen once, as a block of CP437 characters, and paints
 * chosen bands of its rows. The colours are worked out separately at each paint from the current
 * roles, so a change of roles shows at the next paint while the cached characters stay as they
 * are. Rows and columns are counted from 1 here; only the offsets into the strings count from 0.
 */
#include "app/main_screen.h"

#include "platform/video/cp437.h"

namespace vqx {

namespace {

constexpr int ROWS = 25;
constexpr int COLS = 80;

struct Mark {
  int col;
  const char* glyphs;  // UTF-8, placed from col on
};

ScreenBlock buildTemplate() {
  ScreenBlock t(ROWS, COLS);
  // Takes screen positions counted from 1 and shifts them to the block's count from 0.
  auto put = [&t](int row, int col, const char* utf8) {
    t.put(row - 1, col - 1, cp437::fromUtf8(utf8));
  };
  auto line = [&](int row, const char* left, const char* fill, const char* right) {
    put(row, 1, left);
    for (int c = 2; c <= 79; ++c) put(row, c, fill);
    put(row, 80, right);
  };
  line(1, "╔", "═", "╗");
  put(2, 1, "║");
  put(2, 80, "║");
  put(2, 22, "B R A M L E K - V O R N I Q U A D E X");
  line(3, "╠", "═", "╣");
  put(4, 1, "║");
  put(4, 80, "║");
  put(4, 3, "Current Directory:");

  // Later puts overwrite earlier ones, so the plain rule must come first and its junctions after
  // it.
  line(5, "╠", "═", "╣");
  put(5, 16, "╗");
  put(5, 17, " ");
  put(5, 18, "╔");
  for (int c : {33, 45, 56, 70}) put(5, c, "╤");

  auto panelRow = [&](int row) {
    for (int c : {1, 16, 18, 80}) put(row, c, "║");
    for (int c : {33, 45, 56, 70}) put(row, c, "│");
  };
  panelRow(6);
  put(6, 3, "Directories");
  put(6, 21, "File Names");
  put(6, 38, "Size");
  put(6, 49, "Date");
  put(6, 61, "Time");
  put(6, 72, "Attrib");

  // Columns 33, 56 and 70 cross the rule above the totals only upwards; column 45 goes on.
  auto ruleRow = [&](int row, const char* cross) {
    for (int c = 2; c <= 15; ++c) put(row, c, "─");
    for (int c = 19; c <= 79; ++c) put(row, c, "─");
    put(row, 1, "╟");
    put(row, 16, "╢");
    put(row, 18, "╟");
    put(row, 80, "╢");
    for (int c : {33, 56, 70}) put(row, c, cross);
    put(row, 45, "┼");
  };
  ruleRow(PANEL_FIRST_ROW - 1, "┼");
  for (int row = PANEL_FIRST_ROW; row <= PANEL_LAST_ROW; ++row) panelRow(row);
  ruleRow(PANEL_LAST_ROW + 1, "┴");

  for (int c : {1, 16, 18, 80}) put(20, c, "║");
  put(20, 45, "│");
  put(20, 3, "Total -");
  put(20, 20, "Total -");
  put(20, 47, "Bytes Available On");

  line(21, "╠", "═", "╣");
  put(21, 16, "╩");
  put(21, 18, "╩");
  put(21, 45, "╧");

  for (int row = 22; row <= 24; ++row) {
    put(row, 1, "║");
    put(row, 80, "║");
  }
  put(22, 8, "Highlight Directory Or File To Process using ↑↓ Keys And Press ◄─┘");
  put(23, 10, "Switch Highlighter Between Directories And Files Using ← → Keys");
  put(24, 3, "Press F1 = Prev Direct, F2 = Root Direct, F3 = Restart, F4 = Sort, Esc = End");
  line(25, "╚", "═", "╝");
  return t;
}

// A run of cells in one row, with both end columns included.
struct DataSpan {
  int row;
  int from;
  int to;
};

// The cells inside the frame that take the data colour.
constexpr DataSpan DATA_SPANS[] = {
    {4, 2, 79},  {6, 2, 15},   {6, 19, 32},  {6, 34, 44}, {6, 46, 55}, {6, 57, 69}, {6, 71, 79},
    {20, 2, 15}, {20, 19, 44}, {20, 46, 79}, {22, 2, 79}, {23, 2, 79}, {24, 2, 79},
};

}  // namespace

const ScreenBlock& mainScreenTemplate() {
  // Built at the first call and shared by later ones; it holds no colours, so it need not be
  // rebuilt when they change.
  static const ScreenBlock t = buildTemplate();
  return t;
}

std::string mainScreenMap(const ColorRoles& roles) {
  if (!roles.colorMode) return std::string(ROWS * COLS, static_cast<char>(0x07));
  std::string map(ROWS * COLS, static_cast<char>(roles.outline));
  // The span {4, 2, 79} fills offsets 241 to 318, leaving the frame cells 240 and 319 in the
  // outline colour.
  for (const DataSpan& s : DATA_SPANS)
    for (int c = s.from; c <= s.to; ++c)
      map[(s.row - 1) * COLS + (c - 1)] = static_cast<char>(roles.data);
  return map;
}

void MainScreen::paintRows(int first, int last) {
  const ScreenBlock& t = mainScreenTemplate();
  const std::string map = mainScreenMap(ui_.roles);
  ScreenBlock rows;
  rows.height = last - first + 1;
  rows.width = COLS;
  // Characters and attributes are cut with the same offset and length to stay paired: rows 4-21
  // start at 240 and take 18 * 80 = 1440 cells.
  rows.chars = t.chars.substr((first - 1) * COLS, rows.height * COLS);
  rows.attrs = map.substr((first - 1) * COLS, rows.height * COLS);
  ui_.screen.putBlock(first, 1, rows);
}

void MainScreen::paintAll() {
  paintRows(1, 3);
  paintRows(4, 21);
  paintRows(22, 25);
}

void MainScreen::paintBody() { paintRows(4, 21); }

}  // namespace vqx
