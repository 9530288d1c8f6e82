#pragma once
// A browser over a scratch drive C: with a directory read and painted as the main screen
// shows it, the file operations' parameters, and a directory process menu drawn over the
// panels, so an operation can be run from the menu and its return checked.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "browser/panels.h"
#include "fileops/file_ops.h"
#include "support/screen_rig.h"

namespace vqx::test {

struct FileOpsRig : BrowserRig {
  FileOpsRig();

  struct BlankFrame : MainFrame {
    explicit BlankFrame(Ui& u) : ui(u) {}
    void paintBody() override;
    Ui& ui;
  };

  BlankFrame frame{ui};
  FileOps ops{browser};
  ListMenu dirMenu;

  // Opens mask: searchMask, readDirectory and repaintPanels.
  void show(const std::string& mask = "C:\\*.*");
  void highlightDir(int pos);
  void highlightFile(int pos);
  // Positions by DOS name: entries made within one clock tick of each other have no fixed
  // directory order, so tests with several entries find theirs by name.
  int dirPos(const std::string& dosName) const;
  int filePos(const std::string& dosName) const;
  void openDirMenu() { dirMenu.open(ui); }
  // Runs the operation; nothing when the scripted keys ran out before it returned. Every
  // scripted key and check must have been used when it returns.
  std::optional<Resume> run(const std::function<Resume()>& operation);
  // The file names a walk of mask meets, in directory order.
  std::vector<std::string> walkOrder(const std::string& mask);
  void setAttributes(const std::string& dosPath, uint8_t attribute);
  bool exists(const std::string& hostRel) { return std::filesystem::exists(c() / hostRel); }
};

}  // namespace vqx::test
