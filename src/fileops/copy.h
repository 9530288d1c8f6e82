#pragma once
// Copying and moving files: the copy engine, which walks the matching files and copies each
// through the one copy buffer, and its callers for the files of a directory and for one file.
// Nobody loses a byte through it: a target is complete or gone, a source is erased only
// after its complete copy, and a file is never copied onto itself.

#include <cstdint>

#include "fileops/file_ops.h"

namespace vqx {

// Finished: the walk ended, also when the user or a full disk ended it early at a question;
// Cancelled: Esc at a disk prompt; Stopped: Esc between two files.
enum class CopyResult { CopyFinished, CopyCancelled, CopyStopped };

struct CopyCount {
  CopyResult result = CopyResult::CopyFinished;
  uint32_t filesCopied = 0;
};

// The copy engine: DirectoryFiles copies every file searchSpec matches into targetDir under
// its own name; SingleFile copies sourceDir\sourceName to targetDir\targetName. Its window
// stays open on return. ops.copied then holds the files it copied completely.
CopyCount copyFiles(FileOps& ops, CopyScope scope);

// What a directory-level Copy or Move did, for the menu to decide on a re-read.
struct CopyOutcome {
  uint32_t filesCopied = 0;
  int filesErased = 0;
};

// Copy or Move of all or selected files of the highlighted directory, with the completion
// message and, for a Move, the erase pass over the files it copied.
CopyOutcome copyDirectoryFiles(FileOps& ops, FilePurpose purpose, FileChoice choice);

// Copy or Move of the highlighted file (sourceDir and sourceName set). SourceErased: a Move
// erased the source, which is marked deleted in the list.
enum class SingleCopyEnd { StayInMenu, SourceErased };
SingleCopyEnd copySingleFile(FileOps& ops, FilePurpose purpose);

}  // namespace vqx
