#include "platform/video/terminal_screen.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <errno.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/video/colour_pairs.h"
#include "platform/video/cp437.h"
#include "platform/video/glyph_fallback.h"
#include "platform/video/pc_colours.h"
#include "platform/video/terminal_signals.h"
#include "platform/video/terminal_type.h"

namespace vqx {

namespace {
constexpr char SMALL_NOTICE[] = "VORNIQUADEX needs 80 x 24 - please enlarge the terminal";
constexpr int CELLS = VideoMemory::ROWS * VideoMemory::COLS;
// 24 lines, the usual terminal window, leave out only row 25: the bottom line of the frame,
// which holds no text.
constexpr int FEWEST_ROWS = VideoMemory::ROWS - 1;
}  // namespace

struct TerminalScreen::Session {
  // Declared first so it outlives the curses screen: endwin runs with the signals still ours.
  // Empty while suspended: a child process meets the signals as the user's shell set them.
  std::optional<SessionSignals> signals{std::in_place};
  SCREEN* screen = nullptr;
  // Curses stops the program on SIGTSTP with a handler of its own that takes the terminal
  // back on SIGCONT. While suspended that would pull the terminal from under a child, so
  // the shell's disposition holds then (Ctrl+Z stops the child and the program together).
  struct sigaction shellStop {};
  struct sigaction cursesStop {};
  bool utf8 = false;
  bool altScreen = true;
  ColourDepth depth = ColourDepth::Monochrome;
  ColourPairs pairs{0};
  // What the terminal shows now, so a present sends only the cells that differ.
  std::array<Cell, CELLS> shown{};
  bool shownValid = false;
  bool noticeShown = false;
  int cursorVisibility = -1;
  std::optional<VideoMemory> last;
  bool inputEnded = false;

  bool suspended() const { return !signals.has_value(); }

  ~Session() {
    if (screen == nullptr) return;
    if (!suspended()) leave();
    delscreen(screen);
  }

  // endwin shows the cursor, leaves the alternate screen and restores the shell's tty modes;
  // curses remembers its own modes and cursor for the next refresh. Without an alternate
  // screen the last frame would stay under the shell's prompt.
  void leave() {
    endwin();
    if (!altScreen) clearForShell();
    std::fflush(stdout);
  }

  bool tooSmall() const { return LINES < FEWEST_ROWS || COLS < VideoMemory::COLS; }
  int shownRows() const { return std::min(LINES, VideoMemory::ROWS); }

  void setCursorVisibility(int visibility) {
    if (visibility == cursorVisibility) return;
    curs_set(visibility);
    cursorVisibility = visibility;
  }

  void drawCell(int index, Cell cell) {
    CellLook look = pccolour::look(cell.attr, depth);
    attr_t attrs = A_NORMAL;
    int pair = 0;
    if (depth != ColourDepth::Monochrome) {
      ColourPairs::Pick pick = pairs.pairFor(look.fg, look.bg);
      // The extended form: a direct colour does not fit the short of init_pair.
      if (pick.fresh) init_extended_pair(pick.pair, look.fg, look.bg);
      pair = pick.pair;
    }
    if (look.bold) attrs |= A_BOLD;
    if (look.underline) attrs |= A_UNDERLINE;
    if (look.reverse) attrs |= A_REVERSE;
    uint8_t code = look.hidden ? ' ' : cell.ch;
    std::array<wchar_t, 2> text{};
    if (utf8) {
      text[0] = static_cast<wchar_t>(cp437::glyph(code));
    } else {
      FallbackGlyph g = fallbackGlyph(code);
      text[0] = static_cast<wchar_t>(static_cast<unsigned char>(g.ch));
      // curses maps an alternate-charset letter through the terminal's line-drawing table,
      // and to its own ASCII look-alike where the terminal has none.
      if (g.lineDrawing) attrs |= A_ALTCHARSET;
    }
    cchar_t cc{};
    setcchar(&cc, text.data(), attrs, 0, &pair);
    mvadd_wch(index / VideoMemory::COLS, index % VideoMemory::COLS, &cc);
  }

  void showNotice() {
    if (noticeShown) return;
    erase();
    mvaddnstr(0, 0, SMALL_NOTICE, std::max(COLS, 0));
    leaveok(stdscr, TRUE);
    refresh();
    setCursorVisibility(0);
    noticeShown = true;
    shownValid = false;
  }

  void present(const VideoMemory& video) {
    last = video;
    if (tooSmall()) {
      showNotice();
      return;
    }
    if (noticeShown) {
      erase();
      noticeShown = false;
    }
    const auto& cells = video.cells();
    const int shownCells = shownRows() * VideoMemory::COLS;
    for (int i = 0; i < shownCells; ++i) {
      if (shownValid && shown[i] == cells[i]) continue;
      drawCell(i, cells[i]);
      shown[i] = cells[i];
    }
    shownValid = true;
    bool cursor = video.cursorVisible();
    // With leaveok the terminal's cursor stays wherever drawing left it: no move is sent.
    leaveok(stdscr, cursor ? FALSE : TRUE);
    if (cursor) {
      move(std::clamp(video.cursorRow(), 1, shownRows()) - 1,
           std::clamp(video.cursorCol(), 1, VideoMemory::COLS) - 1);
    }
    refresh();
    setCursorVisibility(cursor ? 1 : 0);
  }

