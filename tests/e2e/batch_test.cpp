// --batch on a real (emulated) terminal: the runner's output, the program's screen between
// batch lines, and children that get the terminal as a shell would give it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "e2e_binary.h"
#include "pty_terminal.h"
#include "screen_texts.h"
#include "support/temp_dir.h"

namespace vqx::e2e {
namespace {

constexpr const char* PAUSE_TEXT = "Press any key to continue . . .";

class Batch : public ::testing::Test {
 protected:
  std::unique_ptr<PtyTerminal> start(std::string_view batch) {
    dir.write("RUN.BAT", batch);
    PtyOptions options;
    options.args = {"--batch", "RUN.BAT"};
    options.cwd = dir.path().string();
    return startProgram(options);
  }

  // The rows that hold anything, without their trailing blanks.
  static std::vector<std::string> lines(const PtyTerminal& t) {
    std::vector<std::string> out;
    for (int row = 1; row <= t.rows(); ++row) {
      std::string text = t.rowText(row);
      text.erase(text.find_last_not_of(' ') + 1);
      if (!text.empty()) out.push_back(text);
    }
    return out;
  }

  static bool waitForLine(PtyTerminal& t, const std::string& text) {
    return t.waitFor([&] {
      for (const std::string& line : lines(t))
        if (line == text) return true;
      return false;
    });
  }

  // The program comes up with its whole frame, and ends at Esc, Y. The caller makes sure
  // no earlier program's screen is still showing.
  static void quitProgram(PtyTerminal& t) {
    ASSERT_TRUE(t.waitFor([&] {
      return t.altScreen() && t.text(8, 32, 19) == DRIVE_MENU && t.rowText(1) == TOP_ROW &&
             t.text(2, 22, 37) == TITLE && t.text(25, 1, 1) == "╚";
    })) << dump(t);
    t.send("\x1b");
    ASSERT_TRUE(t.waitForText(12, 26, QUIT_QUESTION)) << dump(t);
    t.send("Y");
  }

  static void expectEndedWith(PtyTerminal& t, int status) {
    auto ended = t.waitExit();
    ASSERT_TRUE(ended) << dump(t);
    EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == status) << *ended;
    EXPECT_FALSE(t.altScreen());
    EXPECT_TRUE(t.cursorVisible());
    EXPECT_TRUE(t.lineModeRestored());
  }

  test::TempDir dir;
};

// The second program starts on a terminal that showed other things meanwhile: it must draw
// its whole frame, not only what differs from the end of the first. (The pause keeps the
// keys for the second program from reaching the terminal before it runs.)
TEST_F(Batch, EchoesAndProgramsInTheOrderOfTheLines) {
  auto t = start(
      "@ECHO OFF\r\n"
      "ECHO before the program\r\n"
      "VRNQDEX\r\n"
      "ECHO between\r\n"
      "printf %s-%s\\n from printf\r\n"
      "PAUSE\r\n"
      "VRNQDEX.EXE\r\n"
      "ECHO after the program\r\n");
  ASSERT_TRUE(t);
  quitProgram(*t);
  ASSERT_TRUE(waitForLine(*t, PAUSE_TEXT)) << dump(*t);
  t->send("x");
  quitProgram(*t);
  expectEndedWith(*t, 0);
  EXPECT_EQ(lines(*t), (std::vector<std::string>{"before the program", "between", "from-printf",
                                                 PAUSE_TEXT, "after the program"}))
      << dump(*t);
}

TEST_F(Batch, ATerminationSignalDuringTheProgramEndsTheBatchByIt) {
  auto t = start("@VRNQDEX\r\n@ECHO never\r\n");
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->waitForText(8, 32, DRIVE_MENU)) << dump(*t);
  kill(t->pid(), SIGTERM);
  auto ended = t->waitExit();
  ASSERT_TRUE(ended) << dump(*t);
  EXPECT_TRUE(WIFSIGNALED(*ended) && WTERMSIG(*ended) == SIGTERM) << *ended;
  EXPECT_FALSE(t->altScreen());
  EXPECT_TRUE(t->lineModeRestored());
  EXPECT_EQ(lines(*t), std::vector<std::string>{}) << dump(*t);
}

TEST_F(Batch, EchoOnShowsThePrompt) {
  auto t = start("ECHO one\r\nNOSUCH\r\n");
  ASSERT_TRUE(t);
  expectEndedWith(*t, 0);
  EXPECT_EQ(lines(*t), (std::vector<std::string>{"C:\\>ECHO one", "one", "C:\\>NOSUCH",
                                                 "Bad command or file name"}))
      << dump(*t);
}

