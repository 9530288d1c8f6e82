// The copy of the current file, from the creation of its target: the source is opened
// first, so a source that cannot be read never costs a good target its contents; a target
// that is the source itself is skipped; a target the walk created is either completed with
// its date, time and attribute or deleted again, never left half-written.

#include "browser/disk_prompts.h"
#include "browser/disk_steps.h"
#include "dos/attribute_bytes.h"
#include "dos/dos_path.h"
#include "fileops/copy_walk.h"

namespace vqx {

namespace {

constexpr MessageBox READ_ONLY_QUESTION{
    17,
    6,
    4,
    68,
    {{{18, 8, "FILE IS ON TARGET DISK AND IS READ ONLY - OK TO OVERWRITE (Y/N)?"},
      {19, 8, "             PRESS 'Esc' TO TERMINATE COPY PROCESS"}}},
    Beep::Full};

// About twice a second the free space shows how far a long file has come.
constexpr uint64_t FREE_SPACE_REFRESH_MS = 500;

}  // namespace

CopyWalk::Step CopyWalk::copyFile() {
  DosServices& dos = b_.dos;
  targetShown_.clear();
  const DosReply<uint16_t> source = dos.openHandle(sourcePath_, OpenMode::Read);
  if (!source.ok()) {
    // Gone since the walk listed it: there is nothing left to copy.
    if (source.kind == FileError::FileNotFound) return nextFile();
    return diskFault(RetryAt::CreateTarget);
  }
  sourceHandle_ = source.value;

  const DosReply<std::string> existing =
      dos.copyTargetName(sourcePath_, ops_.targetDir, targetName_);
  if (existing.ok()) {
    targetShown_ = existing.value;
    // Copying a file onto itself would only truncate it: skipped as if answered N.
    if (dos.sameFile(sourcePath_, joinPath(ops_.targetDir, targetShown_))) {
      closeHandles();
      return nextFile();
    }
  } else if (existing.kind != FileError::FileNotFound) {
    return diskFault(RetryAt::CreateTarget);
  }

  const DosReply<uint16_t> target =
      dos.createCopyTarget(sourcePath_, ops_.targetDir, targetName_, 0);
  if (!target.ok()) {
    closeHandles();
    return createRefused(target.kind);
  }
  targetHandle_ = target.value;
  targetCreated_ = true;
  if (targetShown_.empty()) {
    const DosReply<std::string> created =
        dos.copyTargetName(sourcePath_, ops_.targetDir, targetName_);
    if (!created.ok()) return diskFault(RetryAt::CreateTarget);
    targetShown_ = created.value;
  }

  // Measured after the truncation, so the space of a replaced target counts as free.
  const DosReply<DiskBytes> space = dos.getDiskSpace(ops_.targetDir[0]);
  if (!space.ok()) return diskFault(RetryAt::CreateTarget);
  showFreeSpace(space.value.free);
  if (entry_.size > space.value.free) return fullDisk();
  return transfer();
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
  if (!answer) return CopyResult::CopyFinished;
  if (!*answer) return nextFile();
  return resetTarget();
}

// Only a target known by its own name is made normal: a refusal without one (a directory
// that may not be written) goes to the disk prompt instead of to whatever shows that name.
CopyWalk::Step CopyWalk::resetTarget() {
  if (targetShown_.empty() || !b_.dos.setAttributes(joinPath(ops_.targetDir, targetShown_), 0).ok())
    return diskFault(RetryAt::CreateTarget);
  at_ = RetryAt::CreateTarget;
  return std::nullopt;
}

// A read that returns less than a whole buffer is the end of the file; a write that stores
// less than it was given is a full disk.
CopyWalk::Step CopyWalk::transfer() {
  DosServices& dos = b_.dos;
  std::vector<uint8_t>& buffer = ops_.copyBuffer;
  uint64_t copied = 0;
  freeShownAtMs_ = b_.ui.keyboard.steadyMs();
  for (;;) {
    const DosReply<uint16_t> read = dos.readToBuffer(*sourceHandle_, buffer);
    if (!read.ok()) return diskFault(RetryAt::CreateTarget);
    const uint16_t got = read.value;
    if (got > 0) {
      const DosReply<uint16_t> written =
          dos.writeFromBuffer(*targetHandle_, std::span<const uint8_t>(buffer.data(), got));
      if (!written.ok()) return diskFault(RetryAt::CreateTarget);
      if (written.value < got) return fullDisk();
      copied += got;
    }
    if (got < buffer.size()) return complete(copied);
    showProgress();
  }
}

CopyWalk::Step CopyWalk::complete(uint64_t copiedBytes) {
  DosServices& dos = b_.dos;
  if (!dos.closeHandle(*sourceHandle_).ok()) return diskFault(RetryAt::CreateTarget);
  sourceHandle_.reset();
  if (!dos.setFileDateTime(*targetHandle_, entry_.date, entry_.time).ok() ||
      !dos.closeHandle(*targetHandle_).ok())
    return diskFault(RetryAt::CreateTarget);
  targetHandle_.reset();
  if (!dos.setAttributes(joinPath(ops_.targetDir, targetShown_), entry_.attribute).ok())
    return diskFault(RetryAt::CreateTarget);
  targetCreated_ = false;
  ++count_.filesCopied;
  ops_.copied.add(entry_, copiedBytes);
  return nextFile();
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
  return CopyResult::CopyCancelled;
}

// Closing is best effort here: the handles are given up after a failure.
void CopyWalk::closeHandles() {
  for (std::optional<uint16_t>* handle : {&sourceHandle_, &targetHandle_}) {
    if (*handle) b_.dos.closeHandle(**handle);
    handle->reset();
  }
}

bool CopyWalk::discardTarget() {
  closeHandles();
  if (!targetCreated_) return true;
  const bool deleted = retryDiskStep(b_.ui, diskWritePrompt, [&] { return deleteCreatedTarget(); });
  // Given up at the prompt, the target stays as the user chose: it is not asked about again.
  targetCreated_ = false;
  return deleted;
}

// A target that is not there any more counts as deleted.
bool CopyWalk::deleteCreatedTarget() {
  DosServices& dos = b_.dos;
  if (targetShown_.empty()) {
    const DosReply<std::string> name = dos.copyTargetName(sourcePath_, ops_.targetDir, targetName_);
    if (name.kind == FileError::FileNotFound) return true;
    if (!name.ok()) return false;
    targetShown_ = name.value;
  }
  const DosReply<> deleted = dos.deleteFile(joinPath(ops_.targetDir, targetShown_));
  return deleted.ok() || deleted.kind == FileError::FileNotFound;
}

void CopyWalk::showProgress() {
  const uint64_t nowMs = b_.ui.keyboard.steadyMs();
  if (nowMs - freeShownAtMs_ >= FREE_SPACE_REFRESH_MS) {
    freeShownAtMs_ = nowMs;
    if (const DosReply<DiskBytes> space = b_.dos.getDiskSpace(ops_.targetDir[0]); space.ok())
      showFreeSpace(space.value.free);
  }
  b_.ui.keyboard.showProgress();
}

}  // namespace vqx
