// Run: the launcher check at start, the run file a Run writes, the refusals, and the run
// file after a Run given up. Where it matters what the run file does, the batch runner runs
// it over the same drive.

#include "fileitem/run_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "platform/shell/batch_runner.h"
#include "support/fileops_rig.h"
#include "support/recording_console.h"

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
  // The host names in C:'s root: a file the program began and left would show here.
  std::set<std::string> rootFiles() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(rig.c().path()))
      names.insert(entry.path().filename().string());
    return names;
  }
  // Runs the run file as the launcher goes on into it, and returns what the user saw. The
  // program's start shows as "<VRNQDEX>" and ends the batch there, as a restart would end
  // the test's part.
  std::string runTheRunFile() {
    RecordingConsole console;
    BatchRunner runner({*rig.drives.kernel, console,
                        [&] {
                          console.out += "<VRNQDEX>";
                          return ProgramEnd::StopBatch;
                        },
                        ""});
    runner.run("VRNQDEXB.BAT");
    return console.out;
  }
  // A host program at relative that, run, adds relative to ran.txt.
  void program(const std::string& relative) {
    const std::string log = (rig.c() / "ran.txt").string();
    chmod(rig.c().write(relative, "#!/bin/sh\necho " + relative + " >> " + log + "\n").c_str(),
          0755);
  }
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

// What the run file starts is the highlighted file itself, whatever its name, also where a
// bare name would be read as a built-in, the quiet marker or this program.
TEST(RunFileNames, TheRunFileStartsExactlyTheHighlightedFile) {
  struct Case {
    std::string dir;   // host directory below C:'s root, empty for the root
    std::string name;  // host name; its DOS name is the same upper-cased
    bool bare;         // whether the run file may name it as the name field alone
    std::string decoy = {};
  };
  const Case cases[] = {
      {"util", "prog.exe", true},     {"util", "@x.exe", false, "x.exe"},
      {"util", "@echo.exe", false},   {"util", "echo.exe", false},
      {"", "echo.com", false},        {"util", "cd.exe", false},
      {"util", "chdir.com", false},   {"util", "rem.exe", true},
      {"util", "pause.exe", true},    {"util", "cls.com", true},
      {"util", "cdrom.exe", true},    {"util", "echoes.exe", true},
      {"util", "c.exe", true},  // a drive letter, but with its extension no drive change
      {"util", "vrnqdex.exe", false}, {"", "vrnqdex.exe", false},
      {"util", "vrnqdex.com", true},
  };
  for (const Case& c : cases) {
    RunScene t;
    t.prepare();
    const std::string prefix = c.dir.empty() ? "" : c.dir + "/";
    t.program(prefix + c.name);
    if (!c.decoy.empty()) t.program(prefix + c.decoy);
    std::string dosName = c.name;
    for (char& ch : dosName) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    std::string dosDir = c.dir;
    for (char& ch : dosDir) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const std::string dir = dosDir.empty() ? "C:" : "C:\\" + dosDir;

    t.rig.keys.press(N);
    ASSERT_EQ(t.run(dir + "\\*.*", dosName), Resume::EndForRun) << c.name;
    const std::string field = dosName + std::string(12 - dosName.size(), ' ');
    const std::string command = c.bare ? field : dir + "\\" + dosName;
    EXPECT_EQ(t.runFile(), "ECHO OFF\r\nC:\r\nCD \\" + dosDir + "\r\n" + command + "\r\n")
        << c.name;
    // Its first ECHO OFF is shown, and then nothing: no built-in spoke, no program started.
    EXPECT_EQ(t.runTheRunFile(), "\nC:\\>ECHO OFF\n") << c.name;
    EXPECT_EQ(t.rig.c().read("ran.txt"), prefix + c.name + "\n") << c.name;
  }
}