// After a program, a child has line editing, echo and Ctrl+C: Ctrl+C ends the child and
// the batch goes on.
TEST_F(Batch, AChildAfterTheProgramHasTheTerminalAsInAShell) {
  chmod(dir.write("WAIT.EXE", "#!/bin/sh\necho started\nexec sleep 30\n").c_str(), 0755);
  auto t = start(
      "@ECHO OFF\r\n"
      "VRNQDEX\r\n"
      "ECHO ready\r\n"
      "head -n 1\r\n"
      "WAIT\r\n"
      "ECHO after the interrupt\r\n");
  ASSERT_TRUE(t);
  quitProgram(*t);
  ASSERT_TRUE(waitForLine(*t, "ready")) << dump(*t);
  t->send("typed\x7f\x7f\x7fwritten\r");  // erased by the line discipline, then echoed
  ASSERT_TRUE(waitForLine(*t, "started")) << dump(*t);
  t->send("\x03");
  ASSERT_TRUE(waitForLine(*t, "after the interrupt")) << dump(*t);
  expectEndedWith(*t, 0);
  EXPECT_EQ(lines(*t), (std::vector<std::string>{"ready", "tywritten", "tywritten", "started", "^C",
                                                 "after the interrupt"}))
      << dump(*t);
}

// Ctrl+Z stops the child and the program together, as one job of the user's shell; when the
// shell brings the job back, the terminal stays the child's, in line mode.
TEST_F(Batch, AfterCtrlZAndFgTheChildStillHasTheTerminal) {
  chmod(dir.write("ASK.EXE", "#!/bin/sh\necho started\nhead -n 1\n").c_str(), 0755);
  dir.write("RUN.BAT", "@VRNQDEX\r\n@ASK\r\n@ECHO done\r\n");
  PtyOptions options;
  options.binary = "/bin/bash";
  options.args = {"--norc", "-mc", programPath() + " --batch RUN.BAT; fg"};
  options.cwd = dir.path().string();
  auto t = startProgram(options);
  ASSERT_TRUE(t);
  quitProgram(*t);
  ASSERT_TRUE(waitForLine(*t, "started")) << dump(*t);
  t->send("\x1a");
  ASSERT_TRUE(t->waitFor([&] { return dump(*t).find("Stopped") != std::string::npos; }))
      << dump(*t);
  t->send("answer\r");
  ASSERT_TRUE(waitForLine(*t, "done")) << dump(*t);
  expectEndedWith(*t, 0);
  const std::vector<std::string> shown = lines(*t);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "answer"), 2) << dump(*t);  // echo, head
}

// The terminal shrinks while a child has it, when the program hears of no resize: the next
// program still goes by the size the terminal has now.
TEST_F(Batch, TheNextProgramSeesASizeChangedBetweenPrograms) {
  chmod(dir.write("WAIT.EXE", "#!/bin/sh\necho started\nhead -n 1 >/dev/null\n").c_str(), 0755);
  auto t = start("@VRNQDEX\r\n@WAIT\r\n@VRNQDEX\r\n");
  ASSERT_TRUE(t);
  quitProgram(*t);
  ASSERT_TRUE(waitForLine(*t, "started")) << dump(*t);
  t->resize(23, 80);
  t->send("\r");
  ASSERT_TRUE(t->waitForText(1, 1, "VORNIQUADEX needs 80 x 24")) << dump(*t);
  t->resize(25, 80);
  quitProgram(*t);
  expectEndedWith(*t, 0);
}

TEST_F(Batch, PauseTakesOneKeyWithoutEcho) {
  auto t = start("@PAUSE\r\n@ECHO after the pause\r\n");
  ASSERT_TRUE(t);
  ASSERT_TRUE(waitForLine(*t, PAUSE_TEXT)) << dump(*t);
  t->send("x");
  expectEndedWith(*t, 0);
  EXPECT_EQ(lines(*t), (std::vector<std::string>{PAUSE_TEXT, "after the pause"})) << dump(*t);
}

TEST_F(Batch, CtrlCAtPauseEndsTheRunByTheSignalWithTheTerminalBack) {
  auto t = start("@PAUSE\r\n@ECHO never\r\n");
  ASSERT_TRUE(t);
  ASSERT_TRUE(waitForLine(*t, PAUSE_TEXT)) << dump(*t);
  t->send("\x03");
  auto ended = t->waitExit();
  ASSERT_TRUE(ended) << dump(*t);
  EXPECT_TRUE(WIFSIGNALED(*ended) && WTERMSIG(*ended) == SIGINT) << *ended;
  EXPECT_TRUE(t->lineModeRestored());
  for (const std::string& line : lines(*t)) EXPECT_NE(line, "never");
}

// The launcher cycle as a user sets it up: the program runs a batch file the user picked,
// the run file runs it, and with restart the launcher brings the program back.
TEST_F(Batch, ARunWithRestartRunsTheBatchFileAndBringsTheProgramBack) {
  dir.write("VRNQDEXA.BAT", "ECHO OFF\r\nC:\r\nCD \\\r\nVRNQDEX\r\nVRNQDEXB.BAT\r\n");
  dir.write("JOB.BAT", "touch ran.txt\r\n");
  PtyOptions options;
  options.args = {"--batch", "VRNQDEXA.BAT"};
  options.cwd = dir.path().string();
  auto t = startProgram(options);
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->waitForText(8, 32, DRIVE_MENU)) << dump(*t);
  t->send(std::string(DOWN) + DOWN + ENTER);  // C:
  ASSERT_TRUE(t->waitForText(20, 66, "C:")) << dump(*t);
  t->send("\x1bOS");  // F4: JOB.BAT sorts first
  t->send(RIGHT);     // to the file panel
  ASSERT_TRUE(t->waitForText(8, 20, "JOB.BAT     ")) << dump(*t);
  t->send("\r");
  ASSERT_TRUE(t->waitFor([&] { return t->text(18, 34, 5) == " Run "; })) << dump(*t);
  t->send(std::string(UP) + ENTER);  // Up wraps to Run
  ASSERT_TRUE(t->waitFor([&] {
    return t->rowText(14).find("TO RESTART AUTOMATICALLY (Y/N)?") != std::string::npos;
  })) << dump(*t);
  t->send("Y");
  // The batch file ran between the two programs, and the program is back at its drive menu.
  ASSERT_TRUE(t->waitFor([&] { return dir.exists("ran.txt"); })) << dump(*t);
  quitProgram(*t);
  expectEndedWith(*t, 0);
  EXPECT_EQ(dir.read("vrnqdexb.bat"), "ECHO OFF\r\nREM\r\n");
}

