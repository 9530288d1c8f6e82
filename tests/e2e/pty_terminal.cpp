/*
 * Runs a program under a pseudo-terminal and keeps a libvterm screen of what it has drawn. All
 * program output enters through readOnce, which the pumping and waiting methods call, so the
 * screen, cursor and flags change only while one of those runs; the getters show the state as of
 * the last read. Callers count rows and columns from 1, libvterm from 0, and the conversion
 * happens at each libvterm call. The object owns the child process, the master descriptor and the
 * emulator until its destructor.
 */
#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/video/cp437.h"

namespace vqx::e2e {
namespace {

// Steady clock: a change of the wall clock cannot stretch or cut a deadline.
int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "◄─┘" is 9 bytes and gives 3.
int codePoints(std::string_view utf8) {
  int n = 0;
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

std::string toHex(Colour c) {
  std::array<char, 8> buf{};
  std::snprintf(buf.data(), buf.size(), "%02X%02X%02X", c.red, c.green, c.blue);
  return buf.data();
}

// libvterm takes plain function pointers, so these are static and find their terminal through the
// user pointer that start() registers.
struct VtermCallbacks {
  static int termProp(VTermProp prop, VTermValue* value, void* user) {
    auto* t = static_cast<PtyTerminal*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) t->cursorVisible_ = value->boolean != 0;
    if (prop == VTERM_PROP_ALTSCREEN) t->altScreen_ = value->boolean != 0;
    return 1;
  }
  static int bell(void* user) {
    ++static_cast<PtyTerminal*>(user)->bells_;
    return 1;
  }
  // Answers to the program's queries (cursor position, device attributes) go back to it.
  static void output(const char* s, size_t len, void* user) {
    auto* t = static_cast<PtyTerminal*>(user);
    ssize_t ignored = write(t->master_, s, len);
    (void)ignored;
  }
  static const VTermScreenCallbacks SCREEN;
};

const VTermScreenCallbacks VtermCallbacks::SCREEN = [] {
  VTermScreenCallbacks cb{};
  cb.settermprop = termProp;
  cb.bell = bell;
  return cb;
}();

std::unique_ptr<PtyTerminal> PtyTerminal::start(const PtyOptions& options, std::string& error) {
  std::unique_ptr<PtyTerminal> t(new PtyTerminal());
  t->rows_ = options.rows;
  t->cols_ = options.cols;
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(options.rows);
  ws.ws_col = static_cast<unsigned short>(options.cols);

  std::vector<std::string> argv{options.binary};
  argv.insert(argv.end(), options.args.begin(), options.args.end());
  // These pointers lead into argv's strings, so argv must be complete before this and stay
  // unchanged until execv.
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  t->pid_ = forkpty(&t->master_, nullptr, nullptr, &ws);
  if (t->pid_ < 0) {
    error = "forkpty failed";
    return nullptr;
  }
  if (t->pid_ == 0) {
    // The parent already has its object by now, so a failure here shows only as exit status 126 or
    // 127 in waitExit. _exit keeps the child from running the test process's exit handlers.
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
    if (options.term)
      setenv("TERM", options.term->c_str(), 1);
    else
      unsetenv("TERM");
    setenv("LC_ALL", options.locale.c_str(), 1);
    // curses prefers these two variables to the terminal's real size, which would defeat ws and
    // resize().
    unsetenv("COLUMNS");
    unsetenv("LINES");
    execv(cargv[0], cargv.data());
    _exit(127);
  }
  // send() depends on this: a full input queue must give EAGAIN, not block the test.
  fcntl(t->master_, F_SETFL, fcntl(t->master_, F_GETFL) | O_NONBLOCK);

  t->vt_ = vterm_new(options.rows, options.cols);
  vterm_set_utf8(t->vt_, 1);
  vterm_output_set_callback(t->vt_, VtermCallbacks::output, t.get());
  t->screen_ = vterm_obtain_screen(t->vt_);
  vterm_screen_enable_altscreen(t->screen_, 1);
  vterm_screen_set_callbacks(t->screen_, &VtermCallbacks::SCREEN, t.get());
  vterm_screen_reset(t->screen_, 1);
  return t;
}

PtyTerminal::~PtyTerminal() {
  // A set status_ means the child is already reaped and its pid may belong to another process. The
  // pid_ check matters too: kill(-1) would signal every process it may.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  if (master_ >= 0) close(master_);
  if (vt_ != nullptr) vterm_free(vt_);
}

void PtyTerminal::send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0 && errno == EAGAIN) {
      // The program may be stuck writing output nobody reads; taking that output lets it get back
      // to reading its input.
      pump(10);
      continue;
    }
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// One poll and read; true when something was read.
bool PtyTerminal::readOnce(int timeoutMs) {
  if (eof_) return false;
  pollfd pfd{master_, POLLIN, 0};
  if (poll(&pfd, 1, timeoutMs) <= 0) return false;
  std::array<char, 4096> buf{};
  ssize_t n = read(master_, buf.data(), buf.size());
  if (n <= 0) {
    // EIO: every process holding the terminal's other side has gone.
    if (n == 0 || errno != EAGAIN) eof_ = true;
    return false;
  }
  bytes_ += static_cast<uint64_t>(n);
  // The callbacks run inside this call, so replies to queries go out and the flags are updated
  // before readOnce returns.
  vterm_input_write(vt_, buf.data(), static_cast<std::size_t>(n));
  return true;
}

// timeoutMs bounds only the wait for the first bytes; what follows is drained without waiting.
void PtyTerminal::pump(int timeoutMs) {
  if (readOnce(timeoutMs))
    while (readOnce(0)) {
    }
}

bool PtyTerminal::waitFor(const std::function<bool()>& condition, int timeoutMs) {
  const int64_t deadline = nowMs() + timeoutMs;
  for (;;) {
    if (condition()) return true;
    // Checked once more, since the last pump may have brought what was awaited.
    if (nowMs() >= deadline || eof_) return condition();
    // The short pump also rechecks the condition without new output, which conditions on files or
    // processes need.
    pump(20);
  }
}

bool PtyTerminal::waitForText(int row, int col, std::string_view utf8, int timeoutMs) {
  // Assumes one cell for each code point, as text() takes a length in cells.
  int len = codePoints(utf8);
  return waitFor([&] { return text(row, col, len) == utf8; }, timeoutMs);
}

bool PtyTerminal::waitForQuiet(int quietMs, int timeoutMs) {
  const int64_t deadline = nowMs() + timeoutMs;
  while (nowMs() < deadline) {
    // Each burst of output starts a new quiet period. A closed terminal counts as quiet at once.
    if (!readOnce(quietMs)) return true;
    while (readOnce(0)) {
    }
  }
  return false;
}

// Returns the raw wait status, to be read with WIFEXITED and the like. It is kept in status_, so
// later calls return it without waiting again.
std::optional<int> PtyTerminal::waitExit(int timeoutMs) {
  const int64_t deadline = nowMs() + timeoutMs;
  while (!status_) {
    pump(10);  // the program may still be writing its last output
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = status;
      // Output written just before the end can still be in the terminal's buffer after the process
      // is reaped.
      while (readOnce(0)) {
      }
    } else if (nowMs() >= deadline) {
      break;
    }
  }
  return status_;
}

