#pragma once
// The side menu in which the user picks a disk drive and, on a colour adapter, asks for the
// colour choices; and the question asked before the program ends.

#include <cstdint>
#include <string>
#include <string_view>

namespace vqx {

class Ui;

constexpr std::string_view DRIVE_LETTERS = "A:B:C:D:E:F:G:H:I:J:K:L:M:N:O:P:Q:R:S:T:U:V:W:X:Y:Z:";

struct DriveChoice {
  enum class Kind { Drive, Cancel, ChangeColors, MonoColors };
  Kind kind = Kind::Cancel;
  std::string drive;  // "C:" for Kind::Drive
};

// Which four drives are shown and which one is highlighted.
struct DriveMenuState {
  int driveLine = 1;  // 1-4
  int driveTop = 1;   // 1-23
  bool colorChoices = false;
};

// What Up or Down does to the menu: a refusal (tone), a move of the bar, or a scroll.
enum class DriveMove { Refused, MoveBar, Scroll };
DriveMove nextDriveLine(DriveMenuState& state, bool up);

class DriveMenu {
 public:
  explicit DriveMenu(Ui& ui) : ui_(ui) {}

  // Draws the menu (colour choices only when allowed and the adapter is not monochrome),
  // highlight on "A:", and runs the key loop. The box stays on screen.
  DriveChoice open(bool allowColorChoices, uint16_t equipmentWord);
  // Resumes the key loop of the menu still on screen, with its highlight where it was.
  DriveChoice keys();

 private:
  void paintLine(int line, bool highlighted);
  Ui& ui_;
  DriveMenuState state_;
};

// The quit question. true: the user answered Y (the screen is cleared to light grey on
// black); false: N, the box is closed again.
bool confirmQuit(Ui& ui);

}  // namespace vqx
