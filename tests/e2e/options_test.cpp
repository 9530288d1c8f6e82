// Bad command lines and unusable terminals end the program before it touches the screen.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "e2e_binary.h"
#include "pty_terminal.h"
#include "support/screen_rig.h"
#include "support/temp_dir.h"

namespace vqx::e2e {
namespace {

// Runs the program and checks that it ended with status and one line starting with output,
// the screen untouched. Under the sanitizer build a leak report would be more lines.
void expectEndBeforeTheScreen(PtyOptions options, int status, const std::string& output,
                              const std::string& shown) {
  auto t = startProgram(options);
  // A fatal assertion returns from this helper only, so a failed case does not stop the caller's
  // loop from trying the next one.
  ASSERT_TRUE(t);
  auto ended = t->waitExit();
  ASSERT_TRUE(ended) << shown;
  EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == status) << shown << *ended;
  // Only the start of the row is compared, so a case can leave out the part of a message that
  // varies, such as a temporary path.
  EXPECT_EQ(t->rowText(1).substr(0, output.size()), output) << shown;
  EXPECT_FALSE(t->altScreen()) << shown;
  // Successful output such as the help text may take several rows, so the one-line rule below
  // applies to failures only.
  if (status == 0) return;
  // Rows count from 1: a message on row 1 and its newline leave the cursor on row 2. A message
  // that wrapped would push it to row 3 and fail here, so the terminal must be wide enough for the
  // whole text.
  EXPECT_EQ(t->cursor().first, 2) << shown << ": one line only, then\n" << t->rowText(2);
  for (int row = 1; row <= t->rows(); ++row)
    EXPECT_EQ(t->rowText(row).find("Sanitizer"), std::string::npos) << shown << row;
}

TEST(CommandLine, StatusAndOutputBeforeTheScreen) {
  test::TempDir dir;
  dir.write("plain.txt", "x");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string output;  // the start of what the terminal shows on row 1
  };
  const Case cases[] = {
      {{"--bogus"}, 2, "vorniquadex: unknown option '--bogus'"},
      {{"extra"}, 2, "vorniquadex: unexpected argument 'extra'"},
      {{"-d", "1=/tmp"}, 2, "vorniquadex: bad drive '1=/tmp'"},
      {{"-d", "A=/tmp,size=12Q"}, 2, "vorniquadex: bad size in drive"},
      {{"-d", "C=/tmp,rw"}, 2, "vorniquadex: bad drive 'C=/tmp,rw': 'rw' is not ro or size=N"},
      {{"-d", "A=" + (dir / "plain.txt").string()}, 2, "vorniquadex: "},
      {{"--version"}, 0, "vorniquadex 1"},
      {{"--help"}, 0, "usage: vorniquadex [options]"},
      {{"--batch", "NOPE.BAT"},
       1,
       "vorniquadex: cannot read batch file 'NOPE.BAT': No such file or directory"},
      {{"--batch", dir.path().string()}, 1, "vorniquadex: cannot read batch file '"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    PtyOptions options;
    options.args = c.args;
    options.cwd = dir.path().string();
    expectEndBeforeTheScreen(options, c.status, c.output, shown);
  }
}

TEST(CommandLine, TerminalsThatCannotCarryTheScreenAreStatusOne) {
  test::TempDir dir;
  const std::string WHAT_TO_DO =
      " - install its terminfo entry (Debian: ncurses-term) or try TERM=xterm-256color";
  struct Case {
    // No value stands for an unset TERM, which is distinct from an empty one, yet both must give
    // the same message with an empty name.
    std::optional<std::string> term;
    std::string output;
  };
  const Case cases[] = {
      {"dumb", "vorniquadex: the terminal type 'dumb' cannot move the cursor"},
      {"no-such-terminal",
       "vorniquadex: cannot use the terminal type 'no-such-terminal'" + WHAT_TO_DO},
      {"", "vorniquadex: cannot use the terminal type ''" + WHAT_TO_DO},
      {std::nullopt, "vorniquadex: cannot use the terminal type ''" + WHAT_TO_DO},
  };
  for (const Case& c : cases) {
    PtyOptions options;
    options.cols = 200;  // the whole message on one line
    options.term = c.term;
    options.cwd = dir.path().string();
    expectEndBeforeTheScreen(options, 1, c.output, "TERM=" + c.term.value_or("(unset)"));
  }
}

TEST(CommandLine, NoTerminalIsStatusOne) {
  // Standard input, output and error are all redirected, so the program finds no terminal on any
  // of them.
  std::string cmd = programPath() + " </dev/null >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

// The batch runner needs no terminal until a line starts the program.
TEST(CommandLine, ABatchWithoutTheProgramNeedsNoTerminal) {
  test::TempDir dir;
  // The names are lower case on disk but upper case on the command lines below, so the runs also
  // depend on the batch file being found regardless of case.
  dir.write("echo.bat", "@ECHO OFF\r\nECHO one\r\nPAUSE\r\nECHO two\r\n");
  dir.write("program.bat", "@ECHO OFF\r\nECHO one\r\nVRNQDEX\r\nECHO never\r\n");
  // The shell changes directory first, so the batch names and out.txt resolve inside dir; a
  // relative VQX_BINARY would be resolved there too.
  const std::string start = "cd " + dir.path().string() + " && " + programPath() + " --batch ";
  int status = std::system((start + "ECHO.BAT </dev/null >out.txt 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // PAUSE meets end of input on /dev/null and must go on to the next line instead of waiting.
  EXPECT_EQ(dir.read("out.txt"), "one\nPress any key to continue . . .\ntwo\n");

  status = std::system((start + "PROGRAM.BAT </dev/null >out.txt 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // Both streams share out.txt, so the exact match also checks that "one" is written before the
  // error, and that the batch stops at the failed start without reaching its last ECHO.
  EXPECT_EQ(dir.read("out.txt"),
            "one\nvorniquadex: standard input and output must be a terminal\n");
}

}  // namespace
}  // namespace vqx::e2e
