#pragma once
// Where control goes when an operation ends. Operations return one of these to the
// dispatcher (or to the menu that started them) instead of calling back into the main loop,
// so the call stack never grows however long the program runs.

namespace vqx {

enum class Resume {
  MenuKeys,               // back to the key loop of the menu that started the operation
  LeaveMenu,              // leave that menu the way its Esc does
  PollKeys,               // the main loop
  RefreshTotals,          // repaint the totals row, then the main loop
  RepaintPanels,          // repaint both panels from the lists in memory
  RestartDriveSelection,  // F3, or a directory read cancelled at the disk prompt
  DriveMenuKeys,          // resume the drive menu still on screen
  StartMainScreen,        // after a colour choice
  End,                    // the program ends
  EndForRun,              // the program ends so that the run file starts what the user chose
};

// How an operation ended: Abandoned before anything was done (a refused question, Esc at a
// prompt, a refusal message), every box closed; or Done, with its message shown and closed.
enum class OpEnd { Abandoned, Done };

}  // namespace vqx
