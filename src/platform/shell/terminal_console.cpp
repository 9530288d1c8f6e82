#include "platform/shell/terminal_console.h"

#include <errno.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <clocale>
#include <cstring>
#include <optional>
#include <string>

#include "platform/shell/ascii_text.h"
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

// Ctrl+C while the runner has the terminal, shared with its handler.
std::atomic<bool> interruptFlag{false};
void onInterrupt(int) { interruptFlag.store(true); }

// The bytes of one key (an arrow key is one read of several); empty at the end of input,
// when nobody is left to press one; nullopt when a termination signal ended the wait.
std::optional<std::string> readKey(const SessionSignals& signals) {
  for (;;) {
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    const int ready = ppoll(&pfd, 1, nullptr, &signals.waitMask());
    if (SessionSignals::terminationSignal() != 0) return std::nullopt;
    if (ready < 0 && errno == EINTR) continue;  // a resize
    if (ready < 0) return std::string();
    std::array<char, 64> bytes{};
    const ssize_t n = read(STDIN_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    return std::string(bytes.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
  }
}

}  // namespace

TerminalConsole::TerminalConsole() {
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  struct sigaction sa {};
  sa.sa_handler = onInterrupt;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, &savedInterrupt_);
}

TerminalConsole::~TerminalConsole() { sigaction(SIGINT, &savedInterrupt_, nullptr); }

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
  return readKey(signals).has_value();  // a key, or the end of input: nobody can press one
}

std::optional<bool> TerminalConsole::askYesNo(std::string_view question) {
  const SessionSignals signals;
  const SingleKeyMode mode;
  write(question);
  for (;;) {
    const std::optional<std::string> keys = readKey(signals);
    if (!keys || keys->empty()) return std::nullopt;
    // Keys typed quickly come in one read; an escape starts a key's sequence, whose letters
    // are no answer.
    for (const char key : keys->substr(0, keys->find('\x1b'))) {
      const char c = ascii::upper(key);
      if (c != 'Y' && c != 'N') continue;
      write(std::string_view(&key, 1));
      newLine();
      return c == 'Y';
    }
  }
}

// Cursor home and erase display, in ECMA-48 form: every terminal that can show the program
// understands them.
void TerminalConsole::clear() { writeAll("\033[H\033[2J"); }

bool TerminalConsole::takeInterrupt() { return interruptFlag.exchange(false); }

int TerminalConsole::terminationSignal() { return SessionSignals::terminationSignal(); }

}  // namespace vqx
