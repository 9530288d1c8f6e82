/*
 * Keeps the drives in 26 slots indexed by letter and finds the drive for a letter or for a host
 * path. Adding a drive resolves its root once; lookups by host path compare against these stored
 * roots and take the longest that fits, so a nested mapping goes to the inner drive. The free
 * functions probe the host for access or build host paths, and leave the table alone.
 */
#include "platform/dos/drive_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/host_dir.h"
#include "platform/dos/host_error.h"

namespace vqx {

namespace {

// A path that stat cannot reach answers false, so a missing directory can still be mapped.
bool existsAsNonDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace

bool DriveTable::add(const DriveMapping& mapping, std::string& error) {
  char letter = mapping.letter;
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') {
    error = std::string("bad drive letter '") + mapping.letter + "'";
    return false;
  }
  std::optional<Drive>& slot = drives_[static_cast<std::size_t>(letter - 'A')];
  if (slot) {
    error = std::string("drive ") + letter + ": is mapped twice";
    return false;
  }
  if (existsAsNonDirectory(mapping.hostDir)) {
    error = "not a directory: " + mapping.hostDir;
    return false;
  }
  Drive drive;
  drive.letter = letter;
  // A drive whose directory is missing is a drive without its disk: it keeps the absolute
  // path, so creating the directory later makes it ready.
  drive.hostRoot = realHostPath(mapping.hostDir);
  drive.readOnly = mapping.readOnly;
  anyReadOnly_ = anyReadOnly_ || mapping.readOnly;
  drive.capacityBytes = mapping.capacityBytes;
  // The slot is filled only after every check has passed, so a refused mapping leaves its letter
  // free.
  slot = std::move(drive);
  return true;
}

Drive* DriveTable::find(char letter) {
  // The table is not const in this overload, so the const added to share one lookup may be cast
  // away again.
  return const_cast<Drive*>(static_cast<const DriveTable*>(this)->find(letter));
}

const Drive* DriveTable::find(char letter) const {
  if (letter == 0) letter = current_;
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return nullptr;
  const std::optional<Drive>& slot = drives_[static_cast<std::size_t>(letter - 'A')];
  return slot ? &*slot : nullptr;
}

int DriveTable::deepestHolding(const std::string& realPath) const {
  int best = -1;
  for (int i = 0; i < static_cast<int>(drives_.size()); ++i) {
    const std::optional<Drive>& slot = drives_[static_cast<std::size_t>(i)];
    // With C on /srv and D on /srv/games, the path /srv/games/x lies in both, and the longer root
    // picks D. Two drives on the same root resolve to the lower letter, because only a strictly
    // longer root replaces the best so far.
    if (slot && isWithin(slot->hostRoot, realPath) &&
        (best < 0 ||
         slot->hostRoot.size() > drives_[static_cast<std::size_t>(best)]->hostRoot.size()))
      best = i;
  }
  return best;
}

const Drive* DriveTable::holding(const std::string& realPath) const {
  const int index = deepestHolding(realPath);
  return index < 0 ? nullptr : &*drives_[static_cast<std::size_t>(index)];
}

void DriveTable::forgetReadiness() {
  for (std::optional<Drive>& slot : drives_)
    if (slot) slot->knownReady = false;
}

Drive* DriveTable::containing(const std::string& hostDir, std::vector<std::string>& below) {
  const std::string start = realHostPath(hostDir);
  const int index = deepestHolding(start);
  Drive* best = index < 0 ? nullptr : &*drives_[static_cast<std::size_t>(index)];
  below.clear();
  if (best == nullptr) return nullptr;
  // For root /srv and start /srv/a/b the rest is "/a/b"; its leading slash gives an empty part,
  // which the loop skips, leaving a and b. The root "/" is itself the slash, so one character is
  // cut.
  std::string rest = start.substr(best->hostRoot == "/" ? 1 : best->hostRoot.size());
  std::size_t pos = 0;
  while (pos < rest.size()) {
    const std::size_t slash = rest.find('/', pos);
    const std::string part =
        rest.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    if (!part.empty()) below.push_back(part);
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  return best;
}

char DriveTable::lowestLetter() const {
  for (std::size_t i = 0; i < drives_.size(); ++i) {
    if (drives_[i]) return static_cast<char>('A' + i);
  }
  return 'C';
}

DosStatus driveReadiness(const Drive& drive) {
  // One call: "." inside the root needs the root to be a directory that may be entered.
  const std::string self = joinHostPath(drive.hostRoot, ".");
  if (access(self.c_str(), R_OK | X_OK) != 0) return DosStatus::criticalError(critical::NOT_READY);
  return DosStatus::success();
}

DosStatus directoryReadiness(const std::string& hostDir) {
  // AT_EACCESS checks with the effective user and group, the ones that opening the directory would
  // use.
  if (faccessat(AT_FDCWD, hostDir.c_str(), R_OK | X_OK, AT_EACCESS) == 0)
    return DosStatus::success();
  return hostErrorStatus(errno, HostErrorOn::EnteredDirectory);
}

std::string hostPathOf(const Drive& drive, const std::vector<PathPart>& parts) {
  std::string path = drive.hostRoot;
  for (const PathPart& part : parts) path = joinHostPath(path, part.hostName);
  return path;
}

}  // namespace vqx
