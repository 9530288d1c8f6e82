#pragma once
// The DOS path of a file of the open directory, from its entry in the file list.

#include <string>

#include "browser/dir_model.h"
#include "dos/dos_path.h"

namespace vqx {

inline std::string filePath(const DirectoryModel& model, int pos) {
  return joinPath(model.openDirectoryPath(), model.fileName(pos).text());
}

}  // namespace vqx
