// Erase Directory removes only an empty subdirectory of the open directory, without a
// question: it refuses "(current)" and any directory holding more than "." and "..",
// hidden and system entries and a volume label included, before it tries.

#include "browser/disk_prompts.h"
#include "browser/disk_steps.h"
#include "browser/panels.h"
#include "dos/dos_path.h"
#include "fileops/erase.h"

namespace vqx {

namespace {

constexpr MessageBox CANNOT_ERASE_CURRENT{
    11,
    8,
    4,
    34,
    {{{12, 10, "CANNOT ERASE CURRENT DIRECTORY"}, {13, 10, "  PRESS ANY KEY TO CONTINUE"}}},
    Beep::Full};
constexpr MessageBox NOT_EMPTY{
    11,
    8,
    4,
    38,
    {{{12, 10, "DIRECTORY NOT EMPTY - CANNOT ERASE"}, {13, 10, "    PRESS ANY KEY TO CONTINUE"}}},
    Beep::Full};
constexpr MessageBox CANNOT_REMOVE{
    11,
    8,
    4,
    65,
    {{{12, 10, "DISK WRITE PROTECTED OR DIRECTORY HIDDEN AND CANNOT BE ERASED"},
      {13, 14, "CORRECT AND PRESS ◄─┘ TO TRY AGAIN OR 'Esc' TO CANCEL"}}},
    Beep::Half};
constexpr MessageBox DIRECTORY_ERASED{
    11, 8, 3, 48, {{{12, 9, " DIRECTORY ERASED - PRESS ANY KEY TO CONTINUE"}, {}}}, Beep::Half};

bool isDotEntry(const DosDirEntry& entry) { return entry.name.starts_with('.'); }

OpEnd abandoned(Ui& ui, const MessageBox* message = nullptr) {
  if (message) ui.tell(*message);
  ui.boxes.closeAll();
  return OpEnd::Abandoned;
}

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

}  // namespace

OpEnd eraseDirectory(FileOps& ops) {
  Browser& b = ops.b;
  const int pos = b.highlightedDir();
  const DosName name = b.model.dirName(pos);
  if (isCurrentEntry(name)) return abandoned(b.ui, &CANNOT_ERASE_CURRENT);

  const std::string path = b.model.directoryPrefix() + name.str();
  switch (findFirstWhere(b.ui, b.dos, joinPath(path, "*.*"), searchattr::EVERY_ENTRY, isDotEntry,
                         diskWritePrompt)) {
    case FindStep::Found:
      return abandoned(b.ui, &NOT_EMPTY);
    case FindStep::GivenUp:
      return abandoned(b.ui);
    case FindStep::NoMore:
      break;
  }
  leaveIfCurrent(b.dos, path, b.model.searchMask.substr(0, 3));
  if (!removeDirectory(b, path)) return abandoned(b.ui);
  b.ui.tell(DIRECTORY_ERASED);
  b.ui.boxes.closeAll();
  b.model.markDirectoryErased(pos);
  paintDirCount(b);
  refreshFreeSpace(b);
  return OpEnd::Done;
}

}  // namespace vqx