// A read-only run file that holds an earlier Run with restart: the program cannot reset it.
// Whether the user ends the program at the start-up message or goes on without Run and
// quits, the launcher stops instead of running the stale Run, which would start the program
// again and again.
TEST_F(Batch, ALauncherDoesNotGoOnIntoARunFileTheProgramCouldNotReset) {
  struct Case {
    const char* what;
    bool goOn;  // Enter at the message, then quit; else Esc there
  };
  for (const Case& c : {Case{"Esc", false}, Case{"Enter, then quit", true}}) {
    test::TempDir home;
    home.write("VRNQDEXA.BAT", "ECHO OFF\r\nC:\r\nCD \\\r\nVRNQDEX\r\nVRNQDEXB.BAT\r\n");
    chmod(home.write("OLD.EXE", "#!/bin/sh\ntouch old-ran\n").c_str(), 0755);
    const std::string stale =
        "ECHO OFF\r\nC:\r\nCD \\\r\nOLD.EXE     \r\nECHO OFF\r\nC:\r\nCD \\\r\nVRNQDEXA.BAT\r\n";
    chmod(home.write("VRNQDEXB.BAT", stale).c_str(), 0444);
    PtyOptions options;
    options.args = {"--batch", "VRNQDEXA.BAT"};
    options.cwd = home.path().string();
    auto t = startProgram(options);
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->waitForText(10, 8, "UNABLE TO ACCESS RUN BATCH FILES")) << c.what << dump(*t);
    if (c.goOn) {
      t->send("\r");
      quitProgram(*t);
    } else {
      t->send("\x1b");
    }
    expectEndedWith(*t, 1);
    EXPECT_FALSE(home.exists("old-ran")) << c.what;
    EXPECT_EQ(home.read("VRNQDEXB.BAT"), stale) << c.what;
    EXPECT_TRUE(
        waitForLine(*t, "vorniquadex: VRNQDEXB.BAT could not be reset, so the batch stops here"))
        << c.what << dump(*t);
  }
}

// Whether the process sleeps in a write to its standard output, as /proc shows it.
bool blockedWritingOutput(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  std::string call;
  std::string fd;
  return in >> call >> fd && call == std::to_string(SYS_write) && fd == "0x1";
}

// Ctrl+C while the runner is between two commands asks, as DOS does: N goes on with the next
// line, Y ends the batch by the interrupt. Ctrl+S holds the runner's output back, so it is
// surely at its ECHO lines, with no child, when the Ctrl+C comes.
TEST_F(Batch, CtrlCBetweenCommandsAsksWhetherToTerminateTheBatch) {
  constexpr const char* QUESTION = "Terminate batch job (Y/N)?";
  std::string batch = "@ECHO OFF\r\n";
  for (int i = 0; i < 2000; ++i) batch += "ECHO " + std::string(70, 'x') + "\r\n";
  batch += "ECHO after\r\n";
  // Other keys are no answer, also when they come in one read with it.
  for (const char* answer : {"N", "xy"}) {
    auto t = start(batch);
    ASSERT_TRUE(t);
    t->send("\x13");
    ASSERT_TRUE(t->waitFor([&] { return blockedWritingOutput(t->pid()); })) << dump(*t);
    t->send("\x03");
    ASSERT_TRUE(t->waitFor([&] {
      for (const std::string& line : lines(*t))
        if (line.starts_with(QUESTION)) return true;
      return false;
    })) << dump(*t);
    t->send(answer);
    if (answer[0] == 'N') {
      ASSERT_TRUE(waitForLine(*t, "after")) << dump(*t);
      expectEndedWith(*t, 0);
      continue;
    }
    auto ended = t->waitExit();
    ASSERT_TRUE(ended) << dump(*t);
    EXPECT_TRUE(WIFSIGNALED(*ended) && WTERMSIG(*ended) == SIGINT) << *ended;
    EXPECT_TRUE(t->lineModeRestored());
    EXPECT_TRUE(waitForLine(*t, std::string(QUESTION) + " y")) << dump(*t);
    for (const std::string& line : lines(*t)) EXPECT_NE(line, "after");
  }
}

}  // namespace
}  // namespace vqx::e2e
