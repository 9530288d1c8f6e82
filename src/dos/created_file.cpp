#include "dos/created_file.h"

#include "dos/dos_path.h"

namespace vqx {

namespace {

// The names beside name that its replacement may be written under: its extension "$$$",
// else "$00" to "$99", where a file (a user's, or one an earlier run could not finish) stands
// under the ones before.
constexpr int STAGING_NAMES = 101;

std::string stagingName(std::string_view name, int choice) {
  const std::size_t dot = name.rfind('.');
  const std::size_t slash = name.find_last_of("\\:");
  const bool hasExtension =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  std::string staging(name.substr(0, hasExtension ? dot : name.size()));
  if (choice == 0) return staging + ".$$$";
  const int n = choice - 1;
  return staging + ".$" + static_cast<char>('0' + n / 10) + static_cast<char>('0' + n % 10);
}

}  // namespace

FileLocator copyTargetLocator(DosServices& dos, std::string source, std::string targetDir,
                              std::string targetName) {
  return [&dos, source = std::move(source), targetDir = std::move(targetDir),
          targetName = std::move(targetName)]() -> DosReply<std::string> {
    DosReply<std::string> shown = dos.copyTargetName(source, targetDir, targetName);
    if (shown.ok()) shown.value = joinPath(targetDir, shown.value);
    return shown;
  };
}

CreatedFile::~CreatedFile() {
  if (owned_) remove();
}

void CreatedFile::own(uint16_t handle, FileLocator locate) {
  handle_ = handle;
  locate_ = std::move(locate);
  path_.clear();
  replaces_.clear();
  owned_ = true;
}

void CreatedFile::named(std::string path) { path_ = std::move(path); }

// Nothing that stands under a staging name is ever truncated or replaced: it may be a file of
// the user's.
DosReply<> CreatedFile::stage(std::string_view name) {
  DosReply<uint16_t> created;
  for (int choice = 0; choice < STAGING_NAMES; ++choice) {
    std::string staging = stagingName(name, choice);
    created = dos_.createNewHandle(staging, 0);
    if (created.kind == FileError::FileExists) continue;
    if (!created.ok()) break;
    own(created.value, {});
    path_ = std::move(staging);
    replaces_ = name;
    return {};
  }
  return {{}, created.status, created.kind};
}

// The old file goes only once the new one is whole and closed; between the two steps the name
// holds nothing, never a part of either. A file that a creation would refuse to truncate
// (read-only, hidden, system) is not replaced either.
bool CreatedFile::replace() {
  if (!close()) return false;
  const DosReply<uint8_t> attributes = dos_.getAttributes(replaces_);
  if (attributes.ok()) {
    if (attributes.value & (dosattr::READ_ONLY | dosattr::HIDDEN | dosattr::SYSTEM)) return false;
    if (!dos_.deleteFile(replaces_).ok()) return false;
  } else if (attributes.kind != FileError::FileNotFound) {
    return false;
  }
  if (!dos_.renameFile(path_, replaces_).ok()) return false;
  keep();
  return true;
}

bool CreatedFile::close() {
  if (handle_ && !dos_.closeHandle(*handle_).ok()) return false;
  handle_.reset();
  return true;
}

void CreatedFile::dropHandle() {
  if (handle_) dos_.closeHandle(*handle_);
  handle_.reset();
}

// A file not yet named is looked for where it was created; one that is not there any more
// counts as deleted.
bool CreatedFile::remove() {
  dropHandle();
  if (path_.empty()) {
    const DosReply<std::string> found = locate_();
    if (found.kind == FileError::FileNotFound) {
      owned_ = false;
      return true;
    }
    if (!found.ok()) return false;
    path_ = found.value;
  }
  const DosReply<> deleted = dos_.deleteFile(path_);
  if (deleted.ok() || deleted.kind == FileError::FileNotFound) owned_ = false;
  return !owned_;
}

bool replaceWithLines(DosServices& dos, std::string_view name,
                      std::span<const std::string_view> lines) {
  CreatedFile file(dos);
  if (!file.stage(name).ok()) return false;
  for (std::string_view line : lines)
    if (!dos.writeLine(*file.handle(), line).ok()) return false;
  return file.replace();
}

}  // namespace vqx
