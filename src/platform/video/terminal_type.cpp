#include "platform/video/terminal_type.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace vqx {
namespace {

const char* capability(const char* name) {
  const char* s = tigetstr(name);
  return s == reinterpret_cast<const char*>(-1) || s == nullptr || *s == '\0' ? nullptr : s;
}

}  // namespace

std::optional<std::string> terminalTypeProblem() {
  const char* env = std::getenv("TERM");
  const std::string quoted = std::string("'") + (env != nullptr ? env : "") + "'";
  // setupterm only reads the terminfo entry and the tty modes: nothing reaches the terminal.
  // A failing newterm would leave its half-made screen allocated; this probe leaves nothing.
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK)
    return "cannot use the terminal type " + quoted +
           " - install its terminfo entry (Debian: ncurses-term) or try TERM=xterm-256color";
  const bool addressable = capability("cup") != nullptr;
  del_curterm(cur_term);
  if (!addressable) return "the terminal type " + quoted + " cannot move the cursor";
  return std::nullopt;
}

bool hasAlternateScreen() { return capability("smcup") != nullptr; }

void clearForShell() {
  if (const char* clear = capability("clear"))
    tputs(clear, 1, [](int c) { return std::putchar(c); });
}

}  // namespace vqx
