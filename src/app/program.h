#pragma once
// The state of one program run and the services it works with, created per run so tests
// can start as many independent runs as they like.

#include "app/main_screen.h"
#include "app/process_menus.h"
#include "app/run_program.h"
#include "browser/browser.h"
#include "browser/clock_line.h"
#include "browser/drive_menu.h"
#include "config/color_set.h"
#include "dos/dos_services.h"
#include "fileops/file_ops.h"
#include "screen/ui.h"

namespace vqx {

class Program {
 public:
  explicit Program(const Host& host);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The dispatcher of the re-entry points, until the program ends.
  void run();

 private:
  Resume step(Resume at);
  Resume startMainScreen();
  Resume restartDriveSelection();
  Resume actOnDriveChoice(const DriveChoice& choice);
  Resume pollKeys();
  // The colour set changed: new roles, and the screen cleared as after building the maps.
  void applyColors();

  const Host& host_;
  ScreenWriter screen_;
  ColorRoles roles_;
  ClockLine clock_;
  Keyboard keyboard_;
  MessageBoxStack boxes_;
  Ui ui_;
  ColorSet colors_;
  DosServices dos_;
  Browser browser_;
  FileOps fileOps_;
  MainScreen mainScreen_;
  DriveMenu driveMenu_;
  ProcessMenus menus_;
};

}  // namespace vqx
