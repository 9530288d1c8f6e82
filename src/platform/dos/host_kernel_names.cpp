// Operations on names: attributes, delete, directories, rename, identity.

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_attributes.h"
#include "platform/dos/host_error.h"
#include "platform/dos/host_kernel.h"

namespace vqx {

namespace {

// A file counts as read-only in the code below only when all three bits are clear: mode 0444 is
// read-only, 0464 is not.
constexpr mode_t WRITE_BITS = S_IWUSR | S_IWGRP | S_IWOTH;

// ENOTSUP and EOPNOTSUPP have one value on Linux, but POSIX lets them differ, so both are tested.
DosStatus attributeStoreStatus(int err) {
  if (err == ENOTSUP || err == EOPNOTSUPP) return DosStatus::fail(doserr::ACCESS_DENIED);
  return hostErrorStatus(err);
}

}  // namespace

// The work sits in a separate method because answer may run it again; each run starts from a fresh
// DosLocation.
DosResult<uint8_t> HostDosKernel::getAttributes(std::string_view path) {
  return answer([&] { return attributesOf(path); });
}

DosResult<uint8_t> HostDosKernel::attributesOf(std::string_view path) {
  DosLocation at;
  const DosStatus status = locate(path, Access::Reading, at);
  if (!status.ok()) return {0, status};
  if (!at.exists()) return {0, DosStatus::fail(doserr::FILE_NOT_FOUND)};
  const std::string host = at.hostPath();
  struct stat st {};
  if (stat(host.c_str(), &st) != 0) return {0, hostFailure(at)};
  // The root's stored bits are not read; its attributes come from the host mode alone.
  const uint8_t stored = at.isRoot() ? 0 : storedAttributes(host, at.hostName());
  return {dosAttributes(st.st_mode, stored), DosStatus::success()};
}

DosStatus HostDosKernel::setAttributes(std::string_view path, uint8_t attr) {
  return answer([&] { return changeAttributes(path, attr); });
}

// Read-only is carried by the host's write bits, the bits of STORED_ATTRIBUTE_BITS by
// storeAttributes, so one call may need two writes. Both new values are worked out first, and
// nothing on the host changes until every check has passed.
DosStatus HostDosKernel::changeAttributes(std::string_view path, uint8_t attr) {
  DosLocation at;
  DosStatus status = locate(path, Access::Changing, at);
  if (!status.ok()) return status;
  if (!at.exists()) return DosStatus::fail(doserr::FILE_NOT_FOUND);
  // The directory bit may be passed back for an entry that is a directory already, but it cannot
  // turn a file into one.
  if (at.isRoot() || (attr & dosattr::VOLUME) ||
      ((attr & dosattr::DIRECTORY) && !at.isDirectory())) {
    return DosStatus::fail(doserr::ACCESS_DENIED);
  }
  const std::string host = at.hostPath();
  status = writableThere(host);
  if (!status.ok()) return status;
  struct stat st {};
  if (stat(host.c_str(), &st) != 0) return hostFailure(at);
  // The mask drops the file type and keeps setuid, setgid and sticky, so the chmod calls below
  // pass those on instead of clearing them.
  const mode_t before = st.st_mode & 07777;
  mode_t finalMode = before;
  if (!S_ISDIR(st.st_mode)) {
    const bool wantReadOnly = (attr & dosattr::READ_ONLY) != 0;
    // The mode moves only when the read-only state does: 0664 asked to stay writable remains 0664,
    // and 0644 made read-only becomes 0444. Clearing read-only adds the owner's bit alone, so 0444
    // becomes 0644. A directory skips this and keeps its mode.
    if (((before & WRITE_BITS) == 0) != wantReadOnly)
      finalMode = wantReadOnly ? (before & ~WRITE_BITS) : (before | S_IWUSR);
  }
  const uint8_t storedNow = storedAttributes(host, at.hostName());
  uint8_t wanted = attr & STORED_ATTRIBUTE_BITS;
  bool storedChanges = wanted != storedNow;
  if (S_ISDIR(st.st_mode)) {
    // The archive bit is never a directory's; whatever another program stored there stays.
    storedChanges = (wanted & DIRECTORY_STORED_BITS) != (storedNow & DIRECTORY_STORED_BITS);
    wanted = (wanted & DIRECTORY_STORED_BITS) | (storedNow & ~DIRECTORY_STORED_BITS);
  }
  // This comes before the attributesWritable test, so a request that changes nothing succeeds even
  // where a change would be refused.
  if (!storedChanges && finalMode == before) return DosStatus::success();
  // A link to a file elsewhere shows that file's attributes, and they stay its own: they
  // change under its own name, never through the link.
  if (!attributesWritable(*at.drive, host)) return DosStatus::fail(doserr::ACCESS_DENIED);
  if (storedChanges) {
    // Only root may change the extended attribute of a file without write permission, so
    // a read-only file is writable while its stored bits change.
    const bool unlock = !S_ISDIR(st.st_mode) && (before & WRITE_BITS) == 0;
    if (unlock && chmod(host.c_str(), before | S_IWUSR) != 0) return hostErrorStatus(errno);
    const int err = storeAttributes(host, wanted);
    if (err != 0) {
      // A failed store must not leave the file writable. The error is already held in err, so this
      // chmod cannot disturb it.
      if (unlock) chmod(host.c_str(), before);
      return attributeStoreStatus(err);
    }
    // Only a file that stays read-only is locked again here, as in 0444, 0644, 0444. If read-only
    // is being cleared, the chmod below sets the final mode.
    if (unlock && finalMode == before && chmod(host.c_str(), before) != 0)
      return hostErrorStatus(errno);
  }
  // The mode goes last: taking the write bits away first would block the attribute store for
  // anyone but root.
  if (finalMode != before && chmod(host.c_str(), finalMode) != 0) return hostErrorStatus(errno);
  return DosStatus::success();
}

DosStatus HostDosKernel::deleteFile(std::string_view path) {
  return answer([&] { return deleteOnce(path); });
}

DosStatus HostDosKernel::deleteOnce(std::string_view path) {
  DosLocation at;
  const DosStatus status = locate(path, Access::Changing, at);
  if (!status.ok()) return status;
  if (!at.exists()) return DosStatus::fail(doserr::FILE_NOT_FOUND);
  if (at.isDirectory()) {
    confirmed(at);
    return DosStatus::fail(doserr::ACCESS_DENIED);
  }
  const DosStatus there = writableThere(at.dirHost);
  if (!there.ok()) return there;
  const std::string host = at.hostPath();
  struct stat st {};
  // The size and link count used after the unlink have to be read now, while the name still
  // exists.
  if (lstat(host.c_str(), &st) != 0) return hostFailure(at);
  // A link is an entry of its own, without permissions: removing it leaves its target and
  // the target's read-only bit alone.
  const bool isLink = S_ISLNK(st.st_mode);
  // The host's unlink asks for write permission on the directory, not on the file, so without this
  // test a read-only file would be deleted.
  if (!isLink && (st.st_mode & WRITE_BITS) == 0) return DosStatus::fail(doserr::ACCESS_DENIED);
  // The stamp must be taken before the unlink, because noteChange is given the directory's state
  // from before the change.
  const std::optional<DirStamp> before = dirStamp(at.dirHost);
  if (unlink(host.c_str()) != 0) return hostFailure(at);
  cache_.noteChange(at.dirHost, before, {at.hostName(), "", false});
  // Space is released only with the last name: at a link count of 2 the data lives on under the
  // other one.
  if (!isLink && st.st_nlink <= 1)
    noteUsage(at.drive->letter, static_cast<uint64_t>(st.st_size), 0);
  return DosStatus::success();
}

DosStatus HostDosKernel::makeDirectory(std::string_view path) {
  return answer([&] { return makeDirectoryOnce(path); });
}

DosStatus HostDosKernel::makeDirectoryOnce(std::string_view path) {
  DosLocation at;
  const DosStatus status = locate(path, Access::Changing, at);
  if (!status.ok()) return status;
  // Refused only when the host has the name too; answered again otherwise.
  if (at.exists()) {
    confirmed(at);
    return DosStatus::fail(doserr::ACCESS_DENIED);
  }
  const DosStatus there = writableThere(at.dirHost);
  if (!there.ok()) return there;
  const std::optional<DirStamp> before = dirStamp(at.dirHost);
  // The process umask narrows 0777; with a umask of 022 the directory gets 0755.
  if (mkdir(at.hostPath().c_str(), 0777) != 0) return hostFailure(at);
  cache_.noteChange(at.dirHost, before, {"", at.hostName(), true});
  return DosStatus::success();
}

DosStatus HostDosKernel::removeDirectory(std::string_view path) {
  return answer([&] { return removeDirectoryOnce(path); });
}

DosStatus HostDosKernel::removeDirectoryOnce(std::string_view path) {
  DosLocation at;
  const DosStatus status = locate(path, Access::Changing, at);
  if (!status.ok()) return status;
  // A missing name and a plain file get the same answer here, path not found.
  if (!at.exists() || !at.isDirectory()) {
    confirmed(at);
    return DosStatus::fail(doserr::PATH_NOT_FOUND);
  }
  if (at.isRoot()) return DosStatus::fail(doserr::ACCESS_DENIED);
  const std::string host = at.hostPath();
  // Identities are compared instead of paths, so a current directory reached by another route is
  // still recognised.
  const std::optional<FileIdentity> target = fileIdentity(host);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const Drive* drive = drives_.find(letter);
    // The test of target matters: two empty optionals compare equal, so two failed lookups would
    // otherwise pass for the same directory.
    if (drive != nullptr && target &&
        fileIdentity(hostPathOf(*drive, drive->currentDir)) == target) {
      return DosStatus::fail(doserr::CURRENT_DIRECTORY);
    }
  }
  const DosStatus there = writableThere(at.dirHost);
  if (!there.ok()) return there;
  const std::optional<DirStamp> before = dirStamp(at.dirHost);
  if (rmdir(host.c_str()) != 0) return hostFailure(at);
  realDirectories_.clear();
  // The flag describes the added name, so a removal passes false even for a directory.
  cache_.noteChange(at.dirHost, before, {at.hostName(), "", false});
  return DosStatus::success();
}