void PtyTerminal::resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  // The emulator changes first, so the redraw that SIGWINCH causes lands on a screen of the new
  // size.
  vterm_set_size(vt_, rows, cols);
  ioctl(master_, TIOCSWINSZ, &ws);  // the kernel sends the program SIGWINCH
}

std::string PtyTerminal::text(int row, int col, int len) const {
  std::string out;
  for (int c = col; c < col + len; ++c) {
    VTermScreenCell cell{};
    if (row < 1 || row > rows_ || c < 1 || c > cols_ ||
        !vterm_screen_get_cell(screen_, VTermPos{row - 1, c - 1}, &cell)) {
      // A cell off the screen gives NUL, so it can't match a blank: text(1, 81, 20) on 80 columns
      // is 20 NULs, not spaces.
      out += '\0';
      continue;
    }
    cp437::appendUtf8(out, cell.chars[0] == 0 ? U' ' : cell.chars[0]);
  }
  return out;
}

std::string PtyTerminal::rowText(int row) const { return text(row, 1, cols_); }

namespace {

// Needs index >= 16. Index 63 gives i = 47, so levels 1, 1, 5 and 5F5FFF; grey runs from 8 at 232
// to 238 at 255.
Colour xtermColour(int index) {
  constexpr std::array<uint8_t, 6> LEVELS = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};
  if (index >= 232) {
    auto grey = static_cast<uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  int i = index - 16;
  return {LEVELS[i / 36], LEVELS[(i / 6) % 6], LEVELS[i % 6]};
}

// Takes c by value because the conversion to RGB overwrites it in place.
Colour toColour(const VTermScreen* screen, VTermColor c) {
  if (VTERM_COLOR_IS_INDEXED(&c) && c.indexed.idx >= 16) return xtermColour(c.indexed.idx);
  vterm_screen_convert_color_to_rgb(screen, &c);
  return {c.rgb.red, c.rgb.green, c.rgb.blue};
}

}  // namespace

Colour PtyTerminal::foreground(int row, int col) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
  return toColour(screen_, cell.fg);
}

Colour PtyTerminal::background(int row, int col) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
  return toColour(screen_, cell.bg);
}

bool PtyTerminal::bold(int row, int col) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
  return cell.attrs.bold != 0;
}

std::pair<int, int> PtyTerminal::cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return {pos.row + 1, pos.col + 1};
}

// On Linux the master reports the settings of the program's side, so this works after the program
// has ended.
bool PtyTerminal::lineModeRestored() const {
  termios tio{};
  if (tcgetattr(master_, &tio) != 0) return false;
  return (tio.c_lflag & ICANON) && (tio.c_lflag & ECHO);
}

}  // namespace vqx::e2e

namespace vqx::e2e {

int PtyTerminal::unreadInput() const {
  // The program's side of the terminal holds what it has not read; opened without becoming
  // the test's own terminal.
  const char* name = ptsname(master_);
  int fd = name != nullptr ? open(name, O_RDWR | O_NOCTTY | O_NONBLOCK) : -1;
  if (fd < 0) return -1;
  int pending = -1;
  // A failure stays -1, distinct from 0, so waitForInputRead never takes it for an empty queue.
  if (ioctl(fd, FIONREAD, &pending) != 0) pending = -1;
  close(fd);
  return pending;
}

// True means the bytes were taken from the queue, not that the program has acted on them yet.
bool PtyTerminal::waitForInputRead(int timeoutMs) {
  return waitFor([&] { return unreadInput() == 0; }, timeoutMs);
}

}  // namespace vqx::e2e
