#pragma once
// The one translation of host error numbers into DOS results.

#include "platform/dos/dos_types.h"

namespace vqx {

// What the failed host call was on: the same error number means something else to DOS for
// a name than for the directory a search reads or a directory being entered.
enum class HostErrorOn {
  // A name whose directories were already found: a missing name is "file not found"; a
  // missing directory on the way is the resolver's own "path not found". Drive readiness,
  // invalid drives and the current directory are decided before.
  Name,
  // The directory a search lists: one that went away is "path not found".
  SearchedDirectory,
  // A directory being entered: one that is missing is "path not found"; one that is there
  // but cannot be read is a disk that is not ready.
  EnteredDirectory,
  // The close of a handle: the descriptor is gone whatever happens, and only a lost write
  // (EIO) is worth telling.
  Close,
};

DosStatus hostErrorStatus(int hostErrno, HostErrorOn on = HostErrorOn::Name);

}  // namespace vqx
