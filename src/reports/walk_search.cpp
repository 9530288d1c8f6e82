/*
 * Turns directory searches into walk steps, asking the user when the disk fails. A walkFirst must
 * precede walkNext, which continues the same search.
 */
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

WalkStep walkFirst(Ui& ui, DosServices& dos, std::string_view mask, uint8_t required) {
  std::optional<DosStatus> retried;  // the fault Enter has already been answered once for
  for (;;) {
    const DosReply<DosDirEntry> found = dos.findFirst(mask, searchattr::LISTING, required);
    if (found.ok()) return WalkStep::Found;
    if (found.noMoreFiles()) return WalkStep::NoMore;
    // Only the latest fault is remembered: A then A passes the directory over, while A, B, A asks
    // three times, because each differs from the one before.
    if (retried == found.status) return WalkStep::PassedOver;
    if (diskReadPrompt(ui) != keys::ENTER) return WalkStep::Cancelled;
    retried = found.status;
  }
}

WalkStep walkNext(Ui& ui, DosServices& dos) {
  return stepOf(findNextWhere(ui, dos, nullptr, diskReadPrompt));
}

}  // namespace vqx
