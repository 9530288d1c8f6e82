#include "fileops/source_selection.h"
#include "fileops/target_dir.h"
#include "prompts/entry_field.h"

namespace vqx {

namespace {

// The chosen target joins the job; it is also the next operation's proposal.
std::optional<FileJob> withTarget(FileOps& ops, FilePurpose purpose, FileJob job) {
  const TargetChoice chosen = chooseTargetDir(ops, purpose, job);
  ops.b.ui.boxes.closeAll();
  if (chosen == TargetChoice::Cancelled) return std::nullopt;
  job.targetDir = ops.targetDir;
  return job;
}

}  // namespace

std::optional<FileJob> chooseSingleFileTarget(FileOps& ops, FilePurpose purpose, FileJob job) {
  Browser& b = ops.b;
  EntryField field;
  const std::optional<DosName> typed =
      promptName(b.ui, field, FieldKind::TargetFileName, job.single->sourceName.field());
  b.ui.boxes.closeAll();
  if (!typed) return std::nullopt;
  job.single->targetName = *typed;
  return withTarget(ops, purpose, std::move(job));
}

std::optional<FileJob> chooseDirectoryFilesTarget(FileOps& ops, FilePurpose purpose,
                                                  FileChoice choice) {
  std::optional<SourceFiles> source =
      selectSourceFiles(ops.b, purpose, choice, ops.b.highlightedDir());
  if (!source) return std::nullopt;
  return withTarget(ops, purpose, FileJob{std::move(*source), {}, std::nullopt});
}

}  // namespace vqx
