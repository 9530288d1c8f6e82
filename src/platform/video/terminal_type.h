#pragma once
// What the terminal type offers, from its terminfo entry. Whether it can carry a full screen
// at all is asked before curses takes the terminal: an unknown type, or one that cannot
// address the cursor (curses would fall back to scrolling line by line), must end the program
// with a message, not a garbled screen. Whether it has an alternate screen decides how the
// program leaves it.

#include <optional>
#include <string>

namespace vqx {

// nullopt when the terminal on standard output can be used; else a one-line reason.
std::optional<std::string> terminalTypeProblem();

// For the terminal type of the curses session now current.
bool hasAlternateScreen();
// Clears the terminal with the cursor on the first row, as the shell finds it after leaving
// an alternate screen; for use once curses has put the terminal back. Written to stdout,
// which the caller flushes.
void clearForShell();

}  // namespace vqx
