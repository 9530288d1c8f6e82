/*
 * Maps DOS drives onto host directories and answers the calls about drives: current drive and
 * directory, free space, flushing and a change of disk. Calls on a path go through checkDrive,
 * which finds the drive, asks whether it is ready and refuses changes on a read-only one, before
 * the resolver turns the path into a host location. Readiness, directory tables, real paths and
 * used bytes are kept between calls, so failed host calls on a location go to hostFailure, which
 * drops what they disprove and sets the flag that makes answer() repeat the call.
 */
#include "platform/dos/host_kernel.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/drive_usage.h"
#include "platform/dos/file_descriptor.h"
#include "platform/dos/host_dir.h"
#include "platform/dos/host_error.h"

namespace vqx {

std::unique_ptr<DosKernel> DosKernel::create(const std::vector<DriveMapping>& drives,
                                             const std::string& startDir, std::string& error) {
  auto kernel = std::make_unique<HostDosKernel>();
  if (!kernel->init(drives, startDir, error)) return nullptr;
  return kernel;
}

bool HostDosKernel::init(const std::vector<DriveMapping>& drives, const std::string& startDir,
                         std::string& error) {
  if (drives.empty()) {
    error = "no drive is mapped";
    return false;
  }
  for (const DriveMapping& mapping : drives) {
    if (!drives_.add(mapping, error)) return false;
  }
  std::vector<std::string> below;
  // A start directory outside the mapped drives is no error: the kernel then starts on C:, or on
  // the lowest letter where C: is not mapped.
  Drive* start = drives_.containing(startDir, below);
  if (start == nullptr) {
    drives_.setCurrent(drives_.find('C') != nullptr ? 'C' : drives_.lowestLetter());
    return true;
  }
  drives_.setCurrent(start->letter);
  std::string host = start->hostRoot;
  for (const std::string& name : below) {
    const std::optional<std::string> dosName = cache_.dosNameOf(host, name);
    // A name without a DOS name ends the walk, and the kernel starts in the deepest directory that
    // has one. The host path grows along with the parts because each name is looked up in its own
    // parent.
    if (!dosName) break;
    start->currentDir.push_back({name, *dosName});
    host = joinHostPath(host, name);
  }
  return true;
}

DosStatus HostDosKernel::writableThere(const std::string& hostPath) const {
  // Without a read-only drive no place can be protected, which saves finding the real path.
  if (!drives_.anyReadOnly()) return DosStatus::success();
  return writableAt(realPathOf(hostPath));
}

DosStatus HostDosKernel::writableAt(const std::string& realPath) const {
  const Drive* holder = drives_.holding(realPath);
  return holder != nullptr && holder->readOnly ? DosStatus::criticalError(critical::WRITE_PROTECTED)
                                               : DosStatus::success();
}

bool HostDosKernel::attributesWritable(const Drive& drive, const std::string& hostPath) const {
  return isWithin(drive.hostRoot, realPathOf(hostPath));
}

std::string HostDosKernel::realPathOf(const std::string& hostPath) const {
  const std::size_t slash = hostPath.rfind('/');
  struct stat st {};
  // Only a link, or a path with no directory part to split off, is resolved whole. Otherwise the
  // last name is appended as it is, so this also works for a file that does not exist yet.
  if (slash == std::string::npos || slash == 0 ||
      (lstat(hostPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode)))
    return realHostPath(hostPath);
  return joinHostPath(realDirectoryOf(hostPath.substr(0, slash)), hostPath.substr(slash + 1));
}

const std::string& HostDosKernel::realDirectoryOf(const std::string& dir) const {
  auto real = realDirectories_.find(dir);
  // The reference returned points into the map. It survives later insertions but not the clear()
  // in hostFailure or mediumMayChange, so use or copy it before either runs.
  if (real == realDirectories_.end()) real = realDirectories_.emplace(dir, realHostPath(dir)).first;
  return real->second;
}

DosStatus HostDosKernel::checkDrive(std::string_view path, Access access) {
  Drive* drive = nullptr;
  std::string_view rest;
  DosStatus status = resolver_.drive(path, drive, rest);
  if (!status.ok()) return status;
  // Readiness comes before write protection: a read-only drive that is not ready reports that it
  // is not ready.
  status = readiness(*drive);
  if (!status.ok()) return status;
  if (access == Access::Changing && drive->readOnly) {
    return DosStatus::criticalError(critical::WRITE_PROTECTED);
  }
  return DosStatus::success();
}

DosStatus HostDosKernel::readiness(Drive& drive) {
  if (drive.knownReady) {
    // Drive C sets bit 2 (value 4). A drive really asked below sets no bit, since its answer is
    // fresh and needs no second look after a failure.
    assumedReady_ |= uint32_t{1} << (drive.letter - 'A');
    return DosStatus::success();
  }
  const DosStatus status = driveReadiness(drive);
  drive.knownReady = status.ok();
  return status;
}

DosStatus HostDosKernel::readinessAfterFailure(DosStatus failed) {
  // Only drives whose check was skipped are asked again. If all are still ready, the original
  // failure stands; if several are not, the last letter's status is returned.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if ((assumedReady_ & (uint32_t{1} << (letter - 'A'))) == 0) continue;
    Drive* drive = drives_.find(letter);
    const DosStatus ready = driveReadiness(*drive);
    drive->knownReady = ready.ok();
    if (!ready.ok()) failed = ready;
  }
  return failed;
}

