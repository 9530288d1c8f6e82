#pragma once
// One name in a directory whose table is not built yet, found without building it. The
// program's side files (colour file, launcher, run file) are opened by name in the start
// directory, which may hold a million entries: listing it with every entry's status and
// alias just to open one file would keep the first screen waiting for seconds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/directory_cache.h"

namespace vqx {

struct NameProbe {
  enum class Outcome { Found, Absent, Unsure };  // Unsure: only the table can tell
  Outcome outcome = Outcome::Unsure;
  TableEntry entry;  // when Found
};

// What the last scan of a directory saw: the hashes of its names short enough to be DOS
// names, upper-cased, with the directory's stamp from before the scan. The side files are
// looked for one after another in the same directory; while it is unchanged, a name whose
// hash is not there is missing, and one scan answers for all of them.
struct ScannedNames {
  std::string hostDir;
  std::optional<DirStamp> stamp;
  std::vector<uint64_t> upperHashes;  // sorted
};

// A DOS name that is itself a valid DOS name and cannot be an alias (no '~') belongs to the
// host file spelt as it is, ignoring case: tried as written (upper case, which sorts before
// every other spelling and so is the one the table would give it) and in lower case (as
// this layer creates names; a mixed-case spelling beside it is then not looked for), else by
// a scan of the names alone, with no status of the other entries. A directory of that name
// is left to the table, which knows about loops.
NameProbe probeName(const std::string& hostDir, const std::string& dosName,
                    ScannedNames* scanned = nullptr);

// The entry of the final name of a path: probed while the directory has no table, else (or
// when the probe cannot tell) from the table; from the directory's current table when
// `current` (see DirectoryCache::lookupCurrent).
std::optional<TableEntry> lookupProbingFirst(DirectoryCache& cache, const std::string& hostDir,
                                             const std::string& dosName, bool current = false,
                                             ScannedNames* scanned = nullptr);

}  // namespace vqx
