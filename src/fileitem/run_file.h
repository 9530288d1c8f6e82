#pragma once
// Run: the program never starts the chosen file itself. At start it checks that the user's
// launcher (VRNQDEXA.BAT) is there and resets the run file (VRNQDEXB.BAT); a Run writes the
// commands into the run file and ends the program, and the launcher goes on with them.

#include <array>
#include <string>

namespace vqx {

struct Browser;
class DosServices;
class Ui;

// Run prepared at start-up, for the whole run of the program.
struct RunSetup {
  std::array<std::string, 3> launcherLines;
  bool runReady = false;
  // The launcher was there but the run file could not be reset: it may hold an earlier Run.
  bool resetFailed = false;
};

// Reads the launcher's first three lines and resets the run file. False when the run file
// cannot be written and the user chose to end the program.
bool checkRunSetup(Ui& ui, DosServices& dos, RunSetup& setup);

enum class RunOutcome {
  Abandoned,  // back to the file menu
  Written,    // the run file holds the Run: the program ends so that the launcher runs it
};

// Run of the highlighted file of the open directory.
RunOutcome runFile(Browser& b, const RunSetup& setup);

}  // namespace vqx
