// The program on a real (emulated) terminal: what it draws, how it reads keys, and that it
// leaves the terminal as it found it however it ends.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <set>

#include "e2e_binary.h"
#include "pty_terminal.h"
#include "screen_texts.h"
#include "support/screen_rig.h"

namespace vqx::e2e {
namespace {

// A PC colour as the 256-colour terminal shows it: its own RGB where the palette can be set,
// else the nearest entry of the fixed palette.
const std::set<std::string> LIGHT_BLUE = {"5555FF", "5F5FFF"};
const std::set<std::string> YELLOW = {"FFFF55", "FFFF5F"};

class Terminal : public ::testing::Test {
 protected:
  std::unique_ptr<PtyTerminal> start(std::vector<std::string> args = {}, int rows = 25,
                                     int cols = 80, std::string locale = "C.UTF-8") {
    PtyOptions options;
    options.locale = std::move(locale);
    options.args = std::move(args);
    options.cwd = dir.path().string();
    options.rows = rows;
    options.cols = cols;
    return startProgram(options);
  }

  // Up to the drive menu of the start-up screen, drawn to its last line and the frame's.
  std::unique_ptr<PtyTerminal> startToDriveMenu() {
    auto t = start();
    if (t && !(t->waitForText(8, 32, " Select Disk Drive ") &&
               t->waitForText(20, 31, "╚═══════════════════╝") && t->waitForText(25, 80, "╝"))) {
      ADD_FAILURE() << "no drive menu; screen:\n" << dump(*t);
    }
    return t;
  }

  static void expectRestored(const PtyTerminal& t) {
    EXPECT_FALSE(t.altScreen()) << "still on the alternate screen";
    EXPECT_TRUE(t.cursorVisible()) << "cursor left hidden";
    EXPECT_TRUE(t.lineModeRestored()) << "echo and line editing not restored";
  }

  test::TempDir dir;
};

TEST_F(Terminal, MainFrameWithGlyphsAndColours) {
  auto t = startToDriveMenu();
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->altScreen());
  EXPECT_TRUE(t->waitForText(1, 1, TOP_ROW)) << dump(*t);
  EXPECT_TRUE(t->waitForText(2, 22, TITLE)) << dump(*t);
  EXPECT_TRUE(t->waitForText(3, 1, "╠")) << dump(*t);
  EXPECT_TRUE(t->waitForText(25, 1, "╚")) << dump(*t);
  EXPECT_TRUE(t->waitForText(7, 31, "╔")) << dump(*t);
  EXPECT_TRUE(t->waitForText(10, 32, "      Press ◄─┘    ")) << dump(*t);
  EXPECT_TRUE(t->waitForText(9, 32, " Using ↑↓ Keys And ")) << dump(*t);
  EXPECT_TRUE(t->waitForText(2, 80, "║")) << dump(*t);
  EXPECT_TRUE(t->waitForText(4, 3, "Current Directory:")) << dump(*t);

