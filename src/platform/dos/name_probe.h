#pragma once
// One name in a directory whose table is not built yet, found without building it. The
// program's side files (colour file, launcher, run file) are opened by name in the start
// directory, which may hold a million entries: listing it with every entry's status and
// alias just to open one file would keep the first screen waiting for seconds.

#include <optional>
#include <string>

#include "platform/dos/directory_cache.h"

namespace vqx {

struct NameProbe {
  enum class Outcome { Found, Absent, Unsure };  // Unsure: only the table can tell
  Outcome outcome = Outcome::Unsure;
  TableEntry entry;  // when Found
};

// A DOS name that is itself a valid DOS name and cannot be an alias (no '~') belongs to the
// host file spelt as it is, ignoring case: tried as written (upper case, which sorts before
// every other spelling and so is the one the table would give it) and in lower case (as
// this layer creates names; a mixed-case spelling beside it is then not looked for), else by
// a scan of the names alone, with no status of the other entries. A directory of that name
// is left to the table, which knows about loops.
NameProbe probeName(const std::string& hostDir, const std::string& dosName);

// The entry of the final name of a path: probed while the directory has no table, else (or
// when the probe cannot tell) from the table; from the directory's current table when
// `current` (see DirectoryCache::lookupCurrent).
std::optional<TableEntry> lookupProbingFirst(DirectoryCache& cache, const std::string& hostDir,
                                             const std::string& dosName, bool current = false);

}  // namespace vqx
