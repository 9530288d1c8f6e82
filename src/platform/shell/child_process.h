#pragma once
// Host programs started for a batch file. No shell comes in between: the program gets its
// argument words as they are. It starts as from a fresh login shell as far as signals go (none
// blocked, none ignored, none caught), whatever the session had set up, and owns Ctrl+C and
// Ctrl+\ while it runs.

#include <string>
#include <vector>

namespace vqx {

struct ChildStatus {
  int startError = 0;  // errno when the program could not be started; nothing ran then
  int exitCode = 0;    // its exit status, when it exited
  int signal = 0;      // the signal that ended it, or 0
};

// Runs the host file `program` with argv (argv[0] included) in the host directory `dir`, and
// waits for it to end.
ChildStatus runChild(const std::string& program, const std::vector<std::string>& argv,
                     const std::string& dir);

}  // namespace vqx
