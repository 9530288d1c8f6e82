#pragma once
// The directory and the file process menus opened by Enter on the main screen: the
// refusals before a menu opens, one key loop for both, the dispatch of every item, and what
// the menu does with an operation's outcome: back to its keys, or leaving it (the menu puts
// back the screen under itself) for a repaint or the main loop.

#include "app/run_context.h"
#include "browser/resume.h"
#include "reports/print_job.h"
#include "screen/list_menu.h"

namespace vqx {

// The items in the order the menus show them, counted from 1.
enum class DirMenuItem {
  Open = 1,
  CopyAllFiles,
  CopySelectFiles,
  MoveAllFiles,
  MoveSelectFiles,
  CompareAllFiles,
  CompareSelectFiles,
  EraseAllFiles,
  EraseSelectFiles,
  MakeNewDirectory,
  EraseDirectory,
  PrintDirectory,
  FindFile,
};

enum class FileMenuItem {
  Copy = 1,
  Move,
  Compare,
  Erase,
  Peek,
  Print,
  ChangeName,
  ChangeDate,
  ChangeTime,
  ChangeAttribute,
  Run,
};

class ProcessMenus {
 public:
  explicit ProcessMenus(RunContext& ctx);

  // Enter on the main screen: the refusal, or the menu and its key loop.
  Resume directoryMenu();
  Resume fileMenu();

  // The key loop is these two: the menu drawn over the main screen, then what choosing an
  // item does while it is drawn.
  void drawDirectoryMenu();
  void drawFileMenu();
  Resume chooseDirectoryItem(DirMenuItem item);
  Resume chooseFileItem(FileMenuItem item);

 private:
  using Choose = Resume (ProcessMenus::*)(int item);
  using Leave = Resume (ProcessMenus::*)();
  // Runs the open menu's keys until an item or Esc leaves it.
  Resume runMenu(ListMenu& menu, Choose choose, Leave leave);
  Resume dispatchDirectoryItem(int item) {
    return chooseDirectoryItem(static_cast<DirMenuItem>(item));
  }
  Resume dispatchFileItem(int item) { return chooseFileItem(static_cast<FileMenuItem>(item)); }
  Resume openDirectory();
  Resume copyItem(FilePurpose purpose, FileChoice choice, bool fromOpenDirectory);
  Resume makeDirectoryItem();
  Resume eraseDirectoryItem();
  // A directory-level operation that may have changed the open directory's files.
  Resume afterFilesChanged(bool changedOpenDirectory);
  Resume leaveDirectoryMenu();
  Resume leaveFileMenu();
  // After a change of the highlighted file's entry: its line is painted again beneath the
  // menu, which stays.
  Resume afterEntryChanged(OpEnd end);
  // The menu goes, and the open directory is read again: RepaintPanels, or
  // RestartDriveSelection when the read was cancelled.
  Resume rereadOpenDirectory();

  FileOps& ops_;
  const RunSetup& runSetup_;
  const PrintServices lpt_;
  Browser& b_;
  ListMenu dirMenu_;
  ListMenu fileMenu_;
  ListMenu attributeMenu_;
};

}  // namespace vqx
