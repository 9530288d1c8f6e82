#include "browser/entry_field.h"
#include "fileops/source_selection.h"
#include "fileops/target_dir.h"

namespace vqx {

TargetChoice chooseSingleFileTarget(FileOps& ops, FilePurpose purpose) {
  Browser& b = ops.b;
  EntryField field;
  const std::optional<DosName> typed =
      promptName(b, field, FieldKind::TargetFileName, ops.sourceName.field());
  b.ui.boxes.closeAll();
  if (!typed) return TargetChoice::Cancelled;
  ops.targetName = *typed;
  const TargetChoice chosen = chooseTargetDir(ops, purpose, CopyScope::SingleFile);
  b.ui.boxes.closeAll();
  return chosen;
}

TargetChoice chooseDirectoryFilesTarget(FileOps& ops, FilePurpose purpose, FileChoice choice) {
  if (selectSourceFiles(ops, purpose, choice, ops.b.highlightedDir()) == SourceSelection::Abandoned)
    return TargetChoice::Cancelled;
  const TargetChoice chosen = chooseTargetDir(ops, purpose, CopyScope::DirectoryFiles);
  ops.b.ui.boxes.closeAll();
  return chosen;
}

}  // namespace vqx
