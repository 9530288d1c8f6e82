// Run: the launcher check at start, the run file a Run writes, the refusals, and the run
// file after a Run given up.

#include "fileitem/run_file.h"

#include <gtest/gtest.h>

#include "support/fileops_rig.h"

namespace vqx::test {
namespace {

constexpr Key Y = Key::ch('Y');
constexpr Key N = Key::ch('N');
constexpr std::string_view RESET = "ECHO OFF\r\nREM\r\n";
constexpr std::string_view LAUNCHER = "ECHO OFF\r\nC:\r\nCD \\\r\nVRNQDEX\r\nVRNQDEXB.BAT\r\n";

// A Run scene: a launcher, the file menu over the open directory, and the run file.
struct RunScene {
  FileOpsRig rig;
  void prepare(std::string_view launcher = LAUNCHER) {
    rig.c().write("vrnqdexa.bat", launcher);
    ASSERT_TRUE(checkRunSetup(rig.ui, rig.dos, rig.ctx.runSetup));
  }
  // Opens mask and runs the file named dosName from the file menu.
  std::optional<Resume> run(const std::string& mask, const std::string& dosName) {
    rig.show(mask);
    rig.highlightFile(rig.filePos(dosName));
    rig.menus.drawFileMenu();
    return rig.run([&] { return rig.menus.chooseFileItem(FileMenuItem::Run); });
  }
  std::string runFile() { return rig.c().read("vrnqdexb.bat"); }
};

struct RunFileTest : testing::Test, RunScene {};

TEST_F(RunFileTest, TheLauncherNeedsThreeLinesAndOnlyThoseAreKept) {
  struct Case {
    const char* launcher;
    bool ready;
  };
  const Case cases[] = {
      {"ECHO OFF\r\nC:\r\n", false},
      {"ECHO OFF\r\nC:\r\nCD \\", true},
      {"ECHO OFF\nC:\nCD \\WORK\nVRNQDEX\nVRNQDEXB.BAT\n", true},
  };
  for (const Case& c : cases) {
    FileOpsRig r;
    r.c().write("vrnqdexa.bat", c.launcher);
    r.c().write("vrnqdexb.bat", "old run\r\n");
    EXPECT_TRUE(checkRunSetup(r.ui, r.dos, r.ctx.runSetup));
    EXPECT_EQ(r.ctx.runSetup.runReady, c.ready) << c.launcher;
    EXPECT_EQ(r.c().read("vrnqdexb.bat"), c.ready ? RESET : "old run\r\n") << c.launcher;
    if (c.ready) {
      EXPECT_EQ(r.ctx.runSetup.launcherLines[1], "C:");
    }
  }
}

TEST_F(RunFileTest, AProgramRunsFromItsOwnDirectoryAndRestartsThroughTheLauncher) {
  prepare();
  rig.c().write("util/prog.exe", "");
  rig.c().write("tool.com", "");
  rig.keys
      .then([&] {
        EXPECT_EQ(rig.text(14, 12, 56), "DO YOU WANT VORNIQUADEX  TO RESTART AUTOMATICALLY (Y/N)?");
        EXPECT_EQ(rig.text(15, 19, 41), "(PRESS 'Esc' TO CANCEL RUNNING THIS FILE)");
      })
      .press({Key::ch('x'), N});
  EXPECT_EQ(run("C:\\UTIL\\*.*", "PROG.EXE"), Resume::EndForRun);
  EXPECT_EQ(runFile(), "ECHO OFF\r\nC:\r\nCD \\UTIL\r\nPROG.EXE    \r\n");
  EXPECT_EQ(rig.row(14), std::string(80, ' '));

  rig.keys.press(Y);
  EXPECT_EQ(run("C:\\*.*", "TOOL.COM"), Resume::EndForRun);
  EXPECT_EQ(
      runFile(),
      "ECHO OFF\r\nC:\r\nCD \\\r\nTOOL.COM    \r\nECHO OFF\r\nC:\r\nCD \\\r\nVRNQDEXA.BAT\r\n");
}

// The batch file's own lines come over whole: a line longer than a DOS text line stays one
// command, lone line feeds and a last line without its end become CR LF lines.
TEST_F(RunFileTest, ABatchFileIsCopiedLineForLineThenTheRestartLines) {
  prepare();
  const std::string longLine = "ECHO " + std::string(300, 'x');
  rig.c().write("job.bat", "ECHO ONE\n" + longLine + "\r\nCD \\\rLAST");
  rig.keys.press(Y);
  EXPECT_EQ(run("C:\\*.*", "JOB.BAT"), Resume::EndForRun);
  EXPECT_EQ(runFile(), "ECHO ONE\r\n" + longLine +
                           "\r\nCD \\\r\nLAST\r\nECHO OFF\r\nC:\r\nCD \\\r\nVRNQDEXA.BAT\r\n");
}

TEST_F(RunFileTest, RefusalsAndEscLeaveTheResetRunFile) {
  struct Case {
    const char* what;
    bool ready;
    const char* file;
    Key key;
    std::string_view text;
  };
  const Case cases[] = {
      {"not set up", false, "prog.exe", keys::ENTER,
       "SYSTEM NOT SET UP TO RUN FILES - SEE VORNIQUADEX  USER GUIDE"},
      {"not set up, any file", false, "notes.txt", keys::ENTER,
       "SYSTEM NOT SET UP TO RUN FILES - SEE VORNIQUADEX  USER GUIDE"},
      {"text file", true, "notes.txt", keys::ENTER, "CAN ONLY RUN PROGRAM OR BATCH FILES"},
      {"short extension", true, "prog.co", keys::ENTER, "CAN ONLY RUN PROGRAM OR BATCH FILES"},
      {"no extension", true, "makefile", keys::ENTER, "CAN ONLY RUN PROGRAM OR BATCH FILES"},
      {"Esc at the question", true, "prog.exe", keys::ESC,
       "DO YOU WANT VORNIQUADEX  TO RESTART AUTOMATICALLY (Y/N)?"},
  };
  for (const Case& c : cases) {
    RunScene t;
    t.rig.c().write(c.file, "");
    if (c.ready) t.prepare();
    t.rig.keys.then([&] { EXPECT_NE(t.rig.row(14).find(c.text), std::string::npos) << c.what; })
        .press(c.key);
    EXPECT_EQ(t.run("C:\\*.*", shownDosName(c.file)), Resume::MenuKeys) << c.what;
    EXPECT_EQ(t.rig.boxes.depth(), 0) << c.what;
    if (c.ready) {
      EXPECT_EQ(t.runFile(), RESET) << c.what;
    }
  }
}

// Given up at a disk prompt halfway through, the run file goes back to its reset form: the
// launcher must never run half a Run.
TEST_F(RunFileTest, EscAtADiskPromptResetsTheRunFile) {
  prepare();
  rig.c().write("prog.exe", "");
  rig.drives.kernel->injectFault(FaultRule{DosCall::Write, 'C', Fault::NotReady, 2, 1});
  rig.keys.press(Y)
      .then([&] { EXPECT_EQ(rig.text(12, 15, 36), "DISK NOT READY OR IS WRITE PROTECTED"); })
      .press(keys::ESC);
  EXPECT_EQ(run("C:\\*.*", "PROG.EXE"), Resume::MenuKeys);
  EXPECT_EQ(runFile(), RESET);

  // Enter retries the very write that failed, and the Run completes.
  rig.drives.kernel->injectFault(FaultRule{DosCall::Write, 'C', Fault::NotReady, 2, 1});
  rig.keys.press({N, keys::ENTER});
  EXPECT_EQ(run("C:\\*.*", "PROG.EXE"), Resume::EndForRun);
  EXPECT_EQ(runFile(), "ECHO OFF\r\nC:\r\nCD \\\r\nPROG.EXE    \r\n");
}

TEST(RunSetup, ARunFileThatCannotBeWrittenOffersToGoOnOrEnd) {
  for (Key key : {keys::ENTER, keys::ESC}) {
    RunRig rig;
    rig.c().write("vrnqdexa.bat", LAUNCHER);
    rig.drives.kernel->injectFault(FaultRule{DosCall::Create, 'C', Fault::WriteProtected, 0, 1});
    bool goOn = false;
    rig.keys
        .then([&] {
          EXPECT_EQ(rig.text(10, 8, 62),
                    "UNABLE TO ACCESS RUN BATCH FILES - SEE VORNIQUADEX  USER GUIDE");
          EXPECT_EQ(rig.attr(10, 8), 0x07);
        })
        .press({keys::F1, key});
    ASSERT_TRUE(RunRig::runs([&] { goOn = checkRunSetup(rig.ui, rig.dos, rig.ctx.runSetup); }));
    EXPECT_EQ(goOn, key == keys::ENTER);
    EXPECT_FALSE(rig.ctx.runSetup.runReady);
  }
}

}  // namespace
}  // namespace vqx::test
