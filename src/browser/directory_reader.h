#pragma once
// Reading a directory into the model: one pass of find first / find next under the reading
// box, the disk prompt on a find error, the overflow message after a Browse read.

#include <cstdint>
#include <string_view>

#include "browser/browser.h"

namespace vqx {

// Only these exact bytes make a directory for the lists and the reports: the directory bit
// with read-only and hidden alone. The DOS layer never gives a directory its archive bit.
bool isDirectoryByte(uint8_t attribute);
// A subdirectory as the lists and the tree walks take it: not "." or "..".
inline bool isListedSubdirectory(const DosDirEntry& entry) {
  return isDirectoryByte(entry.attribute) && entry.name.front() != '.';
}

ReadResult readDirectory(Browser& b, std::string_view mask, ReadMode mode);
// freeBytes and driveBytes of the drive of searchMask.
void updateFreeSpace(Browser& b);

}  // namespace vqx
