#include "platform/shell/terminal_console.h"

#include <errno.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstring>
#include <string>

#include "platform/shell/console_text.h"
#include "platform/video/terminal_signals.h"

namespace vqx {
namespace {

void writeAll(std::string_view bytes, int fd = STDOUT_FILENO) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a closed output has nobody left to tell
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Key by key without echo; the rest of the line discipline (Ctrl+C, output) as it was.
class SingleKeyMode {
 public:
  SingleKeyMode() : active_(tcgetattr(STDIN_FILENO, &saved_) == 0) {
    if (!active_) return;
    termios keys = saved_;
    keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &keys);
  }
  ~SingleKeyMode() {
    if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  SingleKeyMode(const SingleKeyMode&) = delete;
  SingleKeyMode& operator=(const SingleKeyMode&) = delete;

 private:
  termios saved_{};
  bool active_;
};

}  // namespace

TerminalConsole::TerminalConsole() {
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

void TerminalConsole::write(std::string_view text) { writeAll(consoleText(text, utf8_)); }

void TerminalConsole::newLine() { writeAll("\n"); }

void TerminalConsole::writeError(std::string_view line) {
  writeAll(consoleText(line, utf8_) + "\n", STDERR_FILENO);
}

bool TerminalConsole::pause(std::string_view prompt) {
  // Declared first, so the terminal's modes are back before a signal takes its course.
  const SessionSignals signals;
  const SingleKeyMode mode;
  write(prompt);
  for (;;) {
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    const int ready = ppoll(&pfd, 1, nullptr, &signals.waitMask());
    if (SessionSignals::terminationSignal() != 0) return false;
    if (ready < 0 && errno == EINTR) continue;  // a resize
    if (ready < 0) return true;
    // An arrow key is one read of several bytes: it counts as one key.
    std::array<char, 64> bytes{};
    if (read(STDIN_FILENO, bytes.data(), bytes.size()) < 0 && errno == EINTR) continue;
    return true;  // a key, or the end of input: nobody is left to press one
  }
}

// Cursor home and erase display, in ECMA-48 form: every terminal that can show the program
// understands them.
void TerminalConsole::clear() { writeAll("\033[H\033[2J"); }

int TerminalConsole::terminationSignal() { return SessionSignals::terminationSignal(); }

}  // namespace vqx
