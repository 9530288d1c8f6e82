// The two ways into the compare engine: the files of a directory, and one file.

#include "fileops/compare.h"
#include "fileops/source_selection.h"
#include "fileops/target_dir.h"

namespace vqx {

std::optional<CompareCount> compareDirectoryFiles(FileOps& ops, FileChoice choice) {
  const std::optional<FileJob> job = chooseDirectoryFilesTarget(ops, FilePurpose::Compare, choice);
  if (!job) return std::nullopt;
  return compareFiles(ops, *job);
}

std::optional<CompareCount> compareSingleFile(FileOps& ops, FileJob job) {
  const std::optional<FileJob> chosen =
      chooseSingleFileTarget(ops, FilePurpose::Compare, std::move(job));
  if (!chosen) return std::nullopt;
  return compareFiles(ops, *chosen);
}

}  // namespace vqx
