#pragma once
// The mapped drives: each letter's host directory, its write protection and capacity, and
// its own current directory.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_types.h"

namespace vqx {

// One directory on the way from a drive's root: its host name and the DOS name shown for it.
struct PathPart {
  std::string hostName;
  std::string dosName;
};

struct Drive {
  char letter = 'C';
  std::string hostRoot;
  bool readOnly = false;
  uint64_t capacityBytes = 0;
  std::vector<PathPart> currentDir;
  // Bytes the files of a drive with a capacity use, in whole clusters: counted once, then
  // kept as the layer's own creates, writes and deletes change it, so a free-space query
  // costs no walk of the drive; nullopt (at a flush or a possible change of disk): count
  // again at the next use.
  std::optional<uint64_t> usedBytes;
  // Found ready by a call, and taken as ready by the calls after it until one of them fails
  // or the disk may have changed; a failure asks again (see HostDosKernel::readyChecked).
  bool knownReady = false;
};

class DriveTable {
 public:
  // false with a reason when the letter is bad or taken, or the directory is not one.
  bool add(const DriveMapping& mapping, std::string& error);
  // nullptr for a letter that is not mapped; 0 is the current drive.
  Drive* find(char letter);
  const Drive* find(char letter) const;
  char current() const { return current_; }
  void setCurrent(char letter) { current_ = letter; }
  // The drive holding the deepest mapped directory above hostDir, with the path below it.
  Drive* containing(const std::string& hostDir, std::vector<std::string>& below);
  // The drive of the deepest mapped directory that holds a real host path (its links
  // followed); nullptr when none does.
  const Drive* holding(const std::string& realPath) const;
  bool anyReadOnly() const { return anyReadOnly_; }
  // Every drive is asked again whether it is ready at its next call.
  void forgetReadiness();
  char lowestLetter() const;

 private:
  // The slot of the deepest drive whose directory holds a real path, or -1.
  int deepestHolding(const std::string& realPath) const;

  std::array<std::optional<Drive>, 26> drives_;
  char current_ = 'C';
  bool anyReadOnly_ = false;  // a drive's protection is set once, when it is added
};

// Not ready when the drive's directory is missing or unreadable.
DosStatus driveReadiness(const Drive& drive);

// A directory that may not be listed, or listed but not entered (so no entry's size or date
// can be read), is not ready like a drive without its disk, never an empty directory. One
// that is gone is a path not found.
DosStatus directoryReadiness(const std::string& hostDir);

std::string hostPathOf(const Drive& drive, const std::vector<PathPart>& parts);

}  // namespace vqx
