// The two ways into the compare engine: the files of a directory, and one file.

#include "fileops/compare.h"
#include "fileops/source_selection.h"
#include "fileops/target_dir.h"

namespace vqx {

std::optional<CompareCount> compareDirectoryFiles(FileOps& ops, FileChoice choice) {
  if (chooseDirectoryFilesTarget(ops, FilePurpose::Compare, choice) == TargetChoice::Cancelled)
    return std::nullopt;
  return compareFiles(ops, CopyScope::DirectoryFiles);
}

std::optional<CompareCount> compareSingleFile(FileOps& ops) {
  if (chooseSingleFileTarget(ops, FilePurpose::Compare) == TargetChoice::Cancelled)
    return std::nullopt;
  return compareFiles(ops, CopyScope::SingleFile);
}

}  // namespace vqx
