#pragma once
// Whether the terminal type can carry a full screen at all, asked before curses takes the
// terminal: an unknown type, or one that cannot address the cursor (curses would fall back
// to scrolling line by line), must end the program with a message, not a garbled screen.

#include <optional>
#include <string>

namespace vqx {

// nullopt when the terminal on standard output can be used; else a one-line reason.
std::optional<std::string> terminalTypeProblem();

}  // namespace vqx
