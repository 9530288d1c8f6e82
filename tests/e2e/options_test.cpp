// Bad command lines end the program before it touches the screen.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "e2e_binary.h"
#include "pty_terminal.h"
#include "support/screen_rig.h"
#include "support/temp_dir.h"

namespace vqx::e2e {
namespace {

struct Case {
  std::vector<std::string> args;
  int status;
  const char* output;  // the start of what the terminal shows on row 1
};

TEST(CommandLine, StatusAndOutputBeforeTheScreen) {
  test::TempDir dir;
  dir.write("plain.txt", "x");
  const Case cases[] = {
      {{"--bogus"}, 2, "vorniquadex: unknown option '--bogus'"},
      {{"extra"}, 2, "vorniquadex: unexpected argument 'extra'"},
      {{"-d", "1=/tmp"}, 2, "vorniquadex: bad drive '1=/tmp'"},
      {{"-d", "A=/tmp,size=12Q"}, 2, "vorniquadex: bad size in drive"},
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
    options.binary = programPath();
    options.args = c.args;
    options.cwd = dir.path().string();
    std::string error;
    auto t = PtyTerminal::start(options, error);
    ASSERT_TRUE(t) << error;
    auto status = t->waitExit();
    ASSERT_TRUE(status) << shown;
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == c.status) << shown << *status;
    EXPECT_EQ(t->rowText(1).substr(0, std::string(c.output).size()), c.output) << shown;
    EXPECT_FALSE(t->altScreen()) << shown;
    if (c.status != 0) {
      EXPECT_EQ(t->cursor().first, 2) << shown << ": one line only";
    }
  }
}

TEST(CommandLine, NoTerminalIsStatusOne) {
  std::string cmd = programPath() + " </dev/null >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

// The batch runner needs no terminal until a line starts the program.
TEST(CommandLine, ABatchWithoutTheProgramNeedsNoTerminal) {
  test::TempDir dir;
  dir.write("echo.bat", "@ECHO OFF\r\nECHO one\r\nPAUSE\r\nECHO two\r\n");
  dir.write("program.bat", "@ECHO OFF\r\nECHO one\r\nVRNQDEX\r\nECHO never\r\n");
  const std::string start = "cd " + dir.path().string() + " && " + programPath() + " --batch ";
  int status = std::system((start + "ECHO.BAT </dev/null >out.txt 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.read("out.txt"), "one\nPress any key to continue . . .\ntwo\n");

  status = std::system((start + "PROGRAM.BAT </dev/null >out.txt 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(dir.read("out.txt"),
            "one\nvorniquadex: standard input and output must be a terminal\n");
}

}  // namespace
}  // namespace vqx::e2e