  // The terminal's current size, and nothing of what it shows taken for granted: the next
  // present clears it and draws every cell.
  void forgetShown() {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
      resizeterm(ws.ws_row, ws.ws_col);
    clearok(curscr, TRUE);
    shownValid = false;
    noticeShown = false;
  }

  void resize() {
    forgetShown();
    if (last) present(*last);
  }
};

std::unique_ptr<TerminalScreen> TerminalScreen::create(const TerminalOptions& options,
                                                       std::string& error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and output must be a terminal";
    return nullptr;
  }
  if (auto problem = terminalTypeProblem()) {
    error = *problem;
    return nullptr;
  }
  std::setlocale(LC_CTYPE, "");
  // Our handlers come first, so curses installs none of its own for these signals.
  auto session = std::make_unique<Session>();
  session->utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  sigaction(SIGTSTP, nullptr, &session->shellStop);
  session->screen = newterm(nullptr, stdout, stdin);
  if (session->screen == nullptr) {
    error = "cannot set up the terminal";
    return nullptr;
  }
  set_term(session->screen);
  session->altScreen = hasAlternateScreen();
  raw();
  noecho();
  nonl();
  // Input is read by the keyboard, never by curses; a refresh must not stop for typeahead.
  typeahead(-1);
  scrollok(stdscr, FALSE);
  idlok(stdscr, FALSE);
  if (!options.monochrome && has_colors() && start_color() == OK) {
    // Pair 0 stays the terminal's own colours: the end of every update then resets with the
    // short "default colours" sequence, and a larger terminal keeps its background outside
    // the screen.
    use_default_colors();
    // More than 256 colours means the numbers are RGB values, not palette entries.
    session->depth = COLORS > 256    ? ColourDepth::Direct
                     : COLORS == 256 ? ColourDepth::Full256
                     : COLORS >= 16  ? ColourDepth::Sixteen
                                     : ColourDepth::Eight;
    session->pairs = ColourPairs(std::min(COLOR_PAIRS - 1, 32767));
  }
  session->setCursorVisibility(0);
  return std::unique_ptr<TerminalScreen>(new TerminalScreen(std::move(session)));
}

TerminalScreen::TerminalScreen(std::unique_ptr<Session> session) : session_(std::move(session)) {}
TerminalScreen::~TerminalScreen() = default;

void TerminalScreen::present(const VideoMemory& video) { session_->present(video); }

void TerminalScreen::suspend() {
  if (session_->suspended()) return;
  session_->leave();
  sigaction(SIGTSTP, &session_->shellStop, &session_->cursesStop);
  session_->signals.reset();
}

void TerminalScreen::resume() {
  if (!session_->suspended()) return;
  session_->signals.emplace();
  sigaction(SIGTSTP, &session_->cursesStop, nullptr);
  // Raw input at once: a key may be read before anything is presented.
  reset_prog_mode();
  // The frame of an earlier program must not come back with a resize before the next one.
  session_->last.reset();
  session_->forgetShown();
}

bool TerminalScreen::monochrome() const { return session_->depth == ColourDepth::Monochrome; }

void TerminalScreen::ring() { beep(); }

std::string TerminalScreen::readInput(int timeoutMs) {
  if (session_->inputEnded) return {};
  pollfd pfd{STDIN_FILENO, POLLIN, 0};
  timespec timeout{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1'000'000L};
  int ready = ppoll(&pfd, 1, &timeout, &session_->signals->waitMask());
  if (SessionSignals::takeResize()) session_->resize();
  if (ready <= 0) return {};
  // As much as a terminal's input queue holds, so that keys typed at once come in one read.
  std::array<char, 4096> buffer{};
  ssize_t n = read(STDIN_FILENO, buffer.data(), buffer.size());
  if (n > 0 && session_->tooSmall()) return {};
  if (n > 0) return std::string(buffer.data(), static_cast<std::size_t>(n));
  if (n == 0 || (errno != EAGAIN && errno != EINTR)) session_->inputEnded = true;
  return {};
}

void TerminalScreen::stopAsJob() { raise(SIGTSTP); }

bool TerminalScreen::inputClosed() const {
  return session_->inputEnded || SessionSignals::terminationSignal() != 0;
}

int TerminalScreen::terminationSignal() const { return SessionSignals::terminationSignal(); }

bool TerminalScreen::terminationArrived() {
  // Outside a wait the session's signals are blocked; a wait of no time with the session's
  // mask takes those that came meanwhile.
  if (SessionSignals::terminationSignal() == 0 && session_->signals) {
    const timespec noTime{0, 0};
    ppoll(nullptr, 0, &noTime, &session_->signals->waitMask());
  }
  return SessionSignals::terminationSignal() != 0;
}

bool TerminalScreen::utf8() const { return session_->utf8; }

}  // namespace vqx
