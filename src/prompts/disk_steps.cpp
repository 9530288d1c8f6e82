#include "prompts/disk_steps.h"

namespace vqx {

namespace {

struct FirstFind {
  std::string_view mask;
  uint8_t attrMask = 0;
  uint8_t required = 0;
};

// first: the find-first to start with; null continues the search under way.
FindStep findPast(Ui& ui, DosServices& dos, const FirstFind* first, EntrySkip skip,
                  DiskPrompt prompt) {
  for (;;) {
    const DosReply<DosDirEntry> found =
        first ? dos.findFirst(first->mask, first->attrMask, first->required) : dos.findNext();
    if (found.noMoreFiles()) return FindStep::NoMore;
    if (!found.ok()) {
      // The same call again: a find-first repeats with its mask, a find-next continues.
      if (prompt(ui) != keys::ENTER) return FindStep::Cancelled;
      continue;
    }
    if (!skip || !skip(found.value)) return FindStep::Found;
    first = nullptr;
  }
}

}  // namespace

FindStep findFirstWhere(Ui& ui, DosServices& dos, std::string_view mask, uint8_t attrMask,
                        EntrySkip skip, DiskPrompt prompt, uint8_t required) {
  const FirstFind first{mask, attrMask, required};
  return findPast(ui, dos, &first, skip, prompt);
}

FindStep findNextWhere(Ui& ui, DosServices& dos, EntrySkip skip, DiskPrompt prompt) {
  return findPast(ui, dos, nullptr, skip, prompt);
}

}  // namespace vqx
