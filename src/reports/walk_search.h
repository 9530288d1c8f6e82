#pragma once
// The searches of a tree walk. A directory the host cannot open (a path deeper than the host
// can name, permissions that refuse it) is a disk fault only once: Enter tries it again,
// and when the retry fails the same way the walk passes that directory over and goes on with
// the next one, instead of asking the same question for ever. A fault that changes on the
// retry is asked about again; Esc ends the walk, as at every disk prompt.

#include <cstdint>
#include <string_view>

#include "prompts/disk_steps.h"

namespace vqx {

enum class WalkStep { Found, NoMore, PassedOver, Cancelled };

// Find-first over mask (a directory's search pattern), or find-next when mask is empty, with
// the attribute mask of a listing; Found leaves the entry in dos.lastFind(). PassedOver only
// ever comes from a find-first.
WalkStep walkSearch(Ui& ui, DosServices& dos, std::string_view mask, uint8_t required = 0);

}  // namespace vqx
