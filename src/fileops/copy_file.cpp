// The copy of the current file, from the creation of its target: the source is opened
// first, so a source that cannot be read never costs a good target its contents; a target
// that is the source itself is skipped; an old target stays unless the file fits in its
// place; a target the walk created is owned until it is complete with its date, time and
// attribute, and deleted on every other way out, never left half-written.

#include <algorithm>
#include <optional>

#include "dos/attribute_bytes.h"
#include "dos/dos_path.h"
#include "fileops/copy_walk.h"
#include "prompts/disk_prompts.h"
#include "prompts/disk_steps.h"

namespace vqx {

namespace {

constexpr MessageBox READ_ONLY_QUESTION(
    {17, 6, 4, 68}, Beep::Full,
    {18, 8, "FILE IS ON TARGET DISK AND IS READ ONLY - OK TO OVERWRITE (Y/N)?"},
    {19, 8, "             PRESS 'Esc' TO TERMINATE COPY PROCESS"});

// About twice a second the free space shows how far a long file has come.
constexpr uint64_t FREE_SPACE_REFRESH_MS = 500;

// A file's chunks grow from the first to 16 times its size while each takes little time, so
// that on a slow drive too the free space and a request to end the program are looked at
// several times a second.
constexpr uint64_t LARGEST_CHUNK_BYTES = 16 * COPY_FIRST_CHUNK;
constexpr uint64_t QUICK_CHUNK_MS = 100;

// The bits a copy target gets only once it is complete: each would refuse its deletion or
// its creation anew.
constexpr uint8_t SET_WHEN_COMPLETE = dosattr::READ_ONLY | dosattr::HIDDEN | dosattr::SYSTEM;

// What a new file must leave of half the room last seen for the space not to be asked for,
// and what each file is taken to cost beyond its bytes (more than any cluster or block).
constexpr uint64_t ROOM_TO_SPARE = 1024 * 1024;
constexpr uint64_t SLACK_PER_FILE = 64 * 1024;

}  // namespace

CopyWalk::Step CopyWalk::copyFile() {
  DosServices& dos = b_.dos;
  targetShown_.clear();
  targetHeld_ = 0;
  const DosReply<uint16_t> source = dos.openHandle(sourcePath_, OpenMode::Read);
  if (!source.ok()) {
    // Gone since the walk listed it: there is nothing left to copy.
    if (source.kind == FileError::FileNotFound) return nextFile();
    return diskFault(RetryAt::CreateTarget);
  }
  sourceHandle_ = source.value;
  const DosReply<FileStamp> opened = dos.handleStamp(*sourceHandle_);
  if (!opened.ok()) return diskFault(RetryAt::CreateTarget);
  sourceStamp_ = opened.value;
  return checkTarget();
}

// What stands under the target's name is looked at before anything is opened for writing. A
// file that fits without the space an old version would free, in the space seen a moment ago
// or measured now, is made straight away where nothing stands under its name yet.
CopyWalk::Step CopyWalk::checkTarget() {
  DosServices& dos = b_.dos;
  const bool roomKnown = roomFor(sourceStamp_.size);
  std::optional<DiskSpace> space;
  const auto measured = [&] {
    const DosReply<DiskSpace> now = dos.getDiskSpace(job_.targetDir[0]);
    if (now.ok()) space = now.value;
    return now.ok();
  };
  if (!roomKnown && !measured()) return diskFault(RetryAt::CreateTarget);
  if (roomKnown || fitsOnTarget(*space, 0, sourceStamp_.size)) {
    const DosReply<uint16_t> created =
        dos.createNewCopyTarget(sourcePath_, job_.targetDir, targetName_, entry_.attribute);
    if (created.ok()) return ownTarget(created.value, roomKnown);
    if (created.kind != FileError::FileExists) {
      closeHandles();
      return createRefused(created.kind);
    }
  }
  const DosReply<CopyTargetState> existing =
      dos.copyTargetState(sourcePath_, job_.targetDir, targetName_);
  if (existing.ok()) {
    const CopyTargetState& there = existing.value;
    // A directory in the way is never changed: it refuses the target as a disk would.
    if (there.isDirectory) return diskFault(RetryAt::CreateTarget);
    // Copying a file onto itself would only truncate it, and a file this walk wrote for an
    // earlier source (its case twin, where the target's file system folds case) is that
    // source's copy: both are skipped as if answered N.
    const bool itself =
        there.stamp.device == sourceStamp_.device && there.stamp.inode == sourceStamp_.inode;
    if (itself || (!there.isLink && ops_.copied.wrote(there.stamp))) {
      closeHandles();
      return nextFile();
    }
    targetShown_ = there.dosName;
    targetHeld_ = there.spaceHeld;
  } else if (existing.kind != FileError::FileNotFound) {
    return diskFault(RetryAt::CreateTarget);
  }
  // An old version is truncated only when the file fits in its place.
  if (!space && !measured()) return diskFault(RetryAt::CreateTarget);
  if (!fitsOnTarget(*space, targetHeld_, sourceStamp_.size)) {
    showFreeSpace(space->freeBytes);
    return fullDisk();
  }
  return createTarget();
}

CopyWalk::Step CopyWalk::createTarget() {
  const DosReply<uint16_t> created =
      b_.dos.createCopyTarget(sourcePath_, job_.targetDir, targetName_, entry_.attribute);
  if (!created.ok()) {
    closeHandles();
    return createRefused(created.kind);
  }
  return ownTarget(created.value, false);
}

CopyWalk::Step CopyWalk::ownTarget(uint16_t handle, bool roomKnown) {
  DosServices& dos = b_.dos;
  target_.own(handle, copyTargetLocator(dos, sourcePath_, job_.targetDir, targetName_));
  if (targetShown_.empty()) {
    const DosReply<std::string> name = dos.handleName(*target_.handle());
    if (!name.ok()) return diskFault(RetryAt::CreateTarget);
    targetShown_ = name.value;
  }
  target_.named(joinPath(job_.targetDir, targetShown_));
  if (roomKnown) {
    roomSeen_ -= std::min(roomSeen_, sourceStamp_.size + SLACK_PER_FILE);
    return transfer();
  }

  // Measured after the truncation, so the space of a replaced target counts as free.
  const DosReply<DiskSpace> space = dos.getDiskSpace(job_.targetDir[0]);
  if (!space.ok()) return diskFault(RetryAt::CreateTarget);
  showFreeSpace(space.value.freeBytes);
  if (!fitsOnTarget(space.value, 0, sourceStamp_.size)) return fullDisk();
  noteRoom(space.value, sourceStamp_.size);
  return transfer();
}

void CopyWalk::noteRoom(const DiskSpace& space, uint64_t taken) {
  roomSeenAtMs_ = b_.ui.keyboard.steadyMs();
  // Without a capacity the fit test only asks for the largest file.
  const uint64_t free = space.totalBytes == 0 ? UINT64_MAX : space.freeBytes;
  roomSeen_ = std::min(free > taken ? free - taken : 0, space.largestFile);
}

bool CopyWalk::roomFor(uint64_t bytes) const {
  return b_.ui.keyboard.steadyMs() - roomSeenAtMs_ < FREE_SPACE_REFRESH_MS &&
         bytes <= roomSeen_ / 2 && roomSeen_ / 2 - bytes >= ROOM_TO_SPARE;
}

CopyWalk::Step CopyWalk::createRefused(FileError refusal) {
  if (refusal != FileError::AccessDenied) return diskFault(RetryAt::CreateTarget);
  // A hidden source's own hidden target refuses its creation: made normal once without a
  // question. Refused again, it is a protected target like any other.
  if (attrbyte::isHiddenFile(entry_.attribute) && !hiddenReset_) {
    hiddenReset_ = true;
    return resetTarget();
  }
  const std::optional<bool> answer = b_.ui.askYesNoOrEsc(READ_ONLY_QUESTION);
  if (!answer) return WalkEnd::Finished;
  if (!*answer) return nextFile();
  return resetTarget();
}

// Only a target known by its own name is made normal: a refusal without one goes to the disk
// prompt instead of to whatever shows that name.
CopyWalk::Step CopyWalk::resetTarget() {
  if (targetShown_.empty() || !b_.dos.setAttributes(joinPath(job_.targetDir, targetShown_), 0).ok())
    return diskFault(RetryAt::CreateTarget);
  at_ = RetryAt::CreateTarget;
  return std::nullopt;
}

// The host moves the bytes, chunk by chunk: fewer than a chunk is the end of the file, and a
// target that takes no more is a full disk. A request to end the program ends it before
// the next chunk.
CopyWalk::Step CopyWalk::transfer() {
  DosServices& dos = b_.dos;
  Keyboard& keyboard = b_.ui.keyboard;
  uint64_t copied = 0;
  uint64_t chunk = COPY_FIRST_CHUNK;
  freeShownAtMs_ = keyboard.steadyMs();
  for (;;) {
    keyboard.endIfRequested();
    const uint64_t startedMs = keyboard.steadyMs();
    const DosReply<TransferCount> moved =
        dos.transferBytes(*sourceHandle_, *target_.handle(), chunk);
    if (!moved.ok()) return diskFault(RetryAt::CreateTarget);
    copied += moved.value.bytes;
    if (moved.value.targetFull) return fullDisk();
    if (moved.value.bytes < chunk) return complete(copied);
    if (keyboard.steadyMs() - startedMs < QUICK_CHUNK_MS)
      chunk = std::min(chunk * 2, LARGEST_CHUNK_BYTES);
    showProgress();
  }
}

CopyWalk::Step CopyWalk::complete(uint64_t copiedBytes) {
  DosServices& dos = b_.dos;
  const DosReply<FileStamp> now = dos.handleStamp(*sourceHandle_);
  if (!now.ok()) return diskFault(RetryAt::CreateTarget);
  if (now.value != sourceStamp_ || copiedBytes != sourceStamp_.size) return sourceChanged();
  if (!dos.closeHandle(*sourceHandle_).ok()) return diskFault(RetryAt::CreateTarget);
  sourceHandle_.reset();
  if (!dos.setFileDateTime(*target_.handle(), entry_.date, entry_.time).ok())
    return diskFault(RetryAt::CreateTarget);
  // The target as it stands complete: a Move erases the source only while it still does.
  const DosReply<FileStamp> written = dos.handleStamp(*target_.handle());
  if (!written.ok() || !target_.close()) return diskFault(RetryAt::CreateTarget);
  // The target was made with the source's archive bit and no other.
  if ((entry_.attribute & SET_WHEN_COMPLETE) != 0 &&
      !dos.setAttributes(joinPath(job_.targetDir, targetShown_), entry_.attribute).ok())
    return diskFault(RetryAt::CreateTarget);
  target_.keep();
  ++count_.filesCopied;
  ops_.copied.add(entry_, copiedBytes, {targetName_, written.value});
  return nextFile();
}

// A source that changed while it was read has no true copy: its target goes before the
// prompt, and Enter copies the file again from its start.
CopyWalk::Step CopyWalk::sourceChanged() {
  if (!discardTarget()) return WalkEnd::Cancelled;
  return diskFault(RetryAt::CreateTarget);
}

// Enter starts the current step again: the find where it failed, or the current file from
// the creation of its target (recreated and copied whole). Esc gives the copy up, without
// the target this walk had begun.
CopyWalk::Step CopyWalk::diskFault(RetryAt retry) {
  closeHandles();
  if (diskWritePrompt(b_.ui) == keys::ENTER) {
    at_ = retry;
    return std::nullopt;
  }
  return WalkEnd::Cancelled;
}

// Closing is best effort here: the handles are given up after a failure.
void CopyWalk::closeHandles() {
  if (sourceHandle_) b_.dos.closeHandle(*sourceHandle_);
  sourceHandle_.reset();
  target_.dropHandle();
}

bool CopyWalk::discardTarget() {
  closeHandles();
  if (!target_.owned()) return true;
  const bool deleted = retryDiskStep(b_.ui, diskWritePrompt, [&] { return target_.remove(); });
  // Given up at the prompt, the target stays as the user chose: it is not asked about again.
  if (!deleted) target_.keep();
  return deleted;
}

void CopyWalk::showProgress() {
  const uint64_t nowMs = b_.ui.keyboard.steadyMs();
  if (nowMs - freeShownAtMs_ >= FREE_SPACE_REFRESH_MS) {
    freeShownAtMs_ = nowMs;
    if (const DosReply<DiskSpace> space = b_.dos.getDiskSpace(job_.targetDir[0]); space.ok())
      showFreeSpace(space.value.freeBytes);
  }
  b_.ui.keyboard.showProgress();
}

}  // namespace vqx
