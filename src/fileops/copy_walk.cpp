// The copy engine between files: the "Copying File" window, the DOS search, the Esc check
// and the hidden question before each file, and the full target disk with its change of
// floppy. The copy of one file is in copy_file.cpp.

#include "fileops/copy_walk.h"

#include "dos/attribute_bytes.h"
#include "dos/dos_path.h"
#include "fileops/pair_window.h"
#include "fileops/target_dir.h"
#include "prompts/disk_prompts.h"
#include "prompts/disk_steps.h"
#include "screen/number_format.h"

namespace vqx {

namespace {

constexpr MessageBox COPY_WINDOW({8, 3, 12, 76}, Beep::None, {9, 35, "Copying File"},
                                 {16, 18, "Space Available On Target Drive -"});
constexpr std::string_view ESC_HINT = "(Press 'Esc' To Cancel)";
constexpr MessageBox HIDDEN_QUESTION({17, 16, 4, 41}, Beep::Half,
                                     {18, 18, "  FILE IS HIDDEN - OK TO COPY (Y/N)?"},
                                     {19, 18, "PRESS 'Esc' TO TERMINATE COPY PROCESS"});
constexpr MessageBox NEW_DISK({17, 12, 4, 55}, Beep::Full,
                              {18, 14, "TARGET DISK IS FULL - INSERT NEW DISK AND PRESS ◄─┘"},
                              {19, 14, "       PRESS 'Esc' TO TERMINATE COPY PROCESS"});
constexpr MessageBox NEW_DISK_BLOCKED({18, 12, 5, 40}, Beep::Full,
                                      {19, 14, "CANNOT MAKE DIRECTORY ON TARGET DISK"},
                                      {20, 14, "INSERT A DIFFERENT ONE AND PRESS ◄─┘"},
                                      {21, 14, "   OR PRESS 'Esc' TO CANCEL COPY"});
constexpr MessageBox DISK_FULL({18, 12, 3, 59}, Beep::Full,
                               {19, 14, "TARGET DISK IS FULL - PRESS ANY KEY TO END COPY PROCESS"});

constexpr int FREE_SPACE_ROW = 16;
constexpr int FREE_SPACE_COL = 52;

}  // namespace

bool fitsOnTarget(const DiskSpace& space, uint64_t freedByTarget, uint64_t bytes) {
  return bytes <= space.largestFile &&
         (space.totalBytes == 0 || bytes <= space.freeBytes + freedByTarget);
}

CopyWalk::CopyWalk(FileOps& ops, const FileJob& job)
    : ops_(ops), b_(ops.b), job_(job), target_(ops.b.dos) {}

// Left by an exception (the program run ends): the source is closed here, and the target
// deletes itself.
CopyWalk::~CopyWalk() {
  if (sourceHandle_) b_.dos.closeHandle(*sourceHandle_);
}

CopyCount CopyWalk::run() {
  ops_.copied.clear();
  openWindow();
  Step end;
  while (!end) {
    switch (at_) {
      case RetryAt::FindFirst:
      case RetryAt::FindNext:
        end = find(at_);
        break;
      case RetryAt::StartFile:
        end = startFile();
        break;
      case RetryAt::CreateTarget:
        end = copyFile();
        break;
    }
  }
  // However the walk ended, no target of it is left half-written.
  discardTarget();
  // A floppy can be taken out as soon as the window says the copy is over.
  if (removableTarget()) b_.dos.flushDrive(job_.targetDir[0]);
  count_.result = *end;
  return count_;
}

void CopyWalk::openWindow() {
  Ui& ui = b_.ui;
  showPairWindow(ui, COPY_WINDOW, job_.source.dir, job_.targetDir);
  if (!job_.single) ui.write(18, 31, ESC_HINT, ui.roles.box);
}

CopyWalk::Step CopyWalk::find(RetryAt call) {
  // A directory walk passes over subdirectories; a single file that is a directory by now
  // is nothing to copy.
  const EntrySkip skip = job_.single ? nullptr : isDirectoryEntry;
  const FindStep step = call == RetryAt::FindFirst
                            ? findFirstWhere(b_.ui, b_.dos, job_.source.searchSpec,
                                             searchattr::LISTING, skip, diskWritePrompt)
                            : findNextWhere(b_.ui, b_.dos, skip, diskWritePrompt);
  switch (step) {
    case FindStep::NoMore:
      return finished();
    case FindStep::Cancelled:
      return WalkEnd::Cancelled;
    case FindStep::Found:
      break;
  }
  if (isDirectoryEntry(b_.dos.lastFind())) return finished();
  // Copied: the prompts and questions below must not depend on the find data area.
  entry_ = b_.dos.lastFind();
  at_ = RetryAt::StartFile;
  return std::nullopt;
}

CopyWalk::Step CopyWalk::startFile() {
  Ui& ui = b_.ui;
  if (ui.keyboard.escTyped()) return WalkEnd::Stopped;
  const bool single = job_.single.has_value();
  const std::string sourceName = single ? job_.single->sourceName.str() : entry_.name;
  targetName_ = single ? job_.single->targetName.str() : entry_.name;
  sourcePath_ = joinPath(job_.source.dir, sourceName);
  targetShown_.clear();
  hiddenReset_ = false;
  showPairNames(ui, sourceName, targetName_);

  if (!single && attrbyte::isHiddenFile(entry_.attribute)) {
    const std::optional<bool> answer = ui.askYesNoOrEsc(HIDDEN_QUESTION);
    if (!answer) return WalkEnd::Finished;
    if (!*answer) return nextFile();
  }
  at_ = RetryAt::CreateTarget;
  return std::nullopt;
}

CopyWalk::Step CopyWalk::nextFile() {
  // Whatever the current file leaves unfinished goes before the walk moves on.
  if (!discardTarget()) return WalkEnd::Cancelled;
  if (job_.single) return finished();
  at_ = RetryAt::FindNext;
  return std::nullopt;
}

CopyWalk::Step CopyWalk::finished() {
  const DosReply<DiskSpace> space = b_.dos.getDiskSpace(job_.targetDir[0]);
  if (space.ok()) showFreeSpace(space.value.freeBytes);
  return WalkEnd::Finished;
}

void CopyWalk::showFreeSpace(uint64_t freeBytes) {
  b_.ui.write(FREE_SPACE_ROW, FREE_SPACE_COL, formatNumber(freeBytes, "###,###,###"),
              b_.ui.roles.box);
}

bool CopyWalk::removableTarget() const { return isRemovableDrive(job_.targetDir); }

// The partial target is gone before anything is asked. Only a floppy in another drive than
// the source's can be changed; after a change the current file starts again on the new disk.
CopyWalk::Step CopyWalk::fullDisk() {
  closeHandles();
  roomSeen_ = 0;
  if (!discardTarget()) return WalkEnd::Cancelled;
  Ui& ui = b_.ui;
  const char targetDrive = job_.targetDir[0];
  if (sameDrive(job_.source.dir, job_.targetDir) || !removableTarget()) {
    ui.tell(DISK_FULL);
    return WalkEnd::Finished;
  }
  b_.dos.flushDrive(targetDrive);
  for (const MessageBox* prompt = &NEW_DISK;;) {
    if (ui.retryOrCancel(*prompt) != keys::ENTER) return WalkEnd::Finished;
    switch (makeTargetPath(b_, job_.targetDir)) {
      case MakePathResult::PathReady:
        at_ = RetryAt::StartFile;
        return std::nullopt;
      case MakePathResult::PathCancelled:
        return WalkEnd::Finished;
      case MakePathResult::PathBlockedByFile:
        prompt = &NEW_DISK_BLOCKED;
    }
  }
}

CopyCount copyFiles(FileOps& ops, const FileJob& job) { return CopyWalk(ops, job).run(); }

}  // namespace vqx
