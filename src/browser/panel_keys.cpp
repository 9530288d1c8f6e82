// The navigation keys of the main screen. A refused key only sounds its tone. Moving the
// highlight repaints at most two lines; scrolling by one line moves the other ten lines'
// cells and paints only the line that came into view.

#include <algorithm>

#include "browser/directory_reader.h"
#include "browser/panel_lines.h"
#include "browser/panels.h"

namespace vqx {

namespace {

constexpr MessageBox ROOT_BOX({11, 12, 4, 33}, Beep::Full,
                              {12, 13, " YOU ARE AT THE ROOT DIRECTORY "},
                              {13, 13, "   PRESS ANY KEY TO CONTINUE"});

constexpr int DIR_COL = 2;
constexpr int DIR_WIDTH = 14;
constexpr int FILE_COL = 19;
constexpr int FILE_WIDTH = 61;  // columns 19-79: name, size, date, time, attribute

// Moves ten window lines of a panel by one row: down (a line enters at the top) or up.
void scrollWindow(Browser& b, int col, int width, bool down) {
  ScreenBlock lines = b.ui.screen.saveBlock(windowRow(down ? 1 : 2), col, WINDOW_LINES - 1, width);
  b.ui.screen.putBlock(windowRow(down ? 2 : 1), col, lines);
}

bool inFiles(const Browser& b) { return b.panel.activePanel == Panel::Files; }

// Moves the highlight one line up (step -1) or down (+1) in the active panel, scrolling
// when it would leave the window.
void moveBy(Browser& b, int step) {
  PanelState& p = b.panel;
  const bool files = inFiles(b);
  const int pos = files ? b.highlightedFile() : b.highlightedDir();
  const int count = files ? b.model.fileCount : b.model.dirCount;
  if (step < 0 ? pos == 1 : pos == count) {
    b.ui.beep(Beep::Full);
    return;
  }
  if (files)
    paintFileLine(b, pos, p.cursorLine, false, FileLineMode::NameOnly);
  else
    paintDirLine(b, pos, p.cursorLine, false);

  p.cursorLine += step;
  const bool scrolled = p.cursorLine < 1 || p.cursorLine > WINDOW_LINES;
  if (scrolled) {
    scrollWindow(b, files ? FILE_COL : DIR_COL, files ? FILE_WIDTH : DIR_WIDTH, step < 0);
    (files ? p.fileTop : p.dirTop) += step;
    p.cursorLine = std::clamp(p.cursorLine, 1, WINDOW_LINES);
  }
  // The moved block leaves a copy of its neighbour on the exposed line: that line is
  // painted from the bars outwards.
  if (files)
    paintFileLine(b, b.highlightedFile(), p.cursorLine, true,
                  scrolled ? FileLineMode::ClearAndFull : FileLineMode::NameOnly);
  else
    paintDirLine(b, b.highlightedDir(), p.cursorLine, true);
}

void showPage(Browser& b, int top, int count) {
  const bool files = inFiles(b);
  for (int n = 1; n <= WINDOW_LINES; ++n) {
    const int pos = top + n - 1;
    if (pos > count)
      files ? blankFileLine(b, n) : blankDirLine(b, n);
    else if (files)
      paintFileLine(b, pos, n, n == 1, FileLineMode::Full);
    else
      paintDirLine(b, pos, n, n == 1);
  }
  b.panel.cursorLine = 1;
}

// F1 and F2 alike: there is nothing above a root.
Resume climb(Browser& b, bool toRoot) {
  if (DirectoryModel::isRootMask(b.model.searchMask)) {
    b.ui.show(ROOT_BOX);
    b.messagePending = true;
    return Resume::PollKeys;
  }
  b.model.searchMask = toRoot ? b.model.rootMask() : b.model.parentMask();
  if (readDirectory(b, b.model.searchMask, ReadMode::Browse) == ReadResult::Cancelled)
    return Resume::RestartDriveSelection;
  return Resume::RepaintPanels;
}

}  // namespace

void moveUp(Browser& b) { moveBy(b, -1); }
void moveDown(Browser& b) { moveBy(b, +1); }

void pageUp(Browser& b) {
  int& top = inFiles(b) ? b.panel.fileTop : b.panel.dirTop;
  if (top == 1) {
    b.ui.beep(Beep::Half);
    return;
  }
  top = std::max(1, top - PAGE_STEP);
  showPage(b, top, inFiles(b) ? b.model.fileCount : b.model.dirCount);
}

void pageDown(Browser& b) {
  int& top = inFiles(b) ? b.panel.fileTop : b.panel.dirTop;
  const int count = inFiles(b) ? b.model.fileCount : b.model.dirCount;
  if (top + PAGE_STEP > count) {
    b.ui.beep(Beep::Half);
    return;
  }
  top += PAGE_STEP;
  showPage(b, top, count);
}

void toDirectoryPanel(Browser& b) {
  PanelState& p = b.panel;
  if (!inFiles(b)) {
    b.ui.beep(Beep::Half);
    return;
  }
  paintFileLine(b, b.highlightedFile(), p.cursorLine, false, FileLineMode::NameOnly);
  if (b.highlightedDir() > b.model.dirCount) p.cursorLine = b.model.dirCount - p.dirTop + 1;
  paintDirLine(b, b.highlightedDir(), p.cursorLine, true);
  p.activePanel = Panel::Directories;
}

void toFilePanel(Browser& b) {
  PanelState& p = b.panel;
  if (inFiles(b) || b.model.fileCount == 0) {
    b.ui.beep(Beep::Half);
    return;
  }
  paintDirLine(b, b.highlightedDir(), p.cursorLine, false);
  if (b.highlightedFile() > b.model.fileCount) p.cursorLine = b.model.fileCount - p.fileTop + 1;
  paintFileLine(b, b.highlightedFile(), p.cursorLine, true, FileLineMode::NameOnly);
  p.activePanel = Panel::Files;
}

Resume openParent(Browser& b) { return climb(b, false); }
Resume openRoot(Browser& b) { return climb(b, true); }

Resume sortAndRepaint(Browser& b) {
  b.model.sortLists();
  return Resume::RepaintPanels;
}

}  // namespace vqx
