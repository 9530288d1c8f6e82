#pragma once
// The common front end of the operations on the files of a directory: which directory,
// which mask, and a probe that at least one file matches before anything else is asked.

#include "fileops/file_ops.h"

namespace vqx {

enum class SourceSelection { Ready, Abandoned };

// Sets fileMask, searchSpec and sourceDir on Ready.
SourceSelection selectSourceFiles(FileOps& ops, FilePurpose purpose, FileChoice choice, int dirPos);

}  // namespace vqx
