#include "fileops/file_ops.h"

namespace vqx {

std::string entryPathPrefix(const DirectoryModel& model, int dirPos) {
  const std::string name = model.dirName(dirPos);
  std::string prefix = model.directoryPrefix();
  if (!isCurrentEntry(name)) prefix += trimName(name) + "\\";
  return prefix;
}

}  // namespace vqx