DosStatus HostDosKernel::locate(std::string_view path, Access access, DosLocation& out) {
  const DosStatus status = checkDrive(path, access);
  return status.ok() ? resolver_.locate(path, out, access == Access::Changing) : status;
}

DosStatus HostDosKernel::hostFailure(const DosLocation& at) {
  // Saved before anything else can overwrite errno, so call this directly after the host call that
  // failed.
  const int err = errno;
  const bool contradicted =
      at.entry ? err == ENOENT || err == ENOTDIR || (err == EISDIR && !at.isDirectory())
               : err == EEXIST;
  // Whatever the layer took for known may be out of date after a failure.
  realDirectories_.clear();
  if (contradicted && !at.isRoot()) {
    cache_.distrust(at.dirHost);
    contradicted_ = true;
  }
  return hostErrorStatus(err);
}

bool HostDosKernel::confirmed(const DosLocation& at) {
  if (!at.entry) return true;
  const HostKind kind = hostKind(at.hostPath());
  if (kind == HostKind::Other || (kind == HostKind::Directory) == at.entry->isDirectory)
    return true;
  cache_.distrust(at.dirHost);
  contradicted_ = true;
  return false;
}

DosStatus HostDosKernel::locateDirectory(std::string_view path, Access access, DosLocation& out) {
  const DosStatus status = checkDrive(path, access);
  return status.ok() ? resolver_.directory(path, out) : status;
}

DosStatus HostDosKernel::setCurrentDrive(char letter) {
  // Zero becomes '?', which is no drive letter, so it is refused here, whereas diskSpace passes
  // find(0) on purpose.
  Drive* drive = drives_.find(letter == 0 ? '?' : letter);
  if (drive == nullptr) return DosStatus::fail(doserr::INVALID_DRIVE);
  drives_.setCurrent(drive->letter);
  return DosStatus::success();
}

DosResult<std::string> HostDosKernel::currentDirectory(char letter) const {
  const Drive* drive = drives_.find(letter);
  if (drive == nullptr) return {{}, DosStatus::fail(doserr::INVALID_DRIVE)};
  std::string path;
  for (const PathPart& part : drive->currentDir) path += "\\" + part.dosName;
  return {path.empty() ? "\\" : path, DosStatus::success()};
}

DosStatus HostDosKernel::changeDirectory(std::string_view path) {
  // The tables alone may answer for the way there, so the drive itself is asked again.
  drives_.forgetReadiness();
  DosLocation at;
  const DosStatus status = locateDirectory(path, Access::Reading, at);
  if (!status.ok()) return status;
  // Replaced only once the whole path has resolved, so a failed change keeps the old directory. It
  // belongs to the drive the path names, and the current drive stays as it is.
  at.drive->currentDir = std::move(at.dirParts);
  return DosStatus::success();
}