DosStatus HostDosKernel::rename(std::string_view from, std::string_view to) {
  return answer([&] { return renameOnce(from, to); });
}

DosStatus HostDosKernel::renameOnce(std::string_view from, std::string_view to) {
  Drive* fromDrive = nullptr;
  Drive* toDrive = nullptr;
  std::string_view rest;
  DosStatus status = resolver_.drive(from, fromDrive, rest);
  if (status.ok()) status = resolver_.drive(to, toDrive, rest);
  if (!status.ok()) return status;
  // Different drives are refused before either name is looked up, so this answer does not depend
  // on whether the source exists.
  if (fromDrive != toDrive) return DosStatus::fail(doserr::NOT_SAME_DEVICE);
  DosLocation source;
  DosLocation target;
  status = locate(from, Access::Changing, source);
  if (status.ok()) status = resolver_.locate(to, target, true);
  if (!status.ok()) return status;
  if (!source.exists()) return DosStatus::fail(doserr::FILE_NOT_FOUND);
  if (source.isRoot()) return DosStatus::fail(doserr::ACCESS_DENIED);
  if (target.exists()) {
    confirmed(target);
    return DosStatus::fail(doserr::ACCESS_DENIED);
  }
  status = writableThere(source.dirHost);
  if (status.ok()) status = writableThere(target.dirHost);
  if (!status.ok()) return status;
  const bool sameDir = source.dirHost == target.dirHost;
  const std::optional<DirStamp> sourceBefore = dirStamp(source.dirHost);
  const std::optional<DirStamp> targetBefore = sameDir ? sourceBefore : dirStamp(target.dirHost);
  // RENAME_NOREPLACE makes the host refuse an existing target in the same step. A plain rename
  // would replace a file created since the check above.
  if (renameat2(AT_FDCWD, source.hostPath().c_str(), AT_FDCWD, target.hostPath().c_str(),
                RENAME_NOREPLACE) != 0) {
    // EEXIST concerns the target's name; other failures are reported against the source.
    return hostFailure(errno == EEXIST ? target : source);
  }
  if (source.isDirectory()) realDirectories_.clear();
  const bool isDirectory = source.isDirectory();
  // Within one directory both names go into a single change with one stamp; across two, each
  // directory gets its own change and stamp.
  if (sameDir) {
    cache_.noteChange(source.dirHost, sourceBefore,
                      {source.hostName(), target.hostName(), isDirectory});
  } else {
    cache_.noteChange(source.dirHost, sourceBefore, {source.hostName(), "", false});
    cache_.noteChange(target.dirHost, targetBefore, {"", target.hostName(), isDirectory});
  }
  return DosStatus::success();
}