  // Each cell's colour comes with its character.
  EXPECT_TRUE(LIGHT_BLUE.count(toHex(t->foreground(1, 1)))) << toHex(t->foreground(1, 1));
  EXPECT_TRUE(LIGHT_BLUE.count(toHex(t->foreground(2, 80)))) << toHex(t->foreground(2, 80));
  EXPECT_EQ(toHex(t->background(1, 1)), "000000");
  EXPECT_TRUE(YELLOW.count(toHex(t->foreground(4, 3)))) << toHex(t->foreground(4, 3));
}

TEST_F(Terminal, EscThenYQuitsWithStatusZeroAndRestoresTheTerminal) {
  auto t = startToDriveMenu();
  ASSERT_TRUE(t);
  t->send("\x1b");
  ASSERT_TRUE(t->waitForText(12, 26, QUIT_QUESTION)) << dump(*t);
  t->send("Y");
  auto status = t->waitExit();
  ASSERT_TRUE(status);
  ASSERT_TRUE(WIFEXITED(*status)) << *status;
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  expectRestored(*t);
}

// An arrow key is one Esc sequence and must not be taken for Esc and two letters.
TEST_F(Terminal, ArrowKeysAreNotEsc) {
  auto t = startToDriveMenu();
  ASSERT_TRUE(t);
  const Colour bar = t->background(12, 40);  // the bar starts on A:
  t->send("\x1b[B\x1bOB");
  EXPECT_TRUE(t->waitFor([&] {
    return t->background(14, 40) == bar && t->background(12, 40) != bar;
  })) << "the bar did not move two lines down:\n"
      << dump(*t);
  EXPECT_EQ(t->text(14, 40, 2), "C:");
  t->send("\x1b");
  EXPECT_TRUE(t->waitForText(12, 26, QUIT_QUESTION)) << dump(*t);
}

// Termination signals end the program by themselves; crash signals (and SIGQUIT, which
// dumps core like one) still crash after the terminal is put back.
TEST_F(Terminal, SignalsRestoreTheTerminalAndEndTheProgramTheirWay) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGSEGV, SIGABRT, SIGQUIT}) {
    auto t = startToDriveMenu();
    ASSERT_TRUE(t);
    kill(t->pid(), sig);
    auto status = t->waitExit();
    ASSERT_TRUE(status) << "signal " << sig;
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == sig) << "signal " << sig;
    expectRestored(*t);
  }
}

TEST_F(Terminal, SmallTerminalShowsANoticeUntilResized) {
  auto t = start({}, 23, 80);
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->waitForText(1, 1, "VORNIQUADEX needs 80 x 24")) << dump(*t);
  t->resize(30, 100);
  ASSERT_TRUE(t->waitForText(8, 32, " Select Disk Drive ")) << dump(*t);
  EXPECT_EQ(t->text(1, 1, 80), TOP_ROW);  // at the top left of the larger terminal
  EXPECT_EQ(t->text(1, 81, 20), std::string(20, ' '));
  t->resize(25, 60);
  ASSERT_TRUE(t->waitForText(1, 1, "VORNIQUADEX needs 80")) << dump(*t);
  t->resize(25, 80);
  ASSERT_TRUE(t->waitForText(2, 22, TITLE)) << dump(*t);
  EXPECT_TRUE(t->waitForText(8, 32, " Select Disk Drive ")) << dump(*t);
}

// Without UTF-8 the boxes come from the terminal's line-drawing set (single lines only) and
// other glyphs are ASCII look-alikes. Two spare columns: libvterm 0.1.4 loses the character
// after a repeat (REP) that reaches the right margin, and curses repeats line-drawing
// characters that way.
TEST_F(Terminal, LineDrawingSetWhenTheLocaleIsNotUtf8) {
  auto t = start({}, 25, 82, "C");
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->waitForText(8, 32, " Select Disk Drive ")) << dump(*t);
  EXPECT_TRUE(t->waitForText(1, 1, "┌──")) << dump(*t);
  EXPECT_TRUE(t->waitForText(1, 80, "┐")) << dump(*t);
  EXPECT_TRUE(t->waitForText(3, 1, "├")) << dump(*t);
  // xterm's line-drawing set has no arrows: curses substitutes its own ASCII ones.
  EXPECT_TRUE(t->waitForText(9, 32, " Using ^v Keys And ")) << dump(*t);
  EXPECT_TRUE(t->waitForText(10, 32, "      Press <─┘    ")) << dump(*t);
}

TEST_F(Terminal, MonochromeDrawsWithoutColours) {
  auto t = start({"--mono"});
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->waitForText(2, 22, TITLE)) << dump(*t);
  for (auto [row, col] : {std::pair{1, 1}, {2, 22}, {4, 3}}) {
    EXPECT_FALSE(LIGHT_BLUE.count(toHex(t->foreground(row, col)))) << row << "," << col;
    EXPECT_FALSE(YELLOW.count(toHex(t->foreground(row, col)))) << row << "," << col;
  }
}

}  // namespace
}  // namespace vqx::e2e
