#pragma once
// Erasing files and directories and making directories. Each operation returns what it did;
// the menu that started it decides what comes next and restores the screen under itself.

#include "browser/resume.h"
#include "fileops/file_ops.h"

namespace vqx {

struct EraseCount {
  WalkEnd result = WalkEnd::Finished;
  int filesErased = 0;
};

// The erase engine over the files the job's search pattern matches, or its one file. With
// onlyCopied (the erase pass of a Move), a file is erased only when it is one of them and its copy
// in the job's target directory still stands.
EraseCount eraseFiles(FileOps& ops, const FileJob& job, const CopiedFiles* onlyCopied = nullptr);
// The ending of every erase walk, also the erase pass of a Move: "ERASE COMPLETE" with the
// count, unless nothing was erased and the walk was given up. Done when it was shown.
OpEnd reportErase(Ui& ui, const EraseCount& count);

// Erase All Files / Erase Select Files of the highlighted directory.
OpEnd eraseDirectoryFiles(FileOps& ops, FileChoice choice);
// Erase of the highlighted file, the one file of job (a singleFileJob): the question, then
// the erase step.
OpEnd eraseSingleFile(FileOps& ops, const FileJob& job);
// Which file the erase step removes: the listed file, or the source of a copy just made,
// which goes only while that copy stands ("SOURCE FILE ERASED").
enum class SingleErase { ListedFile, CopiedSource };
// The erase step after the question. Done: the file is gone and marked deleted in the list.
OpEnd eraseSingleFileStep(FileOps& ops, const FileJob& job, SingleErase what);

// Make New Directory in the highlighted directory. Listed: the new entry was added to the
// open directory's list on a window line that the caller paints once the menu is gone.
enum class MadeDirectory { Abandoned, Created, Listed };
MadeDirectory makeDirectory(FileOps& ops);
// Erase Directory of the highlighted entry. Done: removed and marked erased in the list.
OpEnd eraseDirectory(FileOps& ops);

}  // namespace vqx
