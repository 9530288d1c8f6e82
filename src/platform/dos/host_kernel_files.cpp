// Handles: open, create, read, write, close, date and time.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos/dos_attributes.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/drive_usage.h"
#include "platform/dos/file_descriptor.h"
#include "platform/dos/host_error.h"
#include "platform/dos/host_kernel.h"

namespace vqx {

namespace {

bool writeProtectedMode(mode_t mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// Pipes, sockets and devices are never opened: opening one may block or act on a device.
// They are refused from their status first, and again from the descriptor should one have
// taken a file's place in between; opened without blocking, a pipe that took the name
// cannot keep the open waiting. An exclusive create makes a new, empty regular file or
// fails, so it opens nothing else and needs no status (st is left as it was).
// The path is taken from dirFd (AT_FDCWD: a whole path).
FileDescriptor openRegular(int dirFd, const char* path, int flags, mode_t mode, struct stat& st) {
  const bool exclusive = (flags & O_EXCL) != 0;
  if (!exclusive && fstatat(dirFd, path, &st, 0) == 0 && !S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
    return {};
  }
  FileDescriptor fd(
      ::openat(dirFd, path, flags | (exclusive ? 0 : O_NONBLOCK) | O_NOCTTY | O_CLOEXEC, mode));
  if (!fd.isOpen() || exclusive) return fd;
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    fd.close();
    errno = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
    return {};
  }
  // The non-blocking flag stays: it changes nothing for a regular file.
  return fd;
}

// A file whose blocks cover its size has no hole (a file of inline data shows none and is
// looked at as one that may).
bool holdsEveryBlock(const struct stat& st) {
  return static_cast<uint64_t>(st.st_blocks) * 512 >= static_cast<uint64_t>(st.st_size);
}

int openFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::Write:
      return O_WRONLY;
    case OpenMode::ReadWrite:
      return O_RDWR;
    case OpenMode::Read:
      break;
  }
  return O_RDONLY;
}

}  // namespace

DosResult<uint16_t> HostDosKernel::openLocated(const DosLocation& at, OpenMode mode) {
  const std::string path = at.hostPath();
  struct stat st {};
  if (!at.exists()) {
    // A name the listing leaves out (a pipe, a device, a broken link) is there all the same.
    const bool somethingThere = lstat(path.c_str(), &st) == 0;
    return {0, DosStatus::fail(somethingThere ? doserr::ACCESS_DENIED : doserr::FILE_NOT_FOUND)};
  }
  if (at.isDirectory()) {
    confirmed(at);
    return {0, DosStatus::fail(doserr::ACCESS_DENIED)};
  }
  const bool writeProtected = at.drive->readOnly || !writableThere(path).ok();
  if (mode != OpenMode::Read && writeProtected)
    return {0, DosStatus::criticalError(critical::WRITE_PROTECTED)};
  FileDescriptor fd = mode == OpenMode::Read
                          ? openListedForReading(at, path, st)
                          : openRegular(AT_FDCWD, path.c_str(), openFlags(mode), 0, st);
  if (!fd.isOpen()) return {0, hostFailure(at)};
  if (mode != OpenMode::Read && writeProtectedMode(st.st_mode))
    return {0, DosStatus::fail(doserr::ACCESS_DENIED)};
  return addOpened(std::move(fd), st, at, mode, writeProtected);
}

DosResult<uint16_t> HostDosKernel::openNamedForReading(const DosLocation& at) {
  const std::string path = at.hostPath();
  struct stat st {};
  // A directory read from for the first time is opened once, so that its files are reached
  // through its descriptor from then on; its names are not read, the exact host name being
  // all a read needs. One that cannot be opened is not ready, as always.
  if (!cache_.openForReading(at.dirHost)) return {0, hostErrorStatus(errno)};
  FileDescriptor fd = openListedForReading(at, path, st);
  if (!fd.isOpen()) {
    // A name no listing shows (a link that leads nowhere) is there all the same.
    const int err = errno;
    if (err == ENOENT && lstat(path.c_str(), &st) == 0)
      return {0, DosStatus::fail(doserr::ACCESS_DENIED)};
    return {0, hostErrorStatus(err)};
  }
  return addOpened(std::move(fd), st, at, OpenMode::Read,
                   at.drive->readOnly || !writableThere(path).ok());
}

FileDescriptor HostDosKernel::openListedForReading(const DosLocation& at, const std::string& path,
                                                   struct stat& st) {
  // A file that is only read is reached through its directory's descriptor where the layer
  // keeps one: no path is walked again, and it is a file of the very directory listed.
  const int dirFd = cache_.descriptorOf(at.dirHost);
  if (dirFd < 0) return openRegular(AT_FDCWD, path.c_str(), O_RDONLY, 0, st);
  return openRegular(dirFd, at.hostName().c_str(), O_RDONLY, 0, st);
}

