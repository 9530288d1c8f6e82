#pragma once
// The directory and the file process menus opened by Enter on the main screen: the
// refusals before a menu opens, Open, the dispatch of every item and the way back.

#include "browser/resume.h"
#include "fileops/file_ops.h"
#include "screen/list_menu.h"

namespace vqx {

class ProcessMenus {
 public:
  explicit ProcessMenus(FileOps& ops);

  Resume directoryMenu();
  Resume fileMenu();

 private:
  Resume dispatchDirectoryItem(DirMenuItem item);
  Resume dispatchFileItem(int item);
  Resume openDirectory();
  Resume leaveFileMenu();

  FileOps& ops_;
  Browser& b_;
  ListMenu dirMenu_;
  ListMenu fileMenu_;
};

}  // namespace vqx
