#include "platform/dos/handle_table.h"

#include "platform/dos/dos_attributes.h"

namespace vqx {

namespace {
// Handles 0-4 are the standard devices of a DOS process.
constexpr uint16_t FIRST_HANDLE = 5;
constexpr uint16_t LAST_HANDLE = 254;
}  // namespace

void markArchived(OpenFile& file) {
  if (file.archiveSet || !file.storesAttributes) return;
  const std::string path = file.hostPath();
  storeAttributes(path, storedAttributes(path, file.hostName) | dosattr::ARCHIVE);
  file.archiveSet = true;
}

DosResult<uint16_t> HandleTable::add(OpenFile file) {
  for (uint16_t handle = FIRST_HANDLE; handle <= LAST_HANDLE; ++handle) {
    if (!open_.contains(handle)) {
      open_.emplace(handle, std::move(file));
      return {handle, DosStatus::success()};
    }
  }
  return {0, DosStatus::fail(doserr::TOO_MANY_OPEN_FILES)};
}

OpenFile* HandleTable::find(uint16_t handle) {
  const auto found = open_.find(handle);
  return found == open_.end() ? nullptr : &found->second;
}

std::optional<OpenFile> HandleTable::take(uint16_t handle) {
  const auto found = open_.find(handle);
  if (found == open_.end()) return std::nullopt;
  OpenFile file = std::move(found->second);
  open_.erase(found);
  return file;
}

}  // namespace vqx
