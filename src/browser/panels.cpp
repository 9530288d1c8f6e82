/*
 * Paints the current-directory line, both panels and the totals row from the lists and counts in
 * b.model. repaintPanels redraws everything and starts again at the first page, while the refresh
 * functions rewrite figures on the totals row alone. Both of those call updateFreeSpace before
 * painting, since paintFreeSpace only prints what the model holds.
 */
#include "browser/panels.h"

#include "browser/directory_reader.h"
#include "browser/panel_lines.h"
#include "screen/number_format.h"

namespace vqx {

namespace {

constexpr int TOTALS_ROW = 20;
constexpr int FREE_SPACE_COL = 69;
// The current-directory line ends before the frame at column 80.
constexpr std::size_t DIRECTORY_LINE_WIDTH = 58;

void paintFreeSpace(Browser& b) {
  b.ui.screen.writeText(TOTALS_ROW, FREE_SPACE_COL, formatNumber(b.model.freeBytes, "###,###,###"),
                        b.ui.roles.panel);
}

}  // namespace

std::string currentDirectoryText(std::string_view mask) {
  // Drop leading path components, a whole one at a time, until the rest fits.
  while (mask.size() > DIRECTORY_LINE_WIDTH) {
    // The search starts at 1 to pass over the backslash that the previous cut left in front:
    // "C:\ONE\TWO" loses "C:" first, then "\ONE".
    std::size_t cut = mask.find('\\', 1);
    // A single component too long for the line has no further backslash, so its last 58 characters
    // are shown.
    if (cut == std::string_view::npos)
      return std::string(mask.substr(mask.size() - DIRECTORY_LINE_WIDTH));
    mask.remove_prefix(cut);
  }
  return std::string(mask);
}

Resume repaintPanels(Browser& b, MainFrame& frame) {
  b.ui.boxes.forget();
  frame.paintBody();
  b.messagePending = false;
  b.ui.screen.writeText(4, 22, currentDirectoryText(b.model.searchMask), b.ui.roles.panel);

  const DirectoryModel& m = b.model;
  b.panel = PanelState{};
  if (m.fileCount == 0) b.ui.screen.writeText(8, 21, "-NO FILES-", b.ui.roles.panel);
  // Runs to the longer list or the window's end; paintBody has just drawn the bars, so Full is
  // enough.
  for (int n = 1; n <= WINDOW_LINES && (n <= m.dirCount || n <= m.fileCount); ++n) {
    if (n <= m.dirCount) paintDirLine(b, n, n, n == 1);
    if (n <= m.fileCount) paintFileLine(b, n, n, false, FileLineMode::Full);
  }
  refreshTotals(b);
  return Resume::PollKeys;
}

void refreshTotals(Browser& b) {
  updateFreeSpace(b);
  const DirectoryModel& m = b.model;
  const ColorPair colors = b.ui.roles.panel;
  paintDirCount(b);
  b.ui.screen.writeText(TOTALS_ROW, 29, formatNumber(m.shownFileCount, "###"), colors);
  b.ui.screen.writeText(TOTALS_ROW, 35, formatNumber(m.totalBytes, "##,###,###"), colors);
  b.ui.screen.writeText(TOTALS_ROW, 66, std::string{m.driveLetter(), ':'}, colors);
  paintFreeSpace(b);
}

void refreshFreeSpace(Browser& b) {
  updateFreeSpace(b);
  paintFreeSpace(b);
}

void paintDirCount(Browser& b) {
  b.ui.screen.writeText(TOTALS_ROW, 12, formatNumber(b.model.shownDirCount, "###"),
                        b.ui.roles.panel);
}

}  // namespace vqx
