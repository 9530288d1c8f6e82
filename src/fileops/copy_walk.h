#pragma once
// The copy engine's walk, inside the fileops library: one DOS search over the job's search pattern,
// one file at a time, with its retry points named. copy_walk.cpp holds the walk between files,
// copy_file.cpp the copy of the current file.

#include <cstdint>
#include <optional>
#include <string>

#include "dos/created_file.h"
#include "fileops/copy.h"

namespace vqx {

// Where the walk goes on, also after Enter at a disk prompt: the find-first or find-next
// again, the current file from its start (after a disk change: the Esc check, the names and
// the hidden question again), or the current file from the creation of its target.
enum class RetryAt { FindFirst, FindNext, StartFile, CreateTarget };

// Whether bytes fit on the target before a file is begun: in the free space plus what the
// target they replace gives back, and within the largest file the program may write. A file
// system that reports no capacity at all (a memory file system) is not asked for its space:
// there, only a write that stores less is a full disk.
bool fitsOnTarget(const DiskSpace& space, uint64_t freedByTarget, uint64_t bytes);

class CopyWalk {
 public:
  CopyWalk(FileOps& ops, const FileJob& job);
  ~CopyWalk();
  CopyWalk(const CopyWalk&) = delete;
  CopyWalk& operator=(const CopyWalk&) = delete;
  CopyCount run();

 private:
  // Every step either ends the walk with its result or sets at_ to where it goes on.
  using Step = std::optional<WalkEnd>;

  // Between files (copy_walk.cpp).
  void openWindow();
  // call: RetryAt::FindFirst or RetryAt::FindNext.
  Step find(RetryAt call);
  Step startFile();
  Step nextFile();
  Step finished();
  Step fullDisk();
  void showFreeSpace(uint64_t freeBytes);
  bool removableTarget() const;

  // The current file (copy_file.cpp).
  Step copyFile();
  Step checkTarget();
  Step createTarget();
  // The target just created is the walk's until it is complete. roomKnown: the space seen a
  // moment ago leaves the file room, so none is measured.
  Step ownTarget(uint16_t handle, bool roomKnown);
  Step createRefused(FileError refusal);
  // What the free space just measured leaves once `taken` more bytes are on the target.
  void noteRoom(const DiskSpace& space, uint64_t taken);
  // Whether the room last seen, not long ago, takes `bytes` with plenty to spare.
  bool roomFor(uint64_t bytes) const;
  Step resetTarget();
  Step transfer();
  Step complete(uint64_t copiedBytes);
  Step sourceChanged();
  Step diskFault(RetryAt retry);
  void closeHandles();
  // Deletes a target this walk created and did not complete; false when the user gave up at
  // the disk prompt of that deletion.
  bool discardTarget();
  void showProgress();

  FileOps& ops_;
  Browser& b_;
  const FileJob& job_;
  RetryAt at_ = RetryAt::FindFirst;
  CopyCount count_;

  // The current file, as the walk found it.
  DosDirEntry entry_;
  std::string sourcePath_;
  std::string targetName_;
  // The DOS name the copy target shows in targetDir, once it exists: the only name by which
  // the walk reaches it, so another file showing the same alias is never touched.
  std::string targetShown_;
  // What stood under the target's name before the copy: the space replacing it frees.
  uint64_t targetHeld_ = 0;
  bool hiddenReset_ = false;
  std::optional<uint16_t> sourceHandle_;
  // The source as it was opened: one that changes while it is read has no true copy.
  FileStamp sourceStamp_;
  CreatedFile target_;
  uint64_t freeShownAtMs_ = 0;
  // The room the target had left when a file was last begun, less what new files took
  // since: 0 until it was measured, and again after a change of disk.
  uint64_t roomSeen_ = 0;
  uint64_t roomSeenAtMs_ = 0;
};

}  // namespace vqx
