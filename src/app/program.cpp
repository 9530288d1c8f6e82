/*
 * Runs the program as a loop of steps: each step does one piece of work on the screen and returns
 * the Resume value that selects the next, until one of the two end values comes. The context holds
 * the colours, the browser and the run setup that the steps share. Colours are loaded and applied
 * before the first step, and a closed input leaves the loop as an exception that becomes its own
 * RunEnd.
 */
#include "app/program.h"

#include "browser/directory_reader.h"
#include "browser/panels.h"
#include "config/color_choice.h"
#include "config/color_file.h"

namespace vqx {

// The other members are built from ctx_, and members are initialised in declaration order, so the
// class must declare ctx_ first.
Program::Program(const Host& host)
    : ctx_(host), mainScreen_(ctx_.ui), driveMenu_(ctx_.ui), menus_(ctx_) {}

// Clears the whole screen, so the frame must be painted afterwards; callers go on to
// StartMainScreen for that.
void Program::applyColors() {
  ctx_.roles = rolesOf(ctx_.colors);
  ctx_.screen.clearScreen(0x07);
}

RunEnd Program::run() {
  ctx_.colors = loadColors(ctx_.dos, ctx_.host.video.equipmentWord());
  applyColors();
  Resume next = Resume::StartMainScreen;
  try {
    if (!checkRunSetup(ctx_.ui, ctx_.dos, ctx_.runSetup)) return RunEnd::RunFileStale;
    while (next != Resume::End && next != Resume::EndForRun) next = step(next);
  } catch (const InputClosed&) {
    return RunEnd::InputClosed;
  }
  if (next == Resume::EndForRun) return RunEnd::Run;
  // A failed reset of the run setup is reported even when the user quits normally.
  return ctx_.runSetup.resetFailed ? RunEnd::RunFileStale : RunEnd::Quit;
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
      return repaintPanels(ctx_.browser, mainScreen_);
    case Resume::RefreshTotals:
      refreshTotals(ctx_.browser);
      return Resume::PollKeys;
    // runMenu deals with MenuKeys and LeaveMenu itself; if either arrives here, it counts as
    // polling keys.
    case Resume::MenuKeys:
    case Resume::LeaveMenu:
    case Resume::PollKeys:
      return pollKeys();
    case Resume::End:
    case Resume::EndForRun:
      break;
  }
  return Resume::End;
}

Resume Program::startMainScreen() {
  ctx_.boxes.forget();
  // This step repeats itself, so it relies on chooseMono clearing monoRequested; otherwise the
  // frame would never be painted.
  if (ctx_.colors.monoRequested) {
    chooseMono(ctx_.colors, ctx_.dos);
    applyColors();
    return Resume::StartMainScreen;
  }
  mainScreen_.paintAll();
  ctx_.clock.invalidate();
  ctx_.clock.refreshClock();
  return actOnDriveChoice(driveMenu_.open(true, ctx_.host.video.equipmentWord()));
}

Resume Program::restartDriveSelection() {
  ctx_.boxes.forget();
  mainScreen_.paintBody();
  return actOnDriveChoice(driveMenu_.open(true, ctx_.host.video.equipmentWord()));
}

Resume Program::actOnDriveChoice(const DriveChoice& choice) {
  switch (choice.kind) {
    case DriveChoice::Kind::Cancel:
      // If the user declines to quit, the drive menu reads keys again without being reopened.
      return confirmQuit(ctx_.ui) ? Resume::End : Resume::DriveMenuKeys;
    case DriveChoice::Kind::ChangeColors:
      chooseColors(ctx_.ui, ctx_.colors, ctx_.dos);
      applyColors();
      return Resume::StartMainScreen;
    case DriveChoice::Kind::MonoColors:
      chooseMono(ctx_.colors, ctx_.dos);
      applyColors();
      return Resume::StartMainScreen;
    case DriveChoice::Kind::Drive:
      break;
  }
  // A drive of "C:" gives the mask "C:\*.*", which later rereads of the open directory use again.
  ctx_.browser.model.searchMask = choice.drive + "\\*.*";
  const ReadResult read =
      readDirectory(ctx_.browser, ctx_.browser.model.searchMask, ReadMode::Browse);
  return read == ReadResult::Cancelled ? Resume::DriveMenuKeys : Resume::RepaintPanels;
}

Resume Program::pollKeys() {
  for (;;) {
    const Key key = ctx_.ui.waitKey();
    // The key that dismisses a pending message is used up by it and does not act on the panels.
    if (ctx_.browser.messagePending) {
      ctx_.boxes.close();
      ctx_.browser.messagePending = false;
      continue;
    }
    if (key == keys::F1) return openParent(ctx_.browser);
    if (key == keys::F2) return openRoot(ctx_.browser);
    if (key == keys::F3) return Resume::RestartDriveSelection;
    if (key == keys::F4) return sortAndRepaint(ctx_.browser);
    if (key == keys::ENTER)
      return ctx_.browser.panel.activePanel == Panel::Directories ? menus_.directoryMenu()
                                                                  : menus_.fileMenu();
    if (key == keys::ESC) {
      if (confirmQuit(ctx_.ui)) return Resume::End;
      continue;
    }
    // Movement keys do not return a step; they update the panels and the loop waits for the next
    // key.
    if (key == keys::UP) moveUp(ctx_.browser);
    if (key == keys::DOWN) moveDown(ctx_.browser);
    if (key == keys::PGUP) pageUp(ctx_.browser);
    if (key == keys::PGDN) pageDown(ctx_.browser);
    if (key == keys::LEFT) toDirectoryPanel(ctx_.browser);
    if (key == keys::RIGHT) toFilePanel(ctx_.browser);
  }
}

RunEnd runProgram(const Host& host) { return Program(host).run(); }

}  // namespace vqx
