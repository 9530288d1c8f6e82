#include "reports/walk_search.h"

#include <optional>

#include "prompts/disk_prompts.h"

namespace vqx {

namespace {

WalkStep stepOf(FindStep step) {
  switch (step) {
    case FindStep::Found:
      return WalkStep::Found;
    case FindStep::NoMore:
      return WalkStep::NoMore;
    case FindStep::Cancelled:
      break;
  }
  return WalkStep::Cancelled;
}

}  // namespace

WalkStep walkSearch(Ui& ui, DosServices& dos, std::string_view mask, uint8_t required) {
  if (mask.empty())
    return stepOf(findEntryWhere(ui, dos, mask, searchattr::LISTING, nullptr, diskReadPrompt));
  std::optional<DosStatus> retried;  // the fault Enter has already been answered once for
  for (;;) {
    const DosReply<FindResult> found = dos.findEntry(mask, searchattr::LISTING, required);
    if (found.ok()) return WalkStep::Found;
    if (found.noMoreFiles()) return WalkStep::NoMore;
    if (retried == found.status) return WalkStep::PassedOver;
    if (diskReadPrompt(ui) != keys::ENTER) return WalkStep::Cancelled;
    retried = found.status;
  }
}

}  // namespace vqx
