#include "app/process_menus.h"

#include "app/menu_layouts.h"
#include "browser/directory_reader.h"
#include "browser/panels.h"
#include "fileops/erase.h"

namespace vqx {

namespace {

constexpr MessageBox DIRECTORY_ERASED{11,
                                      8,
                                      4,
                                      46,
                                      {{{12, 9, " DIRECTORY HAS BEEN ERASED - CANNOT PROCESS"},
                                        {13, 9, "          PRESS ANY KEY TO CONTINUE"}}},
                                      Beep::Full};
constexpr MessageBox FILE_DELETED{
    11,
    30,
    4,
    42,
    {{{12, 32, "FILE HAS BEEN DELETED - CANNOT PROCESS"}, {13, 38, "PRESS ANY KEY TO CONTINUE"}}},
    Beep::Half};
constexpr MessageBox CURRENT_OPEN{
    11, 8, 3, 54, {{{12, 9, " CURRENT DIRECTORY OPEN - PRESS ANY KEY TO CONTINUE "}}}, Beep::Full};

constexpr std::string_view CURRENT_ENTRY = "(current)   ";
constexpr int ERASE_ITEM = 4;
constexpr int LAST_PANEL_ROW = 18;

}  // namespace

ProcessMenus::ProcessMenus(FileOps& ops)
    : ops_(ops), b_(ops.b), dirMenu_(dirProcessMenuLayout()), fileMenu_(fileProcessMenuLayout()) {}

Resume ProcessMenus::directoryMenu() {
  if (b_.model.dirFlag(b_.highlightedDir()) == '1') {
    b_.ui.tell(DIRECTORY_ERASED);
    return Resume::PollKeys;
  }
  dirMenu_.open(b_.ui);
  for (;;) {
    auto item = dirMenu_.run(b_.ui);
    if (!item) {
      dirMenu_.restoreUnder(b_.ui);
      return Resume::RefreshTotals;
    }
    Resume next = dispatchDirectoryItem(static_cast<DirMenuItem>(*item));
    if (next == Resume::LeaveMenu) {
      dirMenu_.restoreUnder(b_.ui);
      return Resume::RefreshTotals;
    }
    if (next != Resume::MenuKeys) return next;
  }
}

Resume ProcessMenus::dispatchDirectoryItem(DirMenuItem item) {
  switch (item) {
    case DirMenuItem::Open:
      return openDirectory();
    case DirMenuItem::EraseAllFiles:
    case DirMenuItem::EraseSelectFiles:
      return eraseDirectoryFiles(ops_, dirMenu_, item);
    case DirMenuItem::MakeNewDirectory:
      return makeDirectory(ops_, dirMenu_);
    case DirMenuItem::EraseDirectory:
      return eraseDirectory(ops_, dirMenu_);
    default:
      // Copying, moving, comparing, printing and finding arrive with their own parts.
      return Resume::MenuKeys;
  }
}

Resume ProcessMenus::openDirectory() {
  const std::string name = b_.model.dirName(b_.highlightedDir());
  if (name == CURRENT_ENTRY) {
    b_.ui.tell(CURRENT_OPEN);
    return Resume::MenuKeys;
  }
  b_.model.searchMask = b_.model.childMask(name);
  const ReadResult read = readDirectory(b_, b_.model.searchMask, ReadMode::Browse);
  dirMenu_.restoreUnder(b_.ui);
  return read == ReadResult::Cancelled ? Resume::RestartDriveSelection : Resume::RepaintPanels;
}

Resume ProcessMenus::fileMenu() {
  const int pos = b_.highlightedFile();
  if (b_.model.fileState(pos) == '9') {
    b_.ui.tell(FILE_DELETED);
    return Resume::PollKeys;
  }
  b_.model.fileListChanged = false;
  fileMenu_.open(b_.ui);
  for (;;) {
    auto item = fileMenu_.run(b_.ui);
    if (!item) return leaveFileMenu();
    Resume next = dispatchFileItem(*item);
    if (next == Resume::LeaveMenu) return leaveFileMenu();
    if (next != Resume::MenuKeys) return next;
  }
}

Resume ProcessMenus::dispatchFileItem(int item) {
  ops_.sourceDir = b_.model.openDirectoryPath();
  ops_.sourceName = b_.model.fileName(b_.highlightedFile());
  if (item == ERASE_ITEM) return eraseSingleFile(ops_);
  // The other file operations arrive with their own parts.
  return Resume::MenuKeys;
}

Resume ProcessMenus::leaveFileMenu() {
  fileMenu_.restoreUnder(b_.ui);
  const PanelState& p = b_.panel;
  if (b_.model.fileListChanged) {
    for (int line = 1; line <= WINDOW_LINES && p.fileTop + line - 1 <= b_.model.fileCount &&
                       7 + line <= LAST_PANEL_ROW;
         ++line)
      paintFileLine(b_, p.fileTop + line - 1, line, false, FileLineMode::Full);
  }
  paintFileLine(b_, b_.highlightedFile(), p.cursorLine, true, FileLineMode::Full);
  return Resume::RefreshTotals;
}

}  // namespace vqx
