#pragma once
// The snapshot a find first takes and the walk through it. A walk may cover a million
// entries, so each is held packed, its name in a fixed field.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/dos/dos_kernel.h"

namespace vqx {

struct SearchEntry {
  // Directory order: birth time, then inode, then name.
  int64_t bornNs = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  uint16_t date = 0;
  uint16_t time = 0;
  uint8_t attr = 0;
  bool listed = false;  // false: not a file or directory, or left out by the attribute mask
  char name[12] = {};   // NUL-padded
};

struct DosSearch::State {
  std::vector<SearchEntry> entries;
  std::size_t next = 0;
  char drive = 0;
};

}  // namespace vqx
