#pragma once
// Copying and moving files: the copy engine, which walks the matching files and copies each
// through the one copy buffer, and its callers for the files of a directory and for one file.
// Nobody loses a byte through it: a target is complete or gone, a source is erased only
// after its complete copy, and a file is never copied onto itself.

#include <cstdint>
#include <string>

#include "fileops/file_ops.h"

namespace vqx {

struct CopyCount {
  WalkEnd result = WalkEnd::Finished;
  uint32_t filesCopied = 0;
};

// The copy engine: for the files of a directory, every file the job's search pattern matches goes
// into its target directory under its own name; one file goes there under its target name. Its
// window stays open on return. ops.copied then holds the files it copied completely.
CopyCount copyFiles(FileOps& ops, const FileJob& job);

// What a directory-level Copy or Move did, for the menu to decide on a re-read.
struct CopyOutcome {
  uint32_t filesCopied = 0;
  int filesErased = 0;
  std::string targetDir;  // where the files went; empty when no target was chosen
};

// Copy or Move of all or selected files of the highlighted directory, with the completion
// message and, for a Move, the erase pass over the files it copied.
CopyOutcome copyDirectoryFiles(FileOps& ops, FilePurpose purpose, FileChoice choice);

// Copy or Move of the highlighted file, the one file of job (a singleFileJob). SourceErased: a
// Move erased the source, which is marked deleted in the list; SourceKept: it is still there,
// copied or not.
enum class SingleCopyEnd { SourceKept, SourceErased };
SingleCopyEnd copySingleFile(FileOps& ops, FilePurpose purpose, FileJob job);

}  // namespace vqx
