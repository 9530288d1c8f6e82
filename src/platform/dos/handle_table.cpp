/*
 * Turns DOS handle numbers into slots of a vector by subtracting 5, so handle 7 is slot 2. Adding
 * a file fills the lowest empty slot before appending one, and taking a file empties its slot
 * without shifting the others, which keeps their numbers valid.
 */
#include "platform/dos/handle_table.h"

#include <algorithm>

#include "platform/dos/dos_attributes.h"

namespace vqx {

namespace {
// Handles 0-4 are the standard devices of a DOS process.
constexpr uint16_t FIRST_HANDLE = 5;
constexpr uint16_t LAST_HANDLE = 254;
// 254 - 5 + 1 = 250 handles.
constexpr std::size_t HANDLE_COUNT = LAST_HANDLE - FIRST_HANDLE + 1;
}  // namespace

void markArchived(OpenFile& file) {
  // Once set, the flag spares each later write the reading and storing of attributes.
  if (file.archiveSet || !file.storesAttributes) return;
  const std::string path = file.hostPath();
  storeAttributes(path, storedAttributes(path, file.hostName) | dosattr::ARCHIVE);
  file.archiveSet = true;
}

HandleTable::HandleTable() { open_.reserve(HANDLE_COUNT); }

DosResult<uint16_t> HandleTable::add(OpenFile file) {
  auto free = std::find_if(open_.begin(), open_.end(), [](const auto& f) { return !f; });
  if (free == open_.end()) {
    if (open_.size() == HANDLE_COUNT) return {0, DosStatus::fail(doserr::TOO_MANY_OPEN_FILES)};
    // Appends an empty slot; the reserved room means this does not reallocate.
    free = open_.emplace(open_.end());
  }
  *free = std::move(file);
  return {static_cast<uint16_t>(FIRST_HANDLE + (free - open_.begin())), DosStatus::success()};
}

OpenFile* HandleTable::find(uint16_t handle) {
  if (handle < FIRST_HANDLE || static_cast<std::size_t>(handle - FIRST_HANDLE) >= open_.size())
    return nullptr;
  std::optional<OpenFile>& file = open_[handle - FIRST_HANDLE];
  return file ? &*file : nullptr;
}

std::optional<OpenFile> HandleTable::take(uint16_t handle) {
  OpenFile* file = find(handle);
  if (file == nullptr) return std::nullopt;
  std::optional<OpenFile> taken = std::move(*file);
  // A moved-from optional still counts as filled, so without the reset the handle would stay in
  // use.
  open_[handle - FIRST_HANDLE].reset();
  return taken;
}

}  // namespace vqx
