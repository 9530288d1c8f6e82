#pragma once
// Reading a directory into the model: one pass of find first / find next under the reading
// box, the disk prompt on a find error, the overflow message after a Browse read.

#include <string_view>

#include "browser/browser.h"

namespace vqx {

ReadResult readDirectory(Browser& b, std::string_view mask, ReadMode mode);
// freeBytes and driveBytes of the drive of searchMask.
void updateFreeSpace(Browser& b);

}  // namespace vqx
