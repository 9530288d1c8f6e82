#include "platform/video/terminal_signals.h"

#include <termios.h>
#include <unistd.h>

#include <atomic>

namespace vqx {
namespace {

// The program's only globals: flags shared with the signal handlers.
std::atomic<int> terminationFlag{0};
std::atomic<bool> resizeFlag{false};
std::atomic<bool> sessionFlag{false};

void onTermination(int sig) { terminationFlag.store(sig); }
void onResize(int) { resizeFlag.store(true); }

// Reset attributes, show the cursor, leave the alternate screen; then give the line
// discipline back its echo and line editing. Everything here is async-signal-safe.
void onCrash(int sig) {
  if (sessionFlag.load()) {
    constexpr char RESET[] = "\033[0m\033[?25h\033[?1049l\r\n";
    ssize_t ignored = write(STDOUT_FILENO, RESET, sizeof RESET - 1);
    (void)ignored;
    termios tio{};
    if (tcgetattr(STDIN_FILENO, &tio) == 0) {
      tio.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
      tio.c_iflag |= ICRNL | IXON;
      tio.c_oflag |= OPOST | ONLCR;
      tcsetattr(STDIN_FILENO, TCSANOW, &tio);
    }
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

struct Handled {
  int sig;
  void (*handler)(int);
  int flags;
};

// A crash handler runs once: it resets its signal to the default and raises it again.
constexpr int CRASH_FLAGS = SA_RESETHAND | SA_NODEFER;
constexpr std::array<Handled, SessionSignals::HANDLED_COUNT> HANDLED = {{
    {SIGINT, onTermination, 0},
    {SIGTERM, onTermination, 0},
    {SIGHUP, onTermination, 0},
    {SIGWINCH, onResize, SA_RESTART},
    {SIGSEGV, onCrash, CRASH_FLAGS},
    {SIGBUS, onCrash, CRASH_FLAGS},
    {SIGFPE, onCrash, CRASH_FLAGS},
    {SIGILL, onCrash, CRASH_FLAGS},
    {SIGABRT, onCrash, CRASH_FLAGS},
    // Not crashes of ours, but they dump core just the same and must not leave the terminal
    // raw on the alternate screen.
    {SIGQUIT, onCrash, CRASH_FLAGS},
    {SIGTRAP, onCrash, CRASH_FLAGS},
    {SIGSYS, onCrash, CRASH_FLAGS},
    {SIGXCPU, onCrash, CRASH_FLAGS},
}};

}  // namespace

SessionSignals::SessionSignals() {
  sigset_t block;
  sigemptyset(&block);
  for (std::size_t i = 0; i < HANDLED.size(); ++i) {
    struct sigaction sa {};
    sa.sa_handler = HANDLED[i].handler;
    sa.sa_flags = HANDLED[i].flags;
    sigemptyset(&sa.sa_mask);
    sigaction(HANDLED[i].sig, &sa, &previous_[i]);
    if (HANDLED[i].handler != onCrash) sigaddset(&block, HANDLED[i].sig);
  }
  sigprocmask(SIG_BLOCK, &block, &mask_);
  sessionFlag.store(true);
}

SessionSignals::~SessionSignals() {
  sessionFlag.store(false);
  for (std::size_t i = 0; i < HANDLED.size(); ++i)
    sigaction(HANDLED[i].sig, &previous_[i], nullptr);
  sigprocmask(SIG_SETMASK, &mask_, nullptr);
}

int SessionSignals::terminationSignal() { return terminationFlag.load(); }

bool SessionSignals::takeResize() { return resizeFlag.exchange(false); }

}  // namespace vqx
