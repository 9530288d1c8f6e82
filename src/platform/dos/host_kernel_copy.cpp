// Copy targets: the file in the target directory with exactly the source's host name, found
// by that name alone, so neither a case twin nor a file that shows the same alias is ever
// reached for another source, and no directory is scanned on a miss.

#include <sys/stat.h>

#include <utility>

#include "platform/dos/dos_name.h"
#include "platform/dos/drive_usage.h"
#include "platform/dos/host_error.h"
#include "platform/dos/host_kernel.h"

namespace vqx {

DosStatus HostDosKernel::exactEntry(const std::string& dirHost, const std::string& hostName,
                                    Access access, std::optional<TableEntry>& entry,
                                    TargetLook look) {
  const bool forNewFile = look == TargetLook::ForNewFile;
  // Reading, a hit needs no check of the directory first: the host call on the file that
  // follows is the check. A miss is looked up again in the current listing. For a new file,
  // its exclusive creation checks a miss too.
  const bool knownAnswers =
      access == Access::Reading || (forNewFile && cache_.takesUncheckedNewFiles(dirHost));
  if (knownAnswers) {
    if (const DirectoryTable* known = cache_.known(dirHost)) {
      if ((entry = known->findHost(hostName)) || forNewFile) return DosStatus::success();
    }
  }
  entry.reset();
  const DirectoryTable* table = cache_.current(dirHost);
  if (table == nullptr) return hostErrorStatus(errno);
  if ((entry = table->findHost(hostName))) return DosStatus::success();
  // Not in a current listing, yet the host may answer for the name: a file system that
  // folds case reaches another name's file under it. That file is the target only when it
  // is the very file the name reaches. Where names of another case are other files, a
  // current listing without the name is the answer.
  if (cache_.foldsCase(dirHost) == false) return DosStatus::success();
  struct stat st {};
  if (stat(joinHostPath(dirHost, hostName).c_str(), &st) != 0) return DosStatus::success();
  std::optional<TableEntry> folded = table->findHostIgnoringCase(hostName);
  struct stat other {};
  if (folded && stat(joinHostPath(dirHost, folded->hostName).c_str(), &other) == 0 &&
      other.st_dev == st.st_dev && other.st_ino == st.st_ino)
    entry = std::move(folded);
  return DosStatus::success();
}

DosStatus HostDosKernel::copySource(std::string_view source, std::optional<TableEntry>& entry) {
  const OpenFile* open = handles_.find(lastOpenedToRead_);
  if (open != nullptr && open->openedAs == source) {
    entry = TableEntry{open->hostName, open->dosName, false};
    return DosStatus::success();
  }
  DosLocation from;
  const DosStatus status = locate(source, Access::Reading, from);
  entry = std::move(from.entry);
  return status;
}

DosStatus HostDosKernel::copyTarget(std::string_view source, std::string_view targetDir,
                                    std::string_view targetName, Access access, DosLocation& out,
                                    TargetLook look) {
  std::optional<TableEntry> from;
  DosStatus status = copySource(source, from);
  if (!status.ok()) return status;
  const std::string name = normalizeDosName(targetName);
  if (!from || name != from->dosName) {
    std::string path(targetDir);
    path += "\\";
    path += targetName;
    return locate(path, access, out);
  }
  status = locateDirectory(targetDir, access, out);
  if (!status.ok()) return status;
  out.name = name;
  out.createAs = from->hostName;
  if (look == TargetLook::NameOnly) return DosStatus::success();
  return exactEntry(out.dirHost, from->hostName, access, out.entry, look);
}

DosResult<uint16_t> HostDosKernel::createCopyTarget(std::string_view source,
                                                    std::string_view targetDir,
                                                    std::string_view targetName, uint8_t attr) {
  return readyChecked(
      [&] { return createCopyTargetOnce(source, targetDir, targetName, attr, false); });
}

DosResult<uint16_t> HostDosKernel::createNewCopyTarget(std::string_view source,
                                                       std::string_view targetDir,
                                                       std::string_view targetName, uint8_t attr) {
  return readyChecked(
      [&] { return createCopyTargetOnce(source, targetDir, targetName, attr, true); });
}

DosResult<uint16_t> HostDosKernel::createCopyTargetOnce(std::string_view source,
                                                        std::string_view targetDir,
                                                        std::string_view targetName, uint8_t attr,
                                                        bool onlyNew) {
  DosLocation at;
  const DosStatus status = copyTarget(source, targetDir, targetName, Access::Changing, at,
                                      onlyNew ? TargetLook::ForNewFile : TargetLook::Entry);
  if (!status.ok()) return {0, status};
  return onlyNew ? createLocatedNew(at, attr, true) : createLocated(at, attr, true);
}

DosResult<uint16_t> HostDosKernel::openCopyTarget(std::string_view source,
                                                  std::string_view targetDir,
                                                  std::string_view targetName, OpenMode mode) {
  return readyChecked([&]() -> DosResult<uint16_t> {
    DosLocation at;
    // Reading a target (a compare) works on a write-protected drive too, and needs no look
    // at its directory: opening the exact name is the look.
    const bool reading = mode == OpenMode::Read;
    const DosStatus status =
        copyTarget(source, targetDir, targetName, reading ? Access::Reading : Access::Changing, at,
                   reading ? TargetLook::NameOnly : TargetLook::Entry);
    if (!status.ok()) return {0, status};
    if (reading && !at.createAs.empty()) return openNamedForReading(at);
    return openLocated(at, mode);
  });
}

DosResult<std::string> HostDosKernel::copyTargetName(std::string_view source,
                                                     std::string_view targetDir,
                                                     std::string_view targetName) {
  return readyChecked([&]() -> DosResult<std::string> {
    DosLocation at;
    const DosStatus status = copyTarget(source, targetDir, targetName, Access::Reading, at);
    if (!status.ok()) return {{}, status};
    if (!at.entry) return {{}, DosStatus::fail(doserr::FILE_NOT_FOUND)};
    return {at.entry->dosName, DosStatus::success()};
  });
}

DosResult<CopyTargetState> HostDosKernel::copyTargetState(std::string_view source,
                                                          std::string_view targetDir,
                                                          std::string_view targetName) {
  // The host's answer that nothing stands there is no failure: the drives need no new look.
  const DosResult<std::optional<CopyTargetState>> state =
      readyChecked([&] { return targetStateOnce(source, targetDir, targetName); });
  if (state.ok() && !state.value) return {{}, DosStatus::fail(doserr::FILE_NOT_FOUND)};
  return {state.ok() ? *state.value : CopyTargetState{}, state.status};
}

DosResult<std::optional<CopyTargetState>> HostDosKernel::targetStateOnce(
    std::string_view source, std::string_view targetDir, std::string_view targetName) {
  DosLocation at;
  const DosStatus status = copyTarget(source, targetDir, targetName, Access::Reading, at);
  if (!status.ok()) return {std::nullopt, status};
  if (!at.exists()) return {std::nullopt, DosStatus::success()};
  const std::string path = at.hostPath();
  struct stat link {};
  struct stat st {};
  if (lstat(path.c_str(), &link) != 0 || stat(path.c_str(), &st) != 0)
    return {std::nullopt, DosStatus::success()};
  CopyTargetState state;
  state.dosName = at.entry ? at.entry->dosName : at.name;
  state.stamp = stampOf(st);
  state.isDirectory = S_ISDIR(st.st_mode);
  state.isLink = S_ISLNK(link.st_mode);
  // What a replacement frees: nothing for a link; on a drive with a size, what the drive's
  // own count gives back; else the blocks the file holds.
  if (!state.isLink && !state.isDirectory) {
    state.spaceHeld = at.drive->capacityBytes != 0 ? clusterRounded(state.stamp.size)
                                                   : static_cast<uint64_t>(st.st_blocks) * 512;
  }
  return {std::move(state), DosStatus::success()};
}

DosResult<std::string> HostDosKernel::handleName(uint16_t handle) {
  DosStatus status;
  const OpenFile* file = handleFor(handle, status);
  if (file == nullptr) return {{}, status};
  if (!file->dosName.empty()) return {file->dosName, DosStatus::success()};
  std::optional<std::string> name = cache_.dosNameOf(file->dirHost, file->hostName);
  if (!name) return {{}, DosStatus::fail(doserr::FILE_NOT_FOUND)};
  return {std::move(*name), DosStatus::success()};
}

DosResult<FileStamp> HostDosKernel::handleStamp(uint16_t handle) {
  OpenFile* file = handles_.find(handle);
  if (file == nullptr) return {{}, DosStatus::fail(doserr::INVALID_HANDLE)};
  FileStamp stamp;
  if (const std::optional<FileStamp> atOpen = std::exchange(file->stampAtOpen, std::nullopt)) {
    stamp = *atOpen;
  } else {
    struct stat st {};
    if (fstat(file->fd.get(), &st) != 0) return {{}, hostErrorStatus(errno)};
    stamp = stampOf(st);
  }
  if (file->pendingTime) stamp.modifiedNs = int64_t{file->pendingTime->hostTime} * 1'000'000'000;
  return {stamp, DosStatus::success()};
}

}  // namespace vqx
