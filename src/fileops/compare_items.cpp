// The two ways into the compare engine: the files of a directory, and one file.

#include "fileops/compare.h"
#include "fileops/source_selection.h"
#include "fileops/target_dir.h"

namespace vqx {

std::optional<CompareCount> compareDirectoryFiles(FileOps& ops, FileChoice choice) {
  if (selectSourceFiles(ops, FilePurpose::Compare, choice, ops.b.highlightedDir()) ==
      SourceSelection::Abandoned)
    return std::nullopt;
  const TargetChoice chosen = chooseTargetDir(ops, FilePurpose::Compare, CopyScope::DirectoryFiles);
  ops.b.ui.boxes.closeAll();
  if (chosen == TargetChoice::Cancelled) return std::nullopt;
  return compareFiles(ops, CopyScope::DirectoryFiles);
}

std::optional<CompareCount> compareSingleFile(FileOps& ops) {
  if (chooseSingleFileTarget(ops, FilePurpose::Compare) == TargetChoice::Cancelled)
    return std::nullopt;
  return compareFiles(ops, CopyScope::SingleFile);
}

}  // namespace vqx
