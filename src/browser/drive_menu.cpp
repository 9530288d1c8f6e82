/*
 * Runs the drive menu as a window of four lines over the 26 drive letters, and asks the quit
 * question. open resets the state, draws the box and enters the key loop; keys can be called again
 * afterwards because the state lives in the object. nextDriveLine holds the movement rules without
 * drawing, and the loop turns its answer into a tone, a moved bar or a scroll.
 */
#include "browser/drive_menu.h"

#include "screen/ui.h"

namespace vqx {

namespace {

constexpr int FIRST_DRIVE_ROW = 12;
constexpr int LINES = 4;
// With four lines shown, a top of 23 puts W: to Z: in the window, the last of the 26 letters.
constexpr int LAST_TOP = 23;
constexpr int TEXT_COLUMN = 32;
constexpr int TEXT_WIDTH = 19;
constexpr uint16_t MONO_ADAPTER_BITS = 0x0030;

constexpr MessageBox QUIT_QUESTION({11, 25, 3, 34}, Beep::None,
                                   {12, 26, "  SURE YOU WISH TO QUIT (Y/N)?  "});

std::string driveText(int drive) { return std::string(DRIVE_LETTERS.substr(2 * (drive - 1), 2)); }

}  // namespace

DriveMove nextDriveLine(DriveMenuState& s, bool up) {
  if (up) {
    if (s.driveLine == 1 && s.driveTop == 1) return DriveMove::Refused;
    if (s.driveLine == 1) {
      --s.driveTop;
      return DriveMove::Scroll;
    }
    --s.driveLine;
    return DriveMove::MoveBar;
  }
  if (s.driveLine == LINES && s.driveTop == LAST_TOP) return DriveMove::Refused;
  if (s.driveLine == LINES) {
    ++s.driveTop;
    return DriveMove::Scroll;
  }
  ++s.driveLine;
  return DriveMove::MoveBar;
}

void DriveMenu::paintLine(int line, bool highlighted) {
  const std::string text = "        " + driveText(state_.driveTop + line - 1) + "         ";
  ui_.write(FIRST_DRIVE_ROW + line - 1, TEXT_COLUMN, text,
            highlighted ? ui_.roles.bar : ui_.roles.panel);
}

DriveChoice DriveMenu::open(bool allowColorChoices, uint16_t equipmentWord) {
  state_ = DriveMenuState{};
  // Both bits of the mask must be set for the adapter to count as monochrome; one alone leaves the
  // colour choices on.
  state_.colorChoices =
      allowColorChoices && (equipmentWord & MONO_ADAPTER_BITS) != MONO_ADAPTER_BITS;
  const ColorPair box = ui_.roles.box;
  ui_.boxes.open(7, 31, 14, 21, box.attr(), PlainRows{11, 16});
  ui_.write(8, TEXT_COLUMN, " Select Disk Drive ", box);
  ui_.write(9, TEXT_COLUMN, " Using ↑↓ Keys And ", box);
  ui_.write(10, TEXT_COLUMN, "      Press ◄─┘    ", box);
  ui_.write(17, TEXT_COLUMN, "  Press 'Esc' To   ", box);
  ui_.write(18, TEXT_COLUMN, state_.colorChoices ? " Cancel - 'F1' To  " : "      Cancel       ",
            box);
  ui_.write(19, TEXT_COLUMN,
            state_.colorChoices ? "  Change Colors    " : std::string(TEXT_WIDTH, ' '), box);
  for (int row : {11, 16}) {
    ui_.write(row, 31, "╟", box);
    ui_.write(row, 51, "╢", box);
    ui_.write(row, TEXT_COLUMN, "───────────────────", ui_.roles.panel);
  }
  for (int line = 1; line <= LINES; ++line) paintLine(line, line == 1);
  return keys();
}

DriveChoice DriveMenu::keys() {
  for (;;) {
    Key key = ui_.waitKey();
    if (key == keys::ESC) return {DriveChoice::Kind::Cancel, {}};
    if (key == keys::ENTER)
      return {DriveChoice::Kind::Drive, driveText(state_.driveTop + state_.driveLine - 1)};
    if (state_.colorChoices && key == keys::F1) return {DriveChoice::Kind::ChangeColors, {}};
    if (state_.colorChoices && key == keys::F10) return {DriveChoice::Kind::MonoColors, {}};
    if (key != keys::UP && key != keys::DOWN) continue;

    // The move is tried on a copy, since the old line must still be painted from the old top.
    DriveMenuState next = state_;
    const DriveMove move = nextDriveLine(next, key == keys::UP);
    if (move == DriveMove::Refused) {
      ui_.beep(Beep::Full);
      continue;
    }
    // The bar comes off before the block is copied; otherwise a scroll would carry it to the
    // neighbouring line.
    paintLine(state_.driveLine, false);
    state_ = next;
    if (move == DriveMove::Scroll) {
      // The three other lines move by one row as cells; only the new line is painted.
      const bool up = key == keys::UP;
      // Down copies rows 13-15 to 12-14 and leaves row 15 for the new line; Up copies 12-14 to
      // 13-15 and leaves row 12.
      ScreenBlock moved = ui_.screen.saveBlock(up ? 12 : 13, TEXT_COLUMN, 3, TEXT_WIDTH);
      ui_.screen.putBlock(up ? 13 : 12, TEXT_COLUMN, moved);
    }
    paintLine(state_.driveLine, true);
  }
}

bool confirmQuit(Ui& ui) {
  if (ui.askYesNo(QUIT_QUESTION)) {
    ui.screen.clearScreen(0x07);
    return true;
  }
  ui.boxes.close();
  return false;
}

}  // namespace vqx
