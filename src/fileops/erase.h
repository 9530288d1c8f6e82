#pragma once
// Erasing files and directories and making directories. Each operation returns what it did;
// the menu that started it decides what comes next and restores the screen under itself.

#include "browser/resume.h"
#include "fileops/file_ops.h"

namespace vqx {

enum class EraseResult { EraseFinished, EraseCancelled, EraseStopped };
struct EraseCount {
  EraseResult result = EraseResult::EraseFinished;
  int filesErased = 0;
};

// The erase engine over searchSpec/sourceDir (DirectoryFiles) or sourceDir/sourceName.
// With onlyCopied (the erase pass of a Move), a file is erased only when it is one of them.
EraseCount eraseFiles(FileOps& ops, CopyScope scope, const CopiedFiles* onlyCopied = nullptr);
// The ending of every erase walk, also the erase pass of a Move: "ERASE COMPLETE" with the
// count, unless nothing was erased and the walk was given up. Done when it was shown.
OpEnd reportErase(Ui& ui, const EraseCount& count);

// Erase All Files / Erase Select Files of the highlighted directory.
OpEnd eraseDirectoryFiles(FileOps& ops, FileChoice choice);
// Erase of the highlighted file: the question, then the erase step.
OpEnd eraseSingleFile(FileOps& ops);
// The erase step after the question, shared with a single-file Move (forMove: the "SOURCE
// FILE ERASED" wording, and only a file that Move copied). Done: the file is gone and marked
// deleted in the list.
OpEnd eraseSingleFileStep(FileOps& ops, bool forMove);

// Make New Directory in the highlighted directory. Listed: the new entry was added to the
// open directory's list on a window line that the caller paints once the menu is gone.
enum class MadeDirectory { Abandoned, Created, Listed };
MadeDirectory makeDirectory(FileOps& ops);
// Erase Directory of the highlighted entry. Done: removed and marked erased in the list.
OpEnd eraseDirectory(FileOps& ops);

}  // namespace vqx
