#include "fileops/file_ops.h"

#include <algorithm>

namespace vqx {

void CopiedFiles::add(const FindResult& entry, uint64_t copiedBytes) {
  files_.push_back({entry.name, copiedBytes, entry.date, entry.time});
  sorted_ = false;
}

bool CopiedFiles::holds(const FindResult& entry) const {
  if (!sorted_) {
    std::sort(files_.begin(), files_.end());
    sorted_ = true;
  }
  return std::binary_search(files_.begin(), files_.end(),
                            Copied{entry.name, entry.size, entry.date, entry.time});
}

bool sameDirectory(DosServices& dos, std::string_view a, std::string_view b) {
  return a == b || dos.sameFile(a, b);
}

}  // namespace vqx
