#pragma once
// The common front end of the operations on the files of a directory: which directory,
// which mask, and a probe that at least one file matches before anything else is asked.

#include <optional>

#include "fileops/file_ops.h"

namespace vqx {

// The files chosen, once at least one is there; nothing when the user gave up or was told
// that there are none.
std::optional<SourceFiles> selectSourceFiles(Browser& b, FilePurpose purpose, FileChoice choice,
                                             int dirPos);

}  // namespace vqx
