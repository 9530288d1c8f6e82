#include "fileops/file_ops.h"

namespace vqx {

std::string entryPathPrefix(const DirectoryModel& model, int dirPos) {
  const std::string name = model.dirName(dirPos);
  std::string prefix = model.directoryPrefix();
  if (!isCurrentEntry(name)) prefix += trimName(name) + "\\";
  return prefix;
}

bool sameDirectory(DosServices& dos, std::string_view a, std::string_view b) {
  return a == b || dos.sameFile(a, b);
}

}  // namespace vqx
