#include "fileops/disk_steps.h"

namespace vqx {

namespace {
constexpr uint16_t NO_MORE_FILES = 18;
}

FindStep findEntryWhere(Ui& ui, DosServices& dos, std::string_view mask, uint8_t attrMask,
                        bool (*skip)(const FindResult&), DiskPrompt prompt) {
  for (;;) {
    const FindResult& entry = dos.findEntry(mask, attrMask);
    if (entry.code == NO_MORE_FILES) return FindStep::NoMore;
    if (entry.code != 0) {
      // The same call again: a find-first repeats with its mask, a find-next continues.
      if (prompt(ui) != keys::ENTER) return FindStep::GivenUp;
      continue;
    }
    if (!skip(entry)) return FindStep::Found;
    mask = {};
  }
}

}  // namespace vqx
