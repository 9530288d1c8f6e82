#pragma once
// The snapshot a find first takes and the walk through it.

#include <cstddef>
#include <vector>

#include "platform/dos/dos_kernel.h"

namespace vqx {

struct DosSearch::State {
  std::vector<DosDirEntry> entries;
  std::size_t next = 0;
  char drive = 0;
};

}  // namespace vqx
