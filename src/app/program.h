#pragma once
// One program run: its context, the screens above the browser, and the dispatcher of the
// re-entry points.

#include "app/main_screen.h"
#include "app/process_menus.h"
#include "app/run_context.h"
#include "browser/drive_menu.h"

namespace vqx {

class Program {
 public:
  explicit Program(const Host& host);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The dispatcher of the re-entry points, until the program ends.
  RunEnd run();

 private:
  Resume step(Resume at);
  Resume startMainScreen();
  Resume restartDriveSelection();
  Resume actOnDriveChoice(const DriveChoice& choice);
  Resume pollKeys();
  // The colour set changed: new roles, and the screen cleared as after building the maps.
  void applyColors();

  RunContext ctx_;
  MainScreen mainScreen_;
  DriveMenu driveMenu_;
  ProcessMenus menus_;
};

}  // namespace vqx
