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

// Find-first over mask (a directory's search pattern) with the attribute mask of a listing;
// Found leaves the entry in dos.lastFind().
WalkStep walkFirst(Ui& ui, DosServices& dos, std::string_view mask, uint8_t required = 0);
// Find-next of the walk's search; never PassedOver.
WalkStep walkNext(Ui& ui, DosServices& dos);

}  // namespace vqx