std::optional<uint64_t> HostDosKernel::driveFree(Drive& drive) {
  if (drive.capacityBytes == 0) return std::nullopt;
  // The tree is counted once, at first need; noteUsage then keeps the figure up to date. Contents
  // larger than the capacity give 0 free, not a wrapped number.
  if (!drive.usedBytes) drive.usedBytes = usedClusterBytes(drive.hostRoot);
  return drive.capacityBytes > *drive.usedBytes ? drive.capacityBytes - *drive.usedBytes : 0;
}

void HostDosKernel::noteUsage(char letter, uint64_t oldSize, uint64_t newSize) {
  Drive* drive = drives_.find(letter);
  // With no count yet there is nothing to adjust: the first count will see the file as it is by
  // then.
  if (drive == nullptr || !drive->usedBytes) return;
  // Added before subtracting, so the unsigned sum cannot wrap below zero. If clusters were 4096
  // bytes, growth from 5000 to 9000 would add 12288 and take off 8192.
  const uint64_t used = *drive->usedBytes + clusterRounded(newSize);
  const uint64_t freed = clusterRounded(oldSize);
  drive->usedBytes = used > freed ? used - freed : 0;
}

namespace {

// A file-size limit the program was started under (ulimit -f) holds on every drive.
uint64_t largestFile() {
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
  return static_cast<uint64_t>(limit.rlim_cur);
}

}  // namespace

DosResult<DiskSpace> HostDosKernel::diskSpace(uint8_t driveNumber) {
  // Zero is the current drive, 1 is A: and 3 gives 'A' + 3 - 1, which is C:. Numbers above 26 have
  // no letter.
  Drive* drive = driveNumber == 0    ? drives_.find(0)
                 : driveNumber <= 26 ? drives_.find(static_cast<char>('A' + driveNumber - 1))
                                     : nullptr;
  if (drive == nullptr) return {{}, DosStatus::fail(doserr::INVALID_DRIVE)};
  // The host's figures are asked for, which fails for a drive that went away; a drive with
  // a size answers from the layer's own count, so it is always asked whether it is ready.
  if (drive->capacityBytes == 0) return readyChecked([&] { return hostSpace(*drive); });
  const DosStatus status = driveReadiness(*drive);
  if (!status.ok()) return {{}, status};
  return {{drive->capacityBytes, *driveFree(*drive), largestFile()}, DosStatus::success()};
}

DosResult<DiskSpace> HostDosKernel::hostSpace(Drive& drive) {
  const DosStatus status = readiness(drive);
  if (!status.ok()) return {{}, status};
  struct statvfs vfs {};
  if (statvfs(drive.hostRoot.c_str(), &vfs) != 0) return {{}, hostErrorStatus(errno)};
  // Block counts are in fragment units; the block size stands in where the host gives no fragment
  // size.
  const uint64_t unit = vfs.f_frsize != 0 ? vfs.f_frsize : vfs.f_bsize;
  return {{static_cast<uint64_t>(vfs.f_blocks) * unit, static_cast<uint64_t>(vfs.f_bavail) * unit,
           largestFile()},
          DosStatus::success()};
}

DosStatus HostDosKernel::flushDrive(char letter) {
  Drive* drive = drives_.find(letter);
  if (drive == nullptr) return DosStatus::fail(doserr::INVALID_DRIVE);
  DosStatus status = driveReadiness(*drive);
  if (!status.ok()) return status;
  // syncfs flushes the whole file system that holds the descriptor, so the drive's root directory
  // is enough.
  const FileDescriptor root(::open(drive->hostRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!root.isOpen()) return hostErrorStatus(errno);
  if (syncfs(root.get()) != 0) status = hostErrorStatus(errno);
  // Once its writes are on the medium, a disk may be taken out and another put in.
  mediumMayChange(drive->letter);
  return status;
}

void HostDosKernel::mediumMayChange(char letter) {
  Drive* drive = drives_.find(letter == 0 ? '?' : letter);
  if (drive == nullptr) return;
  // The real paths are cleared for all drives, as a link on another drive may lead into this one.
  // The drive's current directory is kept.
  cache_.forgetPathsBelow(drive->hostRoot);
  drive->usedBytes.reset();
  drive->knownReady = false;
  realDirectories_.clear();
}

}  // namespace vqx
