#include "prompts/disk_steps.h"

namespace vqx {

FindStep findEntryWhere(Ui& ui, DosServices& dos, std::string_view mask, uint8_t attrMask,
                        bool (*skip)(const FindResult&), DiskPrompt prompt, uint8_t required) {
  for (;;) {
    const DosReply<FindResult> found = dos.findEntry(mask, attrMask, required);
    if (found.noMoreFiles()) return FindStep::NoMore;
    if (!found.ok()) {
      // The same call again: a find-first repeats with its mask, a find-next continues.
      if (prompt(ui) != keys::ENTER) return FindStep::Cancelled;
      continue;
    }
    if (!skip || !skip(found.value)) return FindStep::Found;
    mask = {};
  }
}

}  // namespace vqx
