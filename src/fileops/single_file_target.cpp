/*
 * Gathers the answers that complete a file job: a name and then a directory for one file, or a
 * mask and then a directory for a directory's files. Both routes end in withTarget, and giving up
 * at a question yields nothing.
 */
#include "fileops/source_selection.h"
#include "fileops/target_dir.h"
#include "prompts/entry_field.h"
#include "screen/box_scope.h"

namespace vqx {

namespace {

// The chosen target joins the job; it is also the next operation's proposal.
std::optional<FileJob> withTarget(FileOps& ops, FilePurpose purpose, FileJob job) {
  if (chooseTargetDir(ops, purpose, job) == TargetChoice::Cancelled) return std::nullopt;
  job.targetDir = ops.targetDir;
  return job;
}

}  // namespace

std::optional<FileJob> chooseSingleFileTarget(FileOps& ops, FilePurpose purpose, FileJob job) {
  Browser& b = ops.b;
  std::optional<DosName> typed;
  {
    const BoxScope prompt(b.ui.boxes);
    EntryField field;
    typed = promptName(b.ui, field, FieldKind::TargetFileName, job.single->sourceName.field());
  }
  if (!typed) return std::nullopt;
  // The name goes in before the directory is asked for, because the same-directory rule takes the
  // job's names into account.
  job.single->targetName = *typed;
  const BoxScope boxes(b.ui.boxes);
  return withTarget(ops, purpose, std::move(job));
}

std::optional<FileJob> chooseDirectoryFilesTarget(FileOps& ops, FilePurpose purpose,
                                                  FileChoice choice) {
  // Opened before the first question, so one scope spans both the mask prompt and the path window.
  const BoxScope boxes(ops.b.ui.boxes);
  std::optional<SourceFiles> source =
      selectSourceFiles(ops.b, purpose, choice, ops.b.highlightedDir());
  if (!source) return std::nullopt;
  return withTarget(ops, purpose, FileJob{std::move(*source), {}, std::nullopt});
}

}  // namespace vqx
