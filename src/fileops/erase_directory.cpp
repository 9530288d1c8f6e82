// Erase Directory removes only an empty subdirectory of the open directory, without a
// question: it refuses "(current)" and any directory holding more than "." and "..",
// hidden and system entries and a volume label included, before it tries.

#include "browser/disk_prompts.h"
#include "browser/panels.h"
#include "fileops/disk_steps.h"
#include "fileops/erase.h"

namespace vqx {

namespace {

constexpr uint8_t EVERY_ENTRY = 0x1F;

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

bool isDotEntry(const FindResult& entry) { return entry.name.starts_with('.'); }

Resume backToMenu(Ui& ui, const MessageBox* message = nullptr) {
  if (message) ui.tell(*message);
  ui.boxes.closeAll();
  return Resume::MenuKeys;
}

// The removal itself: true once removed, false when the user gave up.
bool removeDirectory(Browser& b, const std::string& path) {
  for (;;) {
    const FileError error = b.dos.removeDirectory(path);
    if (error == FileError::None) return true;
    if (error == FileError::WriteProtected || error == FileError::NotReady) {
      if (diskWritePrompt(b.ui) != keys::ENTER) return false;
      continue;
    }
    b.ui.show(CANNOT_REMOVE);
    const Key key = b.ui.waitFor({keys::ENTER, keys::ESC});
    b.ui.boxes.close();
    if (key != keys::ENTER) return false;
  }
}

// DOS refuses to remove the directory that is current on its drive. Only then is the root
// made current: the side files live in DOS's current directory and must stay where they are.
void leaveIfCurrent(DosServices& dos, const std::string& path, const std::string& root) {
  const DosResult<std::string> current = dos.kernel().currentDirectory(root[0]);
  if (current.ok() && dos.kernel().sameFile(root.substr(0, 2) + current.value, path))
    dos.changeDirectory(root);
}

}  // namespace

Resume eraseDirectory(FileOps& ops, ListMenu& menu) {
  Browser& b = ops.b;
  const int pos = b.highlightedDir();
  const std::string name = b.model.dirName(pos);
  if (isCurrentEntry(name)) return backToMenu(b.ui, &CANNOT_ERASE_CURRENT);

  const std::string path = b.model.directoryPrefix() + trimName(name);
  switch (findEntryWhere(b.ui, b.dos, path + "\\*.*", EVERY_ENTRY, isDotEntry, diskWritePrompt)) {
    case FindStep::Found:
      return backToMenu(b.ui, &NOT_EMPTY);
    case FindStep::GivenUp:
      return backToMenu(b.ui);
    case FindStep::NoMore:
      break;
  }
  leaveIfCurrent(b.dos, path, b.model.searchMask.substr(0, 3));
  if (!removeDirectory(b, path)) return backToMenu(b.ui);
  b.ui.tell(DIRECTORY_ERASED);
  b.ui.boxes.closeAll();
  menu.restoreUnder(b.ui);
  b.model.markDirectoryErased(pos);
  paintDirLine(b, pos, b.panel.cursorLine, true);
  paintDirCount(b);
  refreshFreeSpace(b);
  return Resume::PollKeys;
}

}  // namespace vqx
