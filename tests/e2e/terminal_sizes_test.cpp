// The terminals people really open: the usual 80 x 24 window, windows too small for the
// screen, terminal types without an alternate screen, and Ctrl+Z under a shell's job control.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "e2e_binary.h"
#include "pty_terminal.h"
#include "screen_texts.h"
#include "support/temp_dir.h"

namespace vqx::e2e {
namespace {

constexpr const char* SMALL_NOTICE = "VORNIQUADEX needs 80 x 24";
constexpr const char* ESC = "\x1b";

class RealTerminals : public ::testing::Test {
 protected:
  std::unique_ptr<PtyTerminal> start(int rows, int cols, PtyOptions options = {}) {
    options.cwd = dir.path().string();
    options.rows = rows;
    options.cols = cols;
    return startProgram(options);
  }

  static bool showsLine(PtyTerminal& t, const std::string& line) {
    return t.waitFor([&] {
      for (int row = 1; row <= t.rows(); ++row)
        if (t.rowText(row).rfind(line, 0) == 0) return true;
      return false;
    });
  }

  // Esc, Y: the program ends with status 0.
  static void quit(PtyTerminal& t) {
    t.send(ESC);
    ASSERT_TRUE(t.waitForText(12, 26, QUIT_QUESTION)) << dump(t);
    t.send("Y");
    auto status = t.waitExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  }

  test::TempDir dir;
};

TEST_F(RealTerminals, EightyByTwentyFourShowsAllButTheBottomFrameLine) {
  auto t = start(24, 80);
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->waitForText(8, 32, DRIVE_MENU)) << dump(*t);
  t->waitForQuiet(100);  // the rest of the frame
  EXPECT_EQ(t->rowText(1), TOP_ROW) << "the screen scrolled:\n" << dump(*t);
  EXPECT_EQ(t->rowText(24),
            "║ Press F1 = Prev Direct, F2 = Root Direct, F3 = Restart, F4 = Sort, Esc = End ║");

  const Colour bar = t->background(12, 40);  // on A:
  t->send(DOWN);
  EXPECT_TRUE(t->waitFor([&] { return t->background(13, 40) == bar; })) << dump(*t);

  t->resize(25, 80);
  ASSERT_TRUE(t->waitForText(25, 1, "╚")) << dump(*t);
  EXPECT_EQ(t->rowText(1), TOP_ROW);
  EXPECT_EQ(t->background(13, 40), bar);
  t->resize(24, 80);
  ASSERT_TRUE(t->waitForText(1, 1, "╔")) << dump(*t);
  quit(*t);
}

// Keys typed while only the notice shows would act on a screen nobody saw: each case's keys
// would have ended the program or opened a drive.
TEST_F(RealTerminals, KeysTypedWhileTheSizeNoticeIsShownAreDropped) {
  struct Case {
    int rows;
    int cols;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {25, 79, {ESC, "y"}},
      {23, 80, {DOWN, DOWN, ENTER}},
  };
  for (const Case& c : cases) {
    const std::string shown = std::to_string(c.cols) + " x " + std::to_string(c.rows);
    auto t = start(c.rows, c.cols);
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->waitForText(1, 1, SMALL_NOTICE)) << shown << "\n" << dump(*t);
    for (const std::string& key : c.keys) {
      t->send(key);
      ASSERT_TRUE(t->waitForInputRead()) << shown;
    }
    t->resize(25, 80);
    ASSERT_TRUE(t->waitForText(8, 32, DRIVE_MENU)) << shown << "\n" << dump(*t);
    t->waitForQuiet(100);
    EXPECT_NE(t->text(12, 26, 32), QUIT_QUESTION) << shown;
    EXPECT_NE(t->background(12, 40), t->background(13, 40)) << shown << ": the bar left A:";
    quit(*t);
  }
}

TEST_F(RealTerminals, WithoutAnAlternateScreenTheScreenIsClearedOnExit) {
  for (const char* term : {"vt100", "vt220", "linux"}) {
    PtyOptions options;
    options.term = term;
    auto t = start(25, 80, options);
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->waitForText(8, 32, DRIVE_MENU)) << term << "\n" << dump(*t);
    quit(*t);
    EXPECT_FALSE(t->altScreen()) << term;
    EXPECT_EQ(t->cursor(), std::make_pair(1, 1)) << term;
    for (int row = 1; row <= t->rows(); ++row)
      EXPECT_EQ(t->rowText(row), std::string(80, ' ')) << term << " row " << row;
    EXPECT_TRUE(t->lineModeRestored()) << term;
  }
}

// Under a shell with job control, Ctrl+Z stops the program as the shell's suspend does, and
// fg brings it back with its screen.
TEST_F(RealTerminals, CtrlZStopsTheProgramAsAJob) {
  PtyOptions options;
  options.binary = "/bin/bash";
  options.args = {"-c", "set -m; \"$0\"; echo stopped $?; read -r; fg; echo ended $?",
                  programPath()};
  auto t = start(25, 80, options);
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->waitForText(8, 32, DRIVE_MENU)) << dump(*t);
  t->waitForQuiet(100);

  t->send("\x1a");
  ASSERT_TRUE(showsLine(*t, "stopped 148")) << "no stop (128 + SIGTSTP):\n" << dump(*t);
  EXPECT_FALSE(t->altScreen());
  EXPECT_TRUE(t->lineModeRestored());

  t->send("\r");  // the shell goes on to fg
  ASSERT_TRUE(t->waitForText(8, 32, DRIVE_MENU)) << "not back after fg:\n" << dump(*t);
  EXPECT_TRUE(t->altScreen());
  EXPECT_EQ(t->rowText(1), TOP_ROW);
  t->send(ESC);
  ASSERT_TRUE(t->waitForText(12, 26, QUIT_QUESTION)) << dump(*t);
  t->send("Y");
  EXPECT_TRUE(showsLine(*t, "ended 0")) << dump(*t);
}

}  // namespace
}  // namespace vqx::e2e
