// The Copy and Move items: the source files, the target, the engine, and what follows it.
// A directory-level Move asks before its erase pass, which erases only files this Move
// copied completely; a cancelled or stopped Move erases nothing.

#include "dos/dos_path.h"
#include "fileops/copy.h"
#include "fileops/erase.h"
#include "fileops/target_dir.h"
#include "prompts/entry_field.h"
#include "screen/box_scope.h"
#include "screen/number_format.h"

namespace vqx {

namespace {

constexpr MessageBox FILE_COPIED({18, 15, 3, 58}, Beep::Half,
                                 {19, 17, "   FILE HAS BEEN COPIED - PRESS ANY KEY TO CONTINUE"});
constexpr MessageBox ERASE_SOURCE_QUESTION(
    {18, 15, 3, 58}, Beep::Half,
    {19, 17, "FILE HAS BEEN COPIED - STILL OK TO ERASE SOURCE (Y/N)?"});

// The counts follow their texts within the boxes: seven digits fit, more take the scaled form.
constexpr std::size_t COUNT_ROOM = 7;

bool askToEraseSources(Ui& ui, uint32_t filesCopied) {
  const std::string count =
      std::string("COPY COMPLETE - NUMBER OF FILES =") + formatCount(filesCopied, COUNT_ROOM);
  const bool yes = ui.askYesNo(MessageBox({17, 14, 4, 45}, Beep::Full, {18, 16, count},
                                          {19, 16, "STILL OK TO ERASE SOURCE FILES (Y/N)?"}));
  return yes;
}

void reportCopies(Ui& ui, uint32_t filesCopied) {
  const std::string count = std::string("PROCESS COMPLETE - NUMBER OF FILES COPIED =") +
                            formatCount(filesCopied, COUNT_ROOM);
  ui.tell(MessageBox({17, 14, 4, 55}, Beep::Full, {18, 16, count},
                     {19, 16, "           PRESS ANY KEY TO CONTINUE"}));
}

// A copy under a new name into the open directory joins the file list without a read.
void listCopyInOpenDirectory(Browser& b, const FileJob& job) {
  if (!sameDirectory(b.dos, job.targetDir, job.source.dir)) return;
  const bool changedBefore = b.model.fileListChanged;
  const std::optional<int> pos =
      b.model.placeCopiedFile(b.highlightedFile(), shownDosName(job.single->targetName.text()));
  const int top = b.panel.fileTop;
  b.model.fileListChanged = changedBefore || (pos && *pos >= top && *pos < top + WINDOW_LINES);
}

}  // namespace

CopyOutcome copyDirectoryFiles(FileOps& ops, FilePurpose purpose, FileChoice choice) {
  Browser& b = ops.b;
  const std::optional<FileJob> job = chooseDirectoryFilesTarget(ops, purpose, choice);
  if (!job) return {};

  CopyOutcome outcome{0, 0, job->targetDir};
  bool erase = false;
  {
    const BoxScope copyBoxes(b.ui.boxes);
    const CopyCount copy = copyFiles(ops, *job);
    outcome.filesCopied = copy.filesCopied;
    if (copy.result == WalkEnd::Cancelled) return outcome;
    if (purpose != FilePurpose::Move || copy.result != WalkEnd::Finished) {
      reportCopies(b.ui, copy.filesCopied);
      return outcome;
    }
    erase = askToEraseSources(b.ui, copy.filesCopied);
  }
  if (erase) {
    const BoxScope eraseBoxes(b.ui.boxes);
    const EraseCount erased = eraseFiles(ops, *job, &ops.copied);
    reportErase(b.ui, erased);
    outcome.filesErased = erased.filesErased;
  }
  return outcome;
}

SingleCopyEnd copySingleFile(FileOps& ops, FilePurpose purpose, FileJob job) {
  Browser& b = ops.b;
  const std::optional<FileJob> chosen = chooseSingleFileTarget(ops, purpose, std::move(job));
  if (!chosen) return SingleCopyEnd::SourceKept;

  bool erase = false;
  {
    const BoxScope boxes(b.ui.boxes);
    if (copyFiles(ops, *chosen).filesCopied == 0) return SingleCopyEnd::SourceKept;
    listCopyInOpenDirectory(b, *chosen);
    if (purpose == FilePurpose::Copy) {
      b.ui.tell(FILE_COPIED);
      return SingleCopyEnd::SourceKept;
    }
    erase = b.ui.askYesNo(ERASE_SOURCE_QUESTION);
  }
  if (!erase) return SingleCopyEnd::SourceKept;
  return eraseSingleFileStep(ops, *chosen, SingleErase::CopiedSource) == OpEnd::Done
             ? SingleCopyEnd::SourceErased
             : SingleCopyEnd::SourceKept;
}

}  // namespace vqx
