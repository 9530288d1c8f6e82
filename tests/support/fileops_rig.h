#pragma once
// A run context over a scratch drive C: with a directory read and painted as the main screen
// shows it, and the process menus over it, so an operation can be started from its menu item
// and its outcome, the screen and the files checked.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/process_menus.h"
#include "browser/panels.h"
#include "dos/dos_path.h"
#include "support/fake_frame.h"
#include "support/screen_rig.h"

namespace vqx::test {

struct FileOpsRig : RunRig {
  using RunRig::RunRig;
  FakeFrame frame{ui};
  ProcessMenus menus{ctx};

  // Opens mask: searchMask, readDirectory and repaintPanels.
  void show(const std::string& mask = "C:\\*.*");
  void highlightDir(int pos);
  void highlightFile(int pos);
  // Positions by DOS name: entries made within one clock tick of each other have no fixed
  // directory order, so tests with several entries find theirs by name.
  int dirPos(const std::string& dosName) const;
  int filePos(const std::string& dosName) const;
  void openDirMenu() { menus.drawDirectoryMenu(); }
  // Runs the operation; nothing when the scripted keys ran out before it returned. Every
  // scripted key and check must have been used when it returns.
  template <class Operation>
  auto run(Operation operation) -> std::optional<decltype(operation())> {
    std::optional<decltype(operation())> result;
    RunRig::runs([&] { result = operation(); });
    // A key or check left over means the operation asked less than the script expected.
    EXPECT_TRUE(keys.closed()) << "the operation returned before the script was used up";
    return result;
  }
  // Choosing an item of the directory menu drawn over the panels.
  std::optional<Resume> runDirItem(DirMenuItem item) {
    openDirMenu();
    return run([&] { return menus.chooseDirectoryItem(item); });
  }
  void setAttributes(const std::string& dosPath, uint8_t attribute);
  bool exists(const std::string& hostRel) { return std::filesystem::exists(c() / hostRel); }
};

}  // namespace vqx::test