DosResult<uint16_t> HostDosKernel::addOpened(FileDescriptor fd, const struct stat& st,
                                             const DosLocation& at, OpenMode mode,
                                             bool writeProtected) {
  OpenFile file{std::move(fd), at.drive->letter, mode, at.dirHost, at.hostName()};
  // A handle that only reads stores nothing unless a date is set through it.
  file.storesAttributes = mode != OpenMode::Read && attributesWritable(*at.drive, file.hostPath());
  file.writeProtected = writeProtected;
  file.solid = holdsEveryBlock(st);
  if (mode == OpenMode::Read) file.readPosition = 0;
  file.sizeAtOpen = static_cast<uint64_t>(st.st_size);
  file.stampAtOpen = stampOf(st);
  return handles_.add(std::move(file));
}

DosResult<uint16_t> HostDosKernel::createLocated(const DosLocation& at, uint8_t attr,
                                                 bool copyTarget) {
  if (at.isDirectory()) {
    confirmed(at);
    return {0, DosStatus::fail(doserr::ACCESS_DENIED)};
  }
  const std::string path = at.hostPath();
  const std::string hostName = at.hostName();
  struct stat existing {};
  const bool linkReplaced =
      copyTarget && at.entry && lstat(path.c_str(), &existing) == 0 && S_ISLNK(existing.st_mode);
  if (at.entry && !linkReplaced) {
    if (stat(path.c_str(), &existing) != 0) return {0, hostFailure(at)};
    const uint8_t stored = storedAttributes(path, hostName);
    if (writeProtectedMode(existing.st_mode) || (stored & (dosattr::HIDDEN | dosattr::SYSTEM))) {
      return {0, DosStatus::fail(doserr::ACCESS_DENIED)};
    }
  }
  const bool fresh = !at.entry || linkReplaced;
  // A new file lies where its directory really lies; a link that goes is judged by that
  // directory too, as its new file will be.
  const std::string place =
      fresh ? joinHostPath(realDirectoryOf(at.dirHost), hostName) : realPathOf(path);
  const DosStatus there = writableAt(place);
  if (!there.ok()) return {0, there};
  const bool storable = isWithin(at.drive->hostRoot, place);
  // A copy target has its source's archive bit from the start, so a complete copy stores
  // its bits no second time; read-only, hidden and system, which would refuse its deletion
  // or its creation anew, wait until it is complete.
  const uint8_t made =
      copyTarget ? attr & dosattr::ARCHIVE : static_cast<uint8_t>(attr | dosattr::ARCHIVE);
  if (!storable && (made & (dosattr::READ_ONLY | dosattr::HIDDEN | dosattr::SYSTEM)))
    return {0, DosStatus::fail(doserr::ACCESS_DENIED)};
  // A new copy target goes into its table unchecked where the table takes one; else the
  // table was checked against the host a moment ago, in this same call.
  const bool unchecked = copyTarget && !at.entry && cache_.takesUncheckedNewFiles(at.dirHost);
  const std::optional<DirStamp> before =
      unchecked ? std::nullopt
                : (copyTarget ? cache_.checkedStamp(at.dirHost) : dirStamp(at.dirHost));
  struct stat st {};
  // A name without an entry must not exist yet: whatever the listing leaves out there (a
  // pipe, a device, a link pointing elsewhere) is never opened or written through.
  if (linkReplaced && unlink(path.c_str()) != 0) return {0, hostErrorStatus(errno)};
  FileDescriptor fd =
      openRegular(AT_FDCWD, path.c_str(), O_RDWR | O_CREAT | (fresh ? O_EXCL : 0), 0666, st);
  if (!fd.isOpen()) return {0, hostFailure(at)};
  // Only what has contents is truncated: on ext4 a truncation to zero also makes the close
  // flush the whole file, which a new file does not need.
  if (st.st_size > 0 && ftruncate(fd.get(), 0) != 0) return {0, hostErrorStatus(errno)};
  noteUsage(at.drive->letter, static_cast<uint64_t>(st.st_size), 0);
  // A dot file keeps the hidden look it has without stored bits, except a copy target, which
  // shows its source's archive bit and no other until it is complete. The bits are stored
  // while the file is still writable: only root may change them on a read-only file. A new
  // file shows no bits without stored ones, so it stores none where none are wanted.
  const bool dotName = !hostName.empty() && hostName[0] == '.';
  const uint8_t dotHidden = !copyTarget && dotName ? dosattr::HIDDEN : 0;
  if (storable && (!fresh || made != 0 || dotName)) {
    storeAttributes(path, made | dotHidden);
    if ((made & dosattr::READ_ONLY) && fstat(fd.get(), &st) == 0)
      fchmod(fd.get(), st.st_mode & 07777 & ~(S_IWUSR | S_IWGRP | S_IWOTH));
  }
  // A replaced link keeps its name, and with it its entry.
  std::optional<std::string> dosName;
  if (unchecked)
    dosName = cache_.noteUncheckedNewFile(at.dirHost, hostName);
  else if (fresh)
    cache_.noteChange(at.dirHost, before, {"", at.entry ? "" : hostName, false});
  OpenFile file{std::move(fd), at.drive->letter, OpenMode::ReadWrite, at.dirHost, hostName};
  if (dosName) file.dosName = std::move(*dosName);
  file.archiveSet = true;
  file.storesAttributes = storable;
  return handles_.add(std::move(file));
}

