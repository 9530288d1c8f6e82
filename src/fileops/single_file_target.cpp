#include "fileops/source_selection.h"
#include "fileops/target_dir.h"
#include "prompts/entry_field.h"
#include "screen/box_scope.h"

namespace vqx {

TargetChoice chooseSingleFileTarget(FileOps& ops, FilePurpose purpose) {
  Browser& b = ops.b;
  std::optional<DosName> typed;
  {
    const BoxScope prompt(b.ui.boxes);
    EntryField field;
    typed = promptName(b.ui, field, FieldKind::TargetFileName, ops.sourceName.field());
  }
  if (!typed) return TargetChoice::Cancelled;
  ops.targetName = *typed;
  const BoxScope boxes(b.ui.boxes);
  return chooseTargetDir(ops, purpose, CopyScope::SingleFile);
}

TargetChoice chooseDirectoryFilesTarget(FileOps& ops, FilePurpose purpose, FileChoice choice) {
  const BoxScope boxes(ops.b.ui.boxes);
  if (selectSourceFiles(ops, purpose, choice, ops.b.highlightedDir()) == SourceSelection::Abandoned)
    return TargetChoice::Cancelled;
  return chooseTargetDir(ops, purpose, CopyScope::DirectoryFiles);
}

}  // namespace vqx
