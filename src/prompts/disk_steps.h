#pragma once
// The retry discipline of every disk step: a failed call goes to a prompt, Enter repeats
// exactly that call, Esc gives the operation up. Every directory walk goes through one
// search loop, so a retry after a failed find-next never restarts the walk.

#include <concepts>
#include <cstdint>
#include <string_view>

#include "dos/dos_services.h"
#include "screen/ui.h"

namespace vqx {

// A prompt that shows its box, waits for Enter or Esc, closes its box and returns the key.
using DiskPrompt = Key (*)(Ui&);

// Runs step (true on success) until it succeeds, or until the prompt answers Esc (false).
template <std::invocable Step>
bool retryDiskStep(Ui& ui, DiskPrompt prompt, Step&& step) {
  while (!step())
    if (prompt(ui) != keys::ENTER) return false;
  return true;
}

// Cancelled: Esc at the disk prompt, the word the file walks use for it too.
enum class FindStep { Found, NoMore, Cancelled };

// Skips an entry a walk has no use for.
using EntrySkip = bool (*)(const DosDirEntry&);

// Find-first with mask, then find-next past every entry that skip (when given) accepts.
// Found leaves the entry in dos.lastFind(). It lists only entries holding the required
// attribute bits too.
FindStep findFirstWhere(Ui& ui, DosServices& dos, std::string_view mask, uint8_t attrMask,
                        EntrySkip skip, DiskPrompt prompt, uint8_t required = 0);
// Find-next of the search under way, past every entry that skip (when given) accepts.
FindStep findNextWhere(Ui& ui, DosServices& dos, EntrySkip skip, DiskPrompt prompt);

// Attribute bits rather than whole values: a subdirectory with its archive bit set is still
// a directory and never something to open or delete as a file.
inline bool isDirectoryEntry(const DosDirEntry& entry) {
  return entry.attribute & dosattr::DIRECTORY;
}

}  // namespace vqx
