#pragma once
// Window-line helpers shared by the painters and the navigation keys.

#include "browser/browser.h"

namespace vqx {

// The screen row of a window line (1..11).
int windowRow(int windowLine);
// An empty window line of either panel, for a page that ends before the window does.
void blankDirLine(Browser& b, int windowLine);
void blankFileLine(Browser& b, int windowLine);

}  // namespace vqx