bool HostDosKernel::sameFile(std::string_view a, std::string_view b) {
  DosLocation first;
  DosLocation second;
  if (!resolver_.locate(a, first).ok() || !resolver_.locate(b, second).ok()) return false;
  if (!first.exists() || !second.exists()) return false;
  const std::optional<FileIdentity> one = fileIdentity(first.hostPath());
  // An identity that cannot be read means false; without the first test two failed reads would
  // compare equal.
  return one && one == fileIdentity(second.hostPath());
}

DosResult<HostIdentity> HostDosKernel::identity(std::string_view path) {
  DosLocation at;
  const DosStatus status = resolver_.locate(path, at);
  if (!status.ok()) return {{}, status};
  if (!at.exists()) return {{}, DosStatus::fail(doserr::FILE_NOT_FOUND)};
  const std::optional<FileIdentity> id = fileIdentity(at.hostPath());
  // Nothing may come between fileIdentity and this line, or errno could be overwritten.
  if (!id) return {{}, hostErrorStatus(errno)};
  return {*id, DosStatus::success()};
}

// Existence is not checked, so a name that is yet to be created gets its host path too.
DosResult<std::string> HostDosKernel::hostPath(std::string_view path) {
  DosLocation at;
  Drive* drive = nullptr;
  std::string_view rest;
  DosStatus status = resolver_.drive(path, drive, rest);
  // The drive pointer may be followed only once resolver_.drive has succeeded; it starts out null.
  if (status.ok()) status = driveReadiness(*drive);
  if (status.ok()) status = resolver_.locate(path, at);
  if (!status.ok()) return {{}, status};
  return {at.hostPath(), DosStatus::success()};
}

}  // namespace vqx