DosResult<uint16_t> HostDosKernel::open(std::string_view path, OpenMode mode) {
  return answer([&] { return openOnce(path, mode); });
}

DosResult<uint16_t> HostDosKernel::openOnce(std::string_view path, OpenMode mode) {
  DosLocation at;
  const Access access = mode == OpenMode::Read ? Access::Reading : Access::Changing;
  const DosStatus status = locate(path, access, at);
  if (!status.ok()) return {0, status};
  DosResult<uint16_t> opened = openLocated(at, mode);
  if (opened.ok() && mode == OpenMode::Read && at.entry && PathResolver::isWholePath(path)) {
    OpenFile* file = handles_.find(opened.value);
    file->openedAs = path;
    file->dosName = at.entry->dosName;
    lastOpenedToRead_ = opened.value;
  }
  return opened;
}

DosResult<uint16_t> HostDosKernel::create(std::string_view path, uint8_t attr) {
  return answer([&] { return createOnce(path, attr, false); });
}

DosResult<uint16_t> HostDosKernel::createNew(std::string_view path, uint8_t attr) {
  return answer([&] { return createOnce(path, attr, true); });
}

DosResult<uint16_t> HostDosKernel::createOnce(std::string_view path, uint8_t attr, bool onlyNew) {
  DosLocation at;
  const DosStatus status = locate(path, Access::Changing, at);
  if (!status.ok()) return {0, status};
  return onlyNew ? createLocatedNew(at, attr) : createLocated(at, attr);
}

DosResult<uint16_t> HostDosKernel::createLocatedNew(const DosLocation& at, uint8_t attr,
                                                    bool copyTarget) {
  if (at.exists()) return {0, DosStatus::fail(doserr::FILE_EXISTS)};
  DosResult<uint16_t> created = createLocated(at, attr, copyTarget);
  // Without an entry the creation is exclusive: whatever took the name since the directory
  // was read, or stands there unlisted (a pipe, a link that leads nowhere), refuses it.
  struct stat st {};
  if (!created.ok() && lstat(at.hostPath().c_str(), &st) == 0)
    created.status = DosStatus::fail(doserr::FILE_EXISTS);
  return created;
}

OpenFile* HostDosKernel::handleFor(uint16_t handle, DosStatus& status) {
  OpenFile* file = handles_.find(handle);
  status = file == nullptr ? DosStatus::fail(doserr::INVALID_HANDLE) : DosStatus::success();
  if (file != nullptr) file->stampAtOpen.reset();
  return file;
}

