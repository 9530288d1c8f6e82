#include "platform/video/terminal_type.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace vqx {

std::optional<std::string> terminalTypeProblem() {
  const char* env = std::getenv("TERM");
  const std::string quoted = std::string("'") + (env != nullptr ? env : "") + "'";
  // setupterm only reads the terminfo entry and the tty modes: nothing reaches the terminal.
  // A failing newterm would leave its half-made screen allocated; this probe leaves nothing.
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK)
    return "cannot use the terminal type " + quoted;
  const char* cup = tigetstr("cup");
  const bool addressable = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  if (!addressable) return "the terminal type " + quoted + " cannot move the cursor";
  return std::nullopt;
}

}  // namespace vqx
