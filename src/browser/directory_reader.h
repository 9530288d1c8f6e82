#pragma once
// Reading a directory into the model: one pass of find first / find next under the reading
// box, the disk prompt on a find error, the overflow message after a Browse read.

#include <string_view>

#include "browser/browser.h"
#include "dos/attribute_bytes.h"

namespace vqx {

// A subdirectory as the lists and the tree walks take it: not "." or "..".
inline bool isListedSubdirectory(const DosDirEntry& entry) {
  return attrbyte::isListedDirectory(entry.attribute) && entry.name.front() != '.';
}

ReadResult readDirectory(Browser& b, std::string_view mask, ReadMode mode);
// freeBytes and driveBytes of the drive of searchMask.
void updateFreeSpace(Browser& b);

}  // namespace vqx
