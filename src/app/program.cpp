#include "app/program.h"

#include "browser/directory_reader.h"
#include "browser/panels.h"
#include "config/color_choice.h"
#include "config/color_file.h"

namespace vqx {

Program::Program(const Host& host)
    : host_(host),
      screen_(host.video),
      clock_(screen_, roles_, host.clock),
      keyboard_(host.keys, host.display, host.video, host.clock, clock_),
      boxes_(screen_),
      ui_(screen_, boxes_, keyboard_, roles_, host.speaker),
      dos_(host.dos),
      browser_(ui_, dos_),
      fileOps_(browser_),
      mainScreen_(ui_),
      driveMenu_(ui_),
      menus_(fileOps_) {}

void Program::applyColors() {
  roles_ = rolesOf(colors_);
  screen_.clearScreen(0x07);
}

void Program::run() {
  colors_ = loadColors(host_.dos, host_.video.equipmentWord());
  applyColors();
  Resume next = Resume::StartMainScreen;
  while (next != Resume::End) next = step(next);
}

Resume Program::step(Resume at) {
  switch (at) {
    case Resume::StartMainScreen:
      return startMainScreen();
    case Resume::RestartDriveSelection:
      return restartDriveSelection();
    case Resume::DriveMenuKeys:
      return actOnDriveChoice(driveMenu_.keys());
    case Resume::RepaintPanels:
      return repaintPanels(browser_, mainScreen_);
    case Resume::RefreshTotals:
      refreshTotals(browser_);
      return Resume::PollKeys;
    case Resume::MenuKeys:
    case Resume::LeaveMenu:
    case Resume::PollKeys:
      return pollKeys();
    case Resume::End:
      break;
  }
  return Resume::End;
}

Resume Program::startMainScreen() {
  boxes_.forget();
  if (colors_.monoRequested) {
    chooseMono(colors_, host_.dos);
    applyColors();
    return Resume::StartMainScreen;
  }
  mainScreen_.paintAll();
  clock_.invalidate();
  clock_.refreshClock();
  return actOnDriveChoice(driveMenu_.open(true, host_.video.equipmentWord()));
}

Resume Program::restartDriveSelection() {
  boxes_.forget();
  mainScreen_.paintBody();
  return actOnDriveChoice(driveMenu_.open(true, host_.video.equipmentWord()));
}

Resume Program::actOnDriveChoice(const DriveChoice& choice) {
  switch (choice.kind) {
    case DriveChoice::Kind::Cancel:
      return confirmQuit(ui_) ? Resume::End : Resume::DriveMenuKeys;
    case DriveChoice::Kind::ChangeColors:
      chooseColors(ui_, colors_, host_.dos);
      applyColors();
      return Resume::StartMainScreen;
    case DriveChoice::Kind::MonoColors:
      chooseMono(colors_, host_.dos);
      applyColors();
      return Resume::StartMainScreen;
    case DriveChoice::Kind::Drive:
      break;
  }
  browser_.model.searchMask = choice.drive + "\\*.*";
  const ReadResult read = readDirectory(browser_, browser_.model.searchMask, ReadMode::Browse);
  return read == ReadResult::Cancelled ? Resume::DriveMenuKeys : Resume::RepaintPanels;
}

Resume Program::pollKeys() {
  for (;;) {
    const Key key = ui_.waitKey();
    if (browser_.messagePending) {
      boxes_.close();
      browser_.messagePending = false;
      continue;
    }
    if (key == keys::F1) return openParent(browser_);
    if (key == keys::F2) return openRoot(browser_);
    if (key == keys::F3) return Resume::RestartDriveSelection;
    if (key == keys::F4) return sortAndRepaint(browser_);
    if (key == keys::ENTER)
      return browser_.panel.activePanel == Panel::Directories ? menus_.directoryMenu()
                                                              : menus_.fileMenu();
    if (key == keys::ESC) {
      if (confirmQuit(ui_)) return Resume::End;
      continue;
    }
    if (key == keys::UP) moveUp(browser_);
    if (key == keys::DOWN) moveDown(browser_);
    if (key == keys::PGUP) pageUp(browser_);
    if (key == keys::PGDN) pageDown(browser_);
    if (key == keys::LEFT) toDirectoryPanel(browser_);
    if (key == keys::RIGHT) toFilePanel(browser_);
  }
}

RunEnd runProgram(const Host& host) {
  Program program(host);
  try {
    program.run();
  } catch (const InputClosed&) {
    return RunEnd::InputClosed;
  }
  return RunEnd::Quit;
}

}  // namespace vqx
