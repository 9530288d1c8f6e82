// Erase Directory removes only an empty subdirectory of the open directory, without a
// question: it refuses "(current)" and any directory holding more than "." and "..",
// hidden and system entries and a volume label included, before it tries.

#include "browser/panels.h"
#include "dos/dos_path.h"
#include "fileops/erase.h"
#include "prompts/disk_prompts.h"
#include "prompts/disk_steps.h"
#include "screen/box_scope.h"

namespace vqx {

namespace {

constexpr MessageBox CANNOT_ERASE_CURRENT({11, 8, 4, 34}, Beep::Full,
                                          {12, 10, "CANNOT ERASE CURRENT DIRECTORY"},
                                          {13, 10, "  PRESS ANY KEY TO CONTINUE"});
constexpr MessageBox NOT_EMPTY({11, 8, 4, 38}, Beep::Full,
                               {12, 10, "DIRECTORY NOT EMPTY - CANNOT ERASE"},
                               {13, 10, "    PRESS ANY KEY TO CONTINUE"});
constexpr MessageBox CANNOT_REMOVE(
    {11, 8, 4, 65}, Beep::Half,
    {12, 10, "DISK WRITE PROTECTED OR DIRECTORY HIDDEN AND CANNOT BE ERASED"},
    {13, 14, "CORRECT AND PRESS ◄─┘ TO TRY AGAIN OR 'Esc' TO CANCEL"});
constexpr MessageBox DIRECTORY_ERASED({11, 8, 3, 48}, Beep::Half,
                                      {12, 9, " DIRECTORY ERASED - PRESS ANY KEY TO CONTINUE"});

bool isDotEntry(const DosDirEntry& entry) { return entry.name.starts_with('.'); }

// The removal itself: true once removed, false when the user gave up.
bool removeDirectory(Browser& b, const std::string& path) {
  for (;;) {
    const DosReply<> removed = b.dos.removeDirectory(path);
    if (removed.ok()) return true;
    const bool diskFault =
        removed.kind == FileError::WriteProtected || removed.kind == FileError::NotReady;
    const Key key = diskFault ? diskWritePrompt(b.ui) : b.ui.retryOrCancel(CANNOT_REMOVE);
    if (key != keys::ENTER) return false;
  }
}

// DOS refuses to remove the directory that is current on its drive. Only then is the root
// made current: the side files live in DOS's current directory and must stay where they are.
void leaveIfCurrent(DosServices& dos, const std::string& path, const std::string& root) {
  const DosReply<std::string> current = dos.currentDirectory(root[0]);
  if (current.ok() && dos.sameFile(root.substr(0, 2) + current.value, path))
    dos.changeDirectory(root);
}

// Refuses a directory that holds anything, then removes it: false when it stays.
bool eraseEmptyDirectory(Browser& b, const std::string& path) {
  const BoxScope boxes(b.ui.boxes);
  switch (findFirstWhere(b.ui, b.dos, joinPath(path, "*.*"), searchattr::EVERY_ENTRY, isDotEntry,
                         diskWritePrompt)) {
    case FindStep::Found:
      b.ui.tell(NOT_EMPTY);
      return false;
    case FindStep::Cancelled:
      return false;
    case FindStep::NoMore:
      break;
  }
  leaveIfCurrent(b.dos, path, b.model.searchMask.substr(0, 3));
  if (!removeDirectory(b, path)) return false;
  b.ui.tell(DIRECTORY_ERASED);
  return true;
}

}  // namespace

OpEnd eraseDirectory(FileOps& ops) {
  Browser& b = ops.b;
  const int pos = b.highlightedDir();
  const DosName name = b.model.dirName(pos);
  if (isCurrentEntry(name)) {
    b.ui.tell(CANNOT_ERASE_CURRENT);
    return OpEnd::Abandoned;
  }
  if (!eraseEmptyDirectory(b, b.model.directoryPrefix() + name.str())) return OpEnd::Abandoned;
  b.model.markDirectoryErased(pos);
  paintDirCount(b);
  refreshFreeSpace(b);
  return OpEnd::Done;
}

}  // namespace vqx