DosResult<uint16_t> HostDosKernel::read(uint16_t handle, std::span<uint8_t> buffer) {
  DosStatus status;
  OpenFile* file = handleFor(handle, status);
  if (file == nullptr) return {0, status};
  if (file->mode == OpenMode::Write) return {0, DosStatus::fail(doserr::ACCESS_DENIED)};
  const std::size_t wanted = std::min(buffer.size(), LARGEST_TRANSFER);
  std::size_t done = 0;
  while (done < wanted) {
    const ssize_t got = ::read(file->fd.get(), buffer.data() + done, wanted - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {0, hostErrorStatus(errno)};
    if (got == 0) break;
    const bool shortRead = static_cast<std::size_t>(got) < wanted - done;
    done += static_cast<std::size_t>(got);
    // A regular file reads short only at its end: one read short at the size it was opened
    // with needs no second read to find the end.
    if (file->readPosition) *file->readPosition += static_cast<uint64_t>(got);
    if (shortRead && file->readPosition && *file->readPosition >= file->sizeAtOpen) break;
  }
  return {static_cast<uint16_t>(done), DosStatus::success()};
}

std::optional<uint64_t> HostDosKernel::roomAt(char letter, uint64_t size, uint64_t position) {
  const std::optional<uint64_t> free = driveFree(*drives_.find(letter));
  if (!free) return std::nullopt;
  const uint64_t allowedEnd = clusterRounded(size) + *free / CLUSTER_BYTES * CLUSTER_BYTES;
  return allowedEnd > position ? allowedEnd - position : 0;
}

DosResult<uint16_t> HostDosKernel::writeBytes(OpenFile& file, std::span<const uint8_t> data) {
  // Only a drive of a given size, and a write of nothing, need to know where the write lands.
  const bool placed = data.empty() || drives_.find(file.drive)->capacityBytes != 0;
  uint64_t oldSize = 0;
  uint64_t start = 0;
  if (placed) {
    struct stat st {};
    if (fstat(file.fd.get(), &st) != 0) return {0, hostErrorStatus(errno)};
    const off_t offset = lseek(file.fd.get(), 0, SEEK_CUR);
    if (offset < 0) return {0, hostErrorStatus(errno)};
    oldSize = static_cast<uint64_t>(st.st_size);
    start = static_cast<uint64_t>(offset);
  }
  if (data.empty()) {
    // A write of nothing sets the file's end at the current position, as in DOS.
    if (ftruncate(file.fd.get(), static_cast<off_t>(start)) != 0)
      return {0, hostErrorStatus(errno)};
    noteUsage(file.drive, oldSize, start);
    return {0, DosStatus::success()};
  }
  std::size_t wanted = data.size();
  if (const std::optional<uint64_t> room =
          placed ? roomAt(file.drive, oldSize, start) : std::nullopt)
    wanted = static_cast<std::size_t>(std::min<uint64_t>(wanted, *room));
  std::size_t done = 0;
  while (done < wanted) {
    const ssize_t put = ::write(file.fd.get(), data.data() + done, wanted - done);
    if (put < 0 && errno == EINTR) continue;
    // A file-size limit is a full disk as well (the program ignores its SIGXFSZ).
    if (put < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) break;
    if (put < 0) return {static_cast<uint16_t>(done), hostErrorStatus(errno)};
    done += static_cast<std::size_t>(put);
  }
  if (placed) noteUsage(file.drive, oldSize, std::max<uint64_t>(oldSize, start + done));
  return {static_cast<uint16_t>(done), DosStatus::success()};
}

DosResult<uint16_t> HostDosKernel::write(uint16_t handle, std::span<const uint8_t> data) {
  DosStatus status;
  OpenFile* file = handleFor(handle, status);
  if (file == nullptr) return {0, status};
  if (file->mode == OpenMode::Read) return {0, DosStatus::fail(doserr::ACCESS_DENIED)};
  data = data.first(std::min(data.size(), LARGEST_TRANSFER));
  markArchived(*file);
  return writeBytes(*file, data);
}

DosStatus HostDosKernel::close(uint16_t handle) {
  DosStatus status;
  OpenFile* file = handleFor(handle, status);
  if (file == nullptr) return status;
  std::optional<OpenFile> closing = handles_.take(handle);
  if (closing->pendingTime) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, {closing->pendingTime->hostTime, 0}};
    if (futimens(closing->fd.get(), times) == 0)
      markArchived(*closing);
    else
      status = hostErrorStatus(errno);
  }
  const int closeError = closing->fd.close();
  if (status.ok()) status = hostErrorStatus(closeError, HostErrorOn::Close);
  return status;
}

DosStatus HostDosKernel::setFileDateTime(uint16_t handle, uint16_t date, uint16_t time) {
  DosStatus status;
  OpenFile* file = handleFor(handle, status);
  if (file == nullptr) return status;
  if (file->writeProtected) return DosStatus::criticalError(critical::WRITE_PROTECTED);
  // A date goes only where attributes may: never through a link to a file elsewhere. Taking
  // effect, it marks the file changed, so from here on the handle stores the archive bit.
  if (!file->storesAttributes && !attributesWritable(*drives_.find(file->drive), file->hostPath()))
    return DosStatus::fail(doserr::ACCESS_DENIED);
  file->storesAttributes = true;
  file->pendingTime = OpenFile::PendingTime{{date, time}, fromDosDateTime(date, time)};
  return DosStatus::success();
}

DosResult<uint32_t> HostDosKernel::getFileDateTime(uint16_t handle) {
  DosStatus status;
  OpenFile* file = handleFor(handle, status);
  if (file == nullptr) return {0, status};
  DosDateTime stamp;
  if (file->pendingTime) {
    stamp = file->pendingTime->stamp;
  } else {
    struct stat st {};
    if (fstat(file->fd.get(), &st) != 0) return {0, hostErrorStatus(errno)};
    stamp = toDosDateTime(st.st_mtime);
  }
  return {static_cast<uint32_t>(stamp.date) << 16 | stamp.time, DosStatus::success()};
}

}  // namespace vqx