// Old batch files end in Ctrl+Z, DOS's end-of-file mark: the copy ends there, so the restart
// lines after it run and the program comes back.
TEST(RunFileBatch, ABatchFileIsCopiedUpToItsEndOfFileMark) {
  struct Case {
    std::string_view content;
    std::string_view copied;
  };
  const Case cases[] = {
      {"ECHO ONE\r\n\x1a", "ECHO ONE\r\n"},
      {"ECHO ONE\r\nECHO TWO\x1a"
       "ECHO JUNK\r\n\x1a",
       "ECHO ONE\r\nECHO TWO\r\n"},
      {"\x1a\r\nECHO JUNK\r\n", ""},
  };
  for (const Case& c : cases) {
    RunScene t;
    t.prepare();
    t.rig.c().write("old.bat", c.content);
    t.rig.keys.press(Y);
    ASSERT_EQ(t.run("C:\\*.*", "OLD.BAT"), Resume::EndForRun);
    EXPECT_EQ(t.runFile(), std::string(c.copied) + "ECHO OFF\r\nC:\r\nCD \\\r\nVRNQDEXA.BAT\r\n");
    const std::string seen = t.runTheRunFile();
    EXPECT_TRUE(seen.ends_with("<VRNQDEX>")) << seen;
    EXPECT_EQ(seen.find("JUNK"), std::string::npos) << seen;
  }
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

// The program run that ends while a disk prompt waits in the middle of a Run (a signal, or
// input that closed) leaves no part of that Run for the launcher, and no file of its own.
TEST(RunFileEnd, ARunEndedAtADiskPromptLeavesNoHalfWrittenRunFile) {
  struct Case {
    const char* what;
    const char* file;
    FaultRule fault;
    bool runFileStays;  // else the run file is gone: its replacement was under way
  };
  const Case cases[] = {
      {"third line of a program's Run",
       "prog.exe",
       {DosCall::Write, 'C', Fault::NotReady, 2, 1},
       true},
      {"disk full at the third line",
       "prog.exe",
       {DosCall::Write, 'C', Fault::ShortWrite, 2, 1},
       true},
      {"reading the batch file", "job.bat", {DosCall::Read, 'C', Fault::NotReady, 0, 1}, true},
      {"putting the Run in place",
       "prog.exe",
       {DosCall::Rename, 'C', Fault::NotReady, 0, 1},
       false},
  };
  for (const Case& c : cases) {
    RunScene t;
    t.prepare();
    t.rig.c().write(c.file, "ECHO ONE\r\nECHO TWO\r\n");
    t.rig.drives.kernel->injectFault(c.fault);
    t.rig.keys.press(Y).then([&] {
      EXPECT_EQ(t.rig.text(12, 15, 36), "DISK NOT READY OR IS WRITE PROTECTED") << c.what;
    });
    EXPECT_FALSE(t.run("C:\\*.*", shownDosName(c.file)).has_value()) << c.what;
    std::set<std::string> expected = {c.file, "vrnqdexa.bat"};
    if (c.runFileStays) {
      expected.insert("vrnqdexb.bat");
      EXPECT_EQ(t.runFile(), RESET) << c.what;
    }
    EXPECT_EQ(t.rootFiles(), expected) << c.what;
  }
}

// Enter at the prompt of a replacement that had taken the old run file already goes on with
// it: the Run is put in place.
TEST_F(RunFileTest, EnterAfterAFailedReplacementPutsTheRunInPlace) {
  prepare();
  rig.c().write("prog.exe", "");
  rig.drives.kernel->injectFault(FaultRule{DosCall::Rename, 'C', Fault::NotReady, 0, 1});
  rig.keys.press({N, keys::ENTER});
  EXPECT_EQ(run("C:\\*.*", "PROG.EXE"), Resume::EndForRun);
  EXPECT_EQ(runFile(), "ECHO OFF\r\nC:\r\nCD \\\r\nPROG.EXE    \r\n");
  EXPECT_EQ(rootFiles(), (std::set<std::string>{"prog.exe", "vrnqdexa.bat", "vrnqdexb.bat"}));
}

// A reset that fails at start, also halfway through on a full disk, leaves the run file as it
// was: whole, and then the batch ends rather than run it.
TEST(RunSetup, AFailedResetLeavesTheOldRunFileWhole) {
  for (const FaultRule& fault : {FaultRule{DosCall::Create, 'C', Fault::WriteProtected, 0, 1},
                                 FaultRule{DosCall::Write, 'C', Fault::ShortWrite, 1, 1},
                                 FaultRule{DosCall::Close, 'C', Fault::IoError, 1, 1}}) {
    RunRig rig;
    rig.c().write("vrnqdexa.bat", LAUNCHER);
    rig.c().write("vrnqdexb.bat", "old run\r\n");
    rig.drives.kernel->injectFault(fault);
    rig.keys.press(keys::ENTER);
    ASSERT_TRUE(RunRig::runs([&] { checkRunSetup(rig.ui, rig.dos, rig.ctx.runSetup); }));
    EXPECT_TRUE(rig.ctx.runSetup.resetFailed) << static_cast<int>(fault.call);
    EXPECT_EQ(rig.c().read("vrnqdexb.bat"), "old run\r\n") << static_cast<int>(fault.call);
    EXPECT_FALSE(rig.c().exists("vrnqdexb.$$$")) << static_cast<int>(fault.call);
  }
}

// A run file the user protected is not replaced, as it would not be truncated: the reset
// fails and the old file stays.
TEST(RunSetup, AProtectedRunFileIsNotReplaced) {
  for (uint8_t attribute : {dosattr::READ_ONLY, dosattr::HIDDEN, dosattr::SYSTEM}) {
    RunRig rig;
    rig.c().write("vrnqdexa.bat", LAUNCHER);
    rig.c().write("vrnqdexb.bat", "old run\r\n");
    ASSERT_TRUE(rig.dos.setAttributes("C:\\VRNQDEXB.BAT", attribute).ok());
    rig.keys.press(keys::ENTER);
    ASSERT_TRUE(RunRig::runs([&] { checkRunSetup(rig.ui, rig.dos, rig.ctx.runSetup); }));
    EXPECT_TRUE(rig.ctx.runSetup.resetFailed) << int(attribute);
    EXPECT_EQ(rig.c().read("vrnqdexb.bat"), "old run\r\n") << int(attribute);
    EXPECT_FALSE(rig.c().exists("vrnqdexb.$$$")) << int(attribute);
  }
}

// Files that stand under the names the new run file is written under beside the old one are
// the user's: they stay as they are, and the first free name serves.
TEST(RunSetup, FilesUnderTheStagingNamesAreLeftAlone) {
  RunRig rig;
  rig.c().write("vrnqdexa.bat", LAUNCHER);
  rig.c().write("vrnqdexb.bat", "old run\r\n");
  rig.c().write("vrnqdexb.$$$", "a file of the user's");
  ASSERT_EQ(symlink("nowhere", rig.c().hostPath("vrnqdexb.$00").c_str()), 0);
  rig.keys.press(keys::ENTER);
  ASSERT_TRUE(RunRig::runs([&] { checkRunSetup(rig.ui, rig.dos, rig.ctx.runSetup); }));
  EXPECT_FALSE(rig.ctx.runSetup.resetFailed);
  EXPECT_EQ(rig.c().read("vrnqdexb.bat"), RESET);
  EXPECT_EQ(rig.c().read("vrnqdexb.$$$"), "a file of the user's");
  EXPECT_TRUE(std::filesystem::is_symlink(rig.c().hostPath("vrnqdexb.$00")));
  EXPECT_FALSE(rig.c().exists("vrnqdexb.$01"));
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
