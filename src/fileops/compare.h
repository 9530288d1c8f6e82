#pragma once
// Compare: files of one directory against the same-named files of another, or one file
// against a file of a given name, byte for byte in blocks. Every differing position is
// reported when found, a length difference at the end of the pair, and a summary counts the
// pairs. Compare only reads: nothing on disk changes and the browser is never refreshed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "fileops/file_ops.h"

namespace vqx {

struct CompareCount {
  uint32_t pairsEqual = 0;
  uint32_t pairsNotEqual = 0;
  bool operator==(const CompareCount&) const = default;
};

// The compare engine: the files the job's search pattern matches against the same-named files of
// its target directory, or its one file against the target name there. It ends with the summary,
// after which every box is closed.
CompareCount compareFiles(FileOps& ops, const FileJob& job);

// Compare All Files / Compare Select Files of the highlighted directory; nothing when it
// was abandoned before the compare began.
std::optional<CompareCount> compareDirectoryFiles(FileOps& ops, FileChoice choice);
// Compare of the highlighted file, the one file of job (a singleFileJob), against a name the
// user gives in a directory the user chooses.
std::optional<CompareCount> compareSingleFile(FileOps& ops, FileJob job);

// The decisions, apart from the screen.
// The first index at or after from where the blocks differ, or their size when they agree
// from there on. The blocks are as long as the bytes read into both.
std::size_t nextDifference(std::span<const char> source, std::span<const char> target,
                           std::size_t from);
// A file position (from 1) as the position report shows it: right-aligned in eleven
// columns; a longer one keeps every digit in the two blank columns after the field, and only
// what does not fit there either takes the scaled form.
std::string positionField(uint64_t position);

}  // namespace vqx
