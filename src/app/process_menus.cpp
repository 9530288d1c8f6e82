/*
 * Turns Enter on a directory or a file into a menu, runs the chosen operation and tells the main
 * loop what to do next. Each choice gives a Resume value: MenuKeys keeps the menu up, LeaveMenu
 * takes it down through the menu's own leave method, and the rest go straight to the main loop.
 * The highlight, the file lists and the search mask are shared with the panels through the
 * browser, and the operations' source and target through ops_.
 */
#include "app/process_menus.h"

#include "app/menu_layouts.h"
#include "browser/directory_reader.h"
#include "browser/panels.h"
#include "fileitem/change_entry.h"
#include "fileitem/peek.h"
#include "fileitem/print_file.h"
#include "fileops/compare.h"
#include "fileops/copy.h"
#include "fileops/erase.h"
#include "reports/find_file.h"
#include "reports/print_directory.h"

namespace vqx {

namespace {

constexpr MessageBox DIRECTORY_ERASED({11, 8, 4, 46}, Beep::Full,
                                      {12, 9, " DIRECTORY HAS BEEN ERASED - CANNOT PROCESS"},
                                      {13, 9, "          PRESS ANY KEY TO CONTINUE"});
constexpr MessageBox FILE_DELETED({11, 30, 4, 42}, Beep::Half,
                                  {12, 32, "FILE HAS BEEN DELETED - CANNOT PROCESS"},
                                  {13, 38, "PRESS ANY KEY TO CONTINUE"});
constexpr MessageBox CURRENT_OPEN({11, 8, 3, 54}, Beep::Full,
                                  {12, 9, " CURRENT DIRECTORY OPEN - PRESS ANY KEY TO CONTINUE "});

}  // namespace

// The menus are built once and opened again each time. The reference members refer to the
// context's state, so the context must outlive this object.
ProcessMenus::ProcessMenus(RunContext& ctx)
    : ops_(ctx.fileOps),
      runSetup_(ctx.runSetup),
      lpt_{ctx.host.printer, ctx.host.clock},
      b_(ctx.browser),
      dirMenu_(dirProcessMenuLayout()),
      fileMenu_(fileProcessMenuLayout()),
      attributeMenu_(attributeMenuLayout()) {}

void ProcessMenus::drawDirectoryMenu() { dirMenu_.open(b_.ui); }

void ProcessMenus::drawFileMenu() {
  // Cleared at each opening, so that leaveFileMenu repaints the list only for a change made since
  // then.
  b_.model.fileListChanged = false;
  fileMenu_.open(b_.ui);
}

// Only LeaveMenu goes through the leave method. An item that returns another value to the main
// loop must have put the screen back itself, as openDirectory does; Run's EndForRun is the
// exception, since it ends the main loop.
Resume ProcessMenus::runMenu(ListMenu& menu, Choose choose, Leave leave) {
  for (;;) {
    const std::optional<int> item = menu.run(b_.ui);
    const Resume next = item ? (this->*choose)(*item) : Resume::LeaveMenu;
    if (next == Resume::LeaveMenu) return (this->*leave)();
    if (next != Resume::MenuKeys) return next;
  }
}

Resume ProcessMenus::directoryMenu() {
  // Refused before the menu is drawn, so there is nothing to put back and the main loop just goes
  // on polling keys.
  if (b_.model.isDirErased(b_.highlightedDir())) {
    b_.ui.tell(DIRECTORY_ERASED);
    return Resume::PollKeys;
  }
  drawDirectoryMenu();
  return runMenu(dirMenu_, &ProcessMenus::dispatchDirectoryItem, &ProcessMenus::leaveDirectoryMenu);
}

Resume ProcessMenus::chooseDirectoryItem(DirMenuItem item) {
  // Taken before the operation runs: moving or erasing files matters to the file panel only when
  // they come from the directory it lists.
  const bool inOpenDirectory = isCurrentEntry(b_.model.dirName(b_.highlightedDir()));
  switch (item) {
    case DirMenuItem::Open:
      return openDirectory();
    case DirMenuItem::CopyAllFiles:
      return copyItem(FilePurpose::Copy, FileChoice::AllFiles, inOpenDirectory);
    case DirMenuItem::CopySelectFiles:
      return copyItem(FilePurpose::Copy, FileChoice::SelectFiles, inOpenDirectory);
    case DirMenuItem::MoveAllFiles:
      return copyItem(FilePurpose::Move, FileChoice::AllFiles, inOpenDirectory);
    case DirMenuItem::MoveSelectFiles:
      return copyItem(FilePurpose::Move, FileChoice::SelectFiles, inOpenDirectory);
    case DirMenuItem::CompareAllFiles:
      compareDirectoryFiles(ops_, FileChoice::AllFiles);
      return Resume::MenuKeys;
    case DirMenuItem::CompareSelectFiles:
      compareDirectoryFiles(ops_, FileChoice::SelectFiles);
      return Resume::MenuKeys;
    case DirMenuItem::EraseAllFiles:
      // The erase stands on the left of && so that it runs for every directory; inOpenDirectory
      // only decides whether a reread follows.
      return afterFilesChanged(eraseDirectoryFiles(ops_, FileChoice::AllFiles) == OpEnd::Done &&
                               inOpenDirectory);
    case DirMenuItem::EraseSelectFiles:
      return afterFilesChanged(eraseDirectoryFiles(ops_, FileChoice::SelectFiles) == OpEnd::Done &&
                               inOpenDirectory);
    case DirMenuItem::MakeNewDirectory:
      return makeDirectoryItem();
    case DirMenuItem::EraseDirectory:
      return eraseDirectoryItem();
    case DirMenuItem::PrintDirectory:
      printDirectory(b_, lpt_);
      return Resume::MenuKeys;
    case DirMenuItem::FindFile:
      findFile(b_, lpt_);
      return Resume::MenuKeys;
  }
  // Every item has its case; a number outside the menu chooses nothing.
  return Resume::MenuKeys;
}

// Files copied into the open directory, or moved out of it, change what it lists.
Resume ProcessMenus::copyItem(FilePurpose purpose, FileChoice choice, bool fromOpenDirectory) {
  // The target is compared after the copy, when ops_ holds the one used. Moving 3 files from the
  // open directory elsewhere gives filesErased 3 and a reread; copying them there, with
  // filesErased 0, leaves the menu up.
  const CopyOutcome done = copyDirectoryFiles(ops_, purpose, choice);
  const bool intoOpenDirectory =
      done.filesCopied > 0 && sameDirectory(b_.dos, ops_.targetDir, b_.model.openDirectoryPath());
  return afterFilesChanged(intoOpenDirectory || (done.filesErased > 0 && fromOpenDirectory));
}

Resume ProcessMenus::openDirectory() {
  const DosName name = b_.model.dirName(b_.highlightedDir());
  if (isCurrentEntry(name)) {
    b_.ui.tell(CURRENT_OPEN);
    return Resume::MenuKeys;
  }
  // The mask is replaced before the read and is not put back on a cancel; the drive selection that
  // follows sets a new one when a drive is chosen.
  b_.model.searchMask = b_.model.childMask(name);
  const ReadResult read = readDirectory(b_, b_.model.searchMask, ReadMode::Browse);
  dirMenu_.restoreUnder(b_.ui);
  return read == ReadResult::Cancelled ? Resume::RestartDriveSelection : Resume::RepaintPanels;
}

Resume ProcessMenus::makeDirectoryItem() {
  // Only Listed has a new line to show. The menu goes first, because putting back the screen under
  // it later could overwrite that line.
  switch (makeDirectory(ops_)) {
    case MadeDirectory::Abandoned:
    case MadeDirectory::Created:
      return Resume::MenuKeys;
    case MadeDirectory::Listed:
      break;
  }
  dirMenu_.restoreUnder(b_.ui);
  paintDirLine(b_, b_.model.dirCount, b_.model.dirCount, false);
  return Resume::PollKeys;
}

Resume ProcessMenus::eraseDirectoryItem() {
  // Any end but Abandoned takes the menu down and paints the highlighted line again, still
  // highlighted.
  if (eraseDirectory(ops_) == OpEnd::Abandoned) return Resume::MenuKeys;
  dirMenu_.restoreUnder(b_.ui);
  paintDirLine(b_, b_.highlightedDir(), b_.panel.cursorLine, true);
  return Resume::PollKeys;
}

// With false nothing listed has changed, and the menu is still drawn for the next choice.
Resume ProcessMenus::afterFilesChanged(bool changedOpenDirectory) {
  return changedOpenDirectory ? rereadOpenDirectory() : Resume::MenuKeys;
}

Resume ProcessMenus::rereadOpenDirectory() {
  dirMenu_.restoreUnder(b_.ui);
  return readDirectory(b_, b_.model.searchMask, ReadMode::Browse) == ReadResult::Cancelled
             ? Resume::RestartDriveSelection
             : Resume::RepaintPanels;
}

Resume ProcessMenus::leaveDirectoryMenu() {
  dirMenu_.restoreUnder(b_.ui);
  return Resume::RefreshTotals;
}

Resume ProcessMenus::fileMenu() {
  if (b_.model.fileState(b_.highlightedFile()) == FileState::Deleted) {
    b_.ui.tell(FILE_DELETED);
    return Resume::PollKeys;
  }
  drawFileMenu();
  return runMenu(fileMenu_, &ProcessMenus::dispatchFileItem, &ProcessMenus::leaveFileMenu);
}

Resume ProcessMenus::chooseFileItem(FileMenuItem item) {
  // The single-file copy, compare and erase get no file argument and depend on the source set in
  // ops_. It is set at every choice, since Change Name may have altered the name while the menu
  // stayed open.
  const int pos = b_.highlightedFile();
  ops_.sourceDir = b_.model.openDirectoryPath();
  ops_.sourceName = b_.model.fileName(pos);
  switch (item) {
    case FileMenuItem::Copy:
      copySingleFile(ops_, FilePurpose::Copy);
      return Resume::MenuKeys;
    // Once the source is erased, the remaining items would act on a file that is gone, so the menu
    // closes; a move that ends otherwise keeps it open. Erase follows the same rule.
    case FileMenuItem::Move:
      return copySingleFile(ops_, FilePurpose::Move) == SingleCopyEnd::SourceErased
                 ? Resume::LeaveMenu
                 : Resume::MenuKeys;
    case FileMenuItem::Compare:
      compareSingleFile(ops_);
      return Resume::MenuKeys;
    case FileMenuItem::Erase:
      return eraseSingleFile(ops_) == OpEnd::Done ? Resume::LeaveMenu : Resume::MenuKeys;
    case FileMenuItem::Peek:
      peekFile(b_, pos);
      return Resume::MenuKeys;
    case FileMenuItem::Print:
      printFile(b_, lpt_);
      return Resume::MenuKeys;
    case FileMenuItem::ChangeName:
      return afterEntryChanged(changeName(b_, pos));
    case FileMenuItem::ChangeDate:
      return afterEntryChanged(changeDate(b_, pos));
    case FileMenuItem::ChangeTime:
      return afterEntryChanged(changeTime(b_, pos));
    case FileMenuItem::ChangeAttribute:
      return afterEntryChanged(changeAttribute(b_, pos, attributeMenu_));
    // EndForRun passes through runMenu unchanged and makes Program::run return RunEnd::Run.
    case FileMenuItem::Run:
      return runFile(b_, runSetup_) == RunOutcome::Written ? Resume::EndForRun : Resume::MenuKeys;
  }
  // Every item has its case; a number outside the menu chooses nothing.
  return Resume::MenuKeys;
}

Resume ProcessMenus::afterEntryChanged(OpEnd end) {
  if (end == OpEnd::Done)
    fileMenu_.paintBeneath(b_.ui, [this] {
      paintFileLine(b_, b_.highlightedFile(), b_.panel.cursorLine, true, FileLineMode::Full);
    });
  return Resume::MenuKeys;
}

Resume ProcessMenus::leaveFileMenu() {
  fileMenu_.restoreUnder(b_.ui);
  const PanelState& p = b_.panel;
  if (b_.model.fileListChanged) {
    for (int line = 1; line <= WINDOW_LINES && p.fileTop + line - 1 <= b_.model.fileCount; ++line)
      paintFileLine(b_, p.fileTop + line - 1, line, false, FileLineMode::Full);
  }
  // Comes after the loop, which paints every line without the highlight, and also runs when the
  // list did not change.
  paintFileLine(b_, b_.highlightedFile(), p.cursorLine, true, FileLineMode::Full);
  return Resume::RefreshTotals;
}

}  // namespace vqx
