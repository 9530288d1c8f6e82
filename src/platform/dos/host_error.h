#pragma once
// The one translation of host error numbers into DOS results.

#include "platform/dos/dos_types.h"

namespace vqx {

// The DOS result of a host call on a name whose directories were already found: a missing
// name is "file not found"; a missing directory on the way is the resolver's own "path not
// found". Drive readiness, invalid drives and the current directory are decided before.
DosStatus hostErrorStatus(int hostErrno);

}  // namespace vqx
