#pragma once
// The two panels, the current-directory line and the totals row, painted from the model,
// and the navigation keys of the main screen.

#include <string>
#include <string_view>

#include "browser/browser.h"
#include "browser/resume.h"

namespace vqx {

enum class FileLineMode { NameOnly, Full, ClearAndFull };

// The main-screen body (rows 4-21) as the frame shows it without any data; painting the
// panels starts from it. Supplied by the main screen.
struct MainFrame {
  virtual ~MainFrame() = default;
  virtual void paintBody() = 0;
};

// What the current-directory line shows of a mask: whole leading components are dropped
// until it fits the 58 columns before the frame.
std::string currentDirectoryText(std::string_view mask);

// Repaints rows 4-21, the current directory, both panels and the totals; empties the box
// stack and clears messagePending. Returns PollKeys.
Resume repaintPanels(Browser& b, MainFrame& frame);
void refreshTotals(Browser& b);
void refreshFreeSpace(Browser& b);
void paintDirLine(Browser& b, int pos, int windowLine, bool highlighted);
void paintFileLine(Browser& b, int pos, int windowLine, bool highlighted, FileLineMode mode);
// Writes shownDirCount on the totals row.
void paintDirCount(Browser& b);

void moveUp(Browser& b);
void moveDown(Browser& b);
void pageUp(Browser& b);
void pageDown(Browser& b);
void toDirectoryPanel(Browser& b);
void toFilePanel(Browser& b);
// F1 and F2: at a root, the root message (messagePending) and PollKeys; otherwise the read
// of the new directory: RepaintPanels, or RestartDriveSelection when it was cancelled.
Resume openParent(Browser& b);
Resume openRoot(Browser& b);
// F4: sort, then RepaintPanels.
Resume sortAndRepaint(Browser& b);

}  // namespace vqx
