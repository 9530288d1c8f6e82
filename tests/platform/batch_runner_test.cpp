// The batch runner over a temporary drive: built-ins against the emulated DOS, programs and
// host commands as real child processes, and the program itself through its callback.

#include "platform/shell/batch_runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>

#include "platform/dos_kernel_fixture.h"
#include "support/recording_console.h"

namespace vqx {
namespace {

using test::RecordingConsole;

class BatchRunnerTest : public DosKernelTest {
 protected:
  BatchRunnerTest() : bin(tmp.makeDir("bin")) {}

  // Runs the batch file text as C:\TEST.BAT.
  BatchResult runText(std::string_view text) {
    tmp.write("c/TEST.BAT", text);
    return run("TEST.BAT");
  }

  BatchResult run(const std::string& file) {
    BatchRunner runner({*dos, console, [this] { return startProgram(); }, pathList});
    return runner.run(file);
  }

  // A host script that records its arguments and working directory in out.txt there.
  void script(std::string_view relative, std::string_view extra = "") {
    const std::string text =
        "#!/bin/sh\nprintf '%s|' \"$0\" \"$@\" >> out.txt\npwd >> out.txt\n" + std::string(extra);
    chmod(tmp.write(relative, text).c_str(), 0755);
  }

  // The line script() records for one run.
  static std::string ran(const std::filesystem::path& file, const std::vector<std::string>& args,
                         const std::filesystem::path& dir) {
    std::string line = file.string() + "|";
    for (const std::string& arg : args) line += arg + "|";
    return line + dir.string() + "\n";
  }

  ProgramEnd startProgram() {
    console.out += "<VRNQDEX>";
    if (duringProgram) duringProgram();
    return programEnd;
  }

  RecordingConsole console;
  std::string bin;
  std::string pathList = bin;
  std::function<void()> duringProgram;
  ProgramEnd programEnd = ProgramEnd::Ended;
};

TEST_F(BatchRunnerTest, EchoOnShowsEachCommandAfterThePromptAndEchoOffStopsIt) {
  const BatchResult result = runText(
      "ECHO first\r\n"
      "REM shown while echo is on\r\n"
      "@ECHO quiet\r\n"
      "\r\n"
      ":LABEL\r\n"
      "ECHO\r\n"
      "ECHO OFF\r\n"
      "ECHO second\r\n"
      "REM not shown\r\n"
      "ECHO\r\n"
      "ECHO.\r\n"
      "ECHO ON\r\n"
      "ECHO third\r\n");
  EXPECT_EQ(result.end, BatchEnd::Finished);
  EXPECT_EQ(console.out,
            "\nC:\\>ECHO first\nfirst\n"
            "\nC:\\>REM shown while echo is on\n"
            "quiet\n"
            "\nC:\\>ECHO\nECHO is on\n"
            "\nC:\\>ECHO OFF\n"
            "second\n"
            "ECHO is off\n"
            "\n"
            "\nC:\\>ECHO third\nthird\n");
}

TEST_F(BatchRunnerTest, DrivesAndDirectoriesThroughTheEmulatedDos) {
  tmp.makeDir("c/util/deep");
  mapDrives({{'C', root, false, 0}, {'D', tmp.makeDir("d"), false, 0}});
  tmp.makeDir("d/data");
  const BatchResult result = runText(
      "@ECHO OFF\r\n"
      "CD \\UTIL\\DEEP\r\n"
      "CD\r\n"
      "cd..\r\n"
      "ECHO ON\r\n"
      "D:\r\n"
      "@CD DATA\r\n"
      "@CD c:\r\n"
      "@CD\\\r\n"
      "@CD \\NOPE\r\n"
      "@Q:\r\n"
      "@CD Q:\\\r\n"
      "@CD Q:\r\n"
      "@C:\r\n");
  EXPECT_EQ(result.end, BatchEnd::Finished) << result.message;
  EXPECT_EQ(console.out,
            "C:\\UTIL\\DEEP\n"
            "\nC:\\UTIL>D:\n"
            "C:\\UTIL\n"
            "Invalid directory\n"
            "Invalid drive\n"
            "Invalid drive\n"
            "Invalid drive\n");
  EXPECT_EQ(dos->currentDrive(), 'C');
  EXPECT_EQ(dos->currentDirectory('C').value, "\\UTIL");
  EXPECT_EQ(dos->currentDirectory('D').value, "\\");  // CD\ after CD DATA
}

TEST_F(BatchRunnerTest, PauseWaitsForAKeyAndClsClears) {
  EXPECT_EQ(runText("@PAUSE\r\n@CLS\r\n@ECHO done\r\n").end, BatchEnd::Finished);
  EXPECT_EQ(console.out, "Press any key to continue . . .<KEY>\n<CLS>done\n");
}

TEST_F(BatchRunnerTest, ATerminationSignalAtPauseStopsTheBatch) {
  console.keyComes = false;
  EXPECT_EQ(runText("@PAUSE\r\n@ECHO never\r\n").end, BatchEnd::Stopped);
  EXPECT_EQ(console.out, "Press any key to continue . . .<KEY>");
}

TEST_F(BatchRunnerTest, TheProgramRunsInTurnAndMayStopTheBatch) {
  EXPECT_EQ(runText("@ECHO before\r\n@VRNQDEX\r\n@vrnqdex.exe\r\n@ECHO after\r\n").end,
            BatchEnd::Finished);
  EXPECT_EQ(console.out, "before\n<VRNQDEX><VRNQDEX>after\n");

  console.out.clear();
  programEnd = ProgramEnd::StopBatch;
  EXPECT_EQ(runText("@VRNQDEX\r\n@ECHO never\r\n").end, BatchEnd::Stopped);
  EXPECT_EQ(console.out, "<VRNQDEX>");

  // A program that could not reset its run file: the launcher must not go on into it.
  console.out.clear();
  programEnd = ProgramEnd::EndBatch;
  EXPECT_EQ(runText("@VRNQDEX\r\n@VRNQDEXB.BAT\r\n").end, BatchEnd::EndedByProgram);
  EXPECT_EQ(console.out, "<VRNQDEX>");
}

// Ctrl+C while the runner has the terminal: before its next line it asks, as DOS does. N goes
// on; Y, or a termination signal at the question, ends the batch. A Ctrl+C already there
// when the batch starts is asked about before its first line.
TEST_F(BatchRunnerTest, CtrlCBetweenLinesAsksWhetherToTerminate) {
  constexpr std::string_view QUESTION = "\nTerminate batch job (Y/N)? ";
  struct Case {
    bool atStart;
    std::deque<bool> answers;
    BatchEnd end;
    std::string out;
  };
  const std::string asked = "one\n<VRNQDEX>" + std::string(QUESTION);
  const Case cases[] = {
      {false, {false}, BatchEnd::Finished, asked + "<N>\ntwo\n"},
      {false, {true}, BatchEnd::Interrupted, asked + "<Y>\n"},
      {false, {}, BatchEnd::Stopped, asked},
      {true, {true}, BatchEnd::Interrupted, std::string(QUESTION) + "<Y>\n"},
  };
  tmp.write("c/SECOND.BAT", "@VRNQDEX\r\n@ECHO two\r\n");
  duringProgram = [this] { console.interrupted = true; };
  for (const Case& c : cases) {
    console.out.clear();
    console.interrupted = c.atStart;
    console.answers = c.answers;
    // The question comes in the batch file control passed to, and ends that one too.
    EXPECT_EQ(runText("@ECHO one\r\n@SECOND\r\n@ECHO never\r\n").end, c.end);
    EXPECT_EQ(console.out, c.out);
  }
}

// Control passes to another batch file for good; the name is a DOS name, the host file may
// be in any case, and a name without extension finds it too.
TEST_F(BatchRunnerTest, ABatchFileHandsOverToAnother) {
  tmp.write("c/second.bat", "ECHO in second\r\nTHIRD\r\nECHO never after third\r\n");
  tmp.write("c/THIRD.BAT", "ECHO in third\r\n");
  EXPECT_EQ(runText("@ECHO OFF\r\nSECOND.BAT\r\nECHO never after second\r\n").end,
            BatchEnd::Finished);
  EXPECT_EQ(console.out, "in second\nin third\n");  // ECHO OFF holds on in them
}

TEST_F(BatchRunnerTest, ProgramsRunInTheCurrentDirectoryWithTheirArguments) {
  script("c/util/prog.exe");
  script("c/util/both.com");
  chmod(tmp.write("c/util/both.exe", "#!/bin/sh\necho exe >> out.txt\n").c_str(), 0755);
  const BatchResult result = runText(
      "@ECHO OFF\r\n"
      "CD \\UTIL\r\n"
      "PROG.EXE    \r\n"  // as a Run writes the name field
      "prog one \"two words\"\r\n"
      "BOTH\r\n"
      "C:\\UTIL\\PROG.EXE last\r\n");
  EXPECT_EQ(result.end, BatchEnd::Finished) << result.message;
  EXPECT_EQ(console.out, "");
  const auto prog = tmp / "c/util/prog.exe";
  const auto dir = tmp / "c/util";
  EXPECT_EQ(tmp.read("c/util/out.txt"),
            ran(prog, {}, dir) + ran(prog, {"one", "two words"}, dir) +
                ran(tmp / "c/util/both.com", {}, dir) +  // .COM comes before .EXE
                ran(prog, {"last"}, dir));
}

TEST_F(BatchRunnerTest, OtherCommandsComeFromThePathWithoutAShell) {
  script("bin/tool");
  tmp.makeDir("c/work");
  pathList = "relative/bin:" + bin;
  const BatchResult result = runText("@CD WORK\r\n@TOOL a;b *.* $HOME \"x y\"\r\n@tool\r\n");
  EXPECT_EQ(result.end, BatchEnd::Finished) << result.message;
  const auto tool = tmp / "bin/tool";
  const auto dir = tmp / "c/work";
  // Nothing expanded, split or globbed.
  EXPECT_EQ(tmp.read("c/work/out.txt"),
            ran(tool, {"a;b", "*.*", "$HOME", "x y"}, dir) + ran(tool, {}, dir));
  EXPECT_EQ(console.out, "");
}

// Standard output of the batch goes to the terminal as the children print it.
TEST_F(BatchRunnerTest, APathCommandWritesToStandardOutput) {
  pathList = "/usr/bin:/bin";
  const std::string captured = (tmp / "stdout.txt").string();
  const int saved = dup(STDOUT_FILENO);
  const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(file, STDOUT_FILENO);
  close(file);
  const BatchResult result = runText("@printf %s|%s\\n one \"two three\"\r\n");
  dup2(saved, STDOUT_FILENO);
  close(saved);
  EXPECT_EQ(result.end, BatchEnd::Finished) << result.message;
  EXPECT_EQ(tmp.read("stdout.txt"), "one|two three\n");
}

TEST_F(BatchRunnerTest, WhatCannotRunIsReportedAndTheBatchGoesOn) {
  tmp.write("c/PLAIN.EXE", "#!/bin/sh\necho never >> out.txt\n");  // no execute permission
  chmod(tmp.write("c/TEXT.COM", "not a program\n").c_str(), 0755);
  tmp.write("c/README.TXT", "text");
  tmp.makeDir("c/dir.exe");
  chmod(tmp.write("bin/noexec", "#!/bin/sh\n").c_str(), 0644);
  const BatchResult result = runText(
      "@NOSUCH\r\n"
      "@PLAIN.EXE\r\n"
      "@TEXT\r\n"
      "@README.TXT\r\n"
      "@DIR.EXE\r\n"
      "@plain\r\n"  // PLAIN.EXE, before the PATH is looked at
      "@noexec\r\n"
      "@\\NOWHERE\\PROG.EXE\r\n"
      "@/bin/sh -c true\r\n"
      "@ECHO still running\r\n");
  EXPECT_EQ(result.end, BatchEnd::Finished);
  EXPECT_EQ(console.out,
            "Bad command or file name\n"
            "Cannot run PLAIN.EXE: it is not executable on this host\n"
            "Cannot run TEXT: it is neither a #! script nor a program of this host\n"
            "Bad command or file name\n"
            "Bad command or file name\n"
            "Cannot run plain: it is not executable on this host\n"
            "Bad command or file name\n"
            "Bad command or file name\n"
            "Bad command or file name\n"
            "still running\n");
  EXPECT_FALSE(tmp.exists("c/out.txt"));
}

// The file was read whole before its first line ran: rewriting it changes nothing now.
TEST_F(BatchRunnerTest, ABatchFileRewrittenWhileItRunsDoesNotConfuseIt) {
  chmod(
      tmp.write("c/REWRITE.EXE", "#!/bin/sh\nprintf '@ECHO rewritten\\r\\n' > TEST.BAT\n").c_str(),
      0755);
  EXPECT_EQ(
      runText("@ECHO one\r\n@REWRITE\r\n@ECHO three, a line longer than the new file\r\n").end,
      BatchEnd::Finished);
  EXPECT_EQ(console.out, "one\nthree, a line longer than the new file\n");
  EXPECT_EQ(tmp.read("c/TEST.BAT"), "@ECHO rewritten\r\n");
}

// The run file as a Run leaves it, restarting through the launcher: the program it starts
// resets the run file while it runs from it.
TEST_F(BatchRunnerTest, TheRunFileOfARunWithRestart) {
  script("c/util/prog.exe");
  tmp.write("c/VRNQDEXA.BAT", "ECHO OFF\r\nVRNQDEX\r\nVRNQDEXB.BAT\r\n");
  tmp.write("c/VRNQDEXB.BAT",
            "ECHO OFF\r\nC:\r\nCD \\UTIL\r\nPROG.EXE    \r\nECHO OFF\r\nVRNQDEX\r\nVRNQDEXB.BAT\r\n"
            "VRNQDEXA.BAT\r\n");
  duringProgram = [this] {
    dos->changeDirectory("\\");
    tmp.write("c/VRNQDEXB.BAT", "ECHO OFF\r\nREM\r\n");
  };
  EXPECT_EQ(run("VRNQDEXB.BAT").end, BatchEnd::Finished);
  // Its first ECHO OFF has no @, so DOS shows it.
  EXPECT_EQ(console.out, "\nC:\\>ECHO OFF\n<VRNQDEX>");
  EXPECT_EQ(tmp.read("c/util/out.txt"), ran(tmp / "c/util/prog.exe", {}, tmp / "c/util"));
}

TEST_F(BatchRunnerTest, TheFirstFileIsAHostPathOrADosName) {
  tmp.write("elsewhere/host.bat", "@ECHO from the host path\r\n");
  tmp.write("c/sub/launch.bat", "@ECHO from the DOS name\r\n");
  dos->changeDirectory("SUB");
  EXPECT_EQ(run((tmp / "elsewhere/host.bat").string()).end, BatchEnd::Finished);
  EXPECT_EQ(run("LAUNCH.BAT").end, BatchEnd::Finished);
  EXPECT_EQ(run("C:\\SUB\\LAUNCH.BAT").end, BatchEnd::Finished);
  EXPECT_EQ(console.out, "from the host path\nfrom the DOS name\nfrom the DOS name\n");
}

TEST_F(BatchRunnerTest, ABatchFileThatCannotBeReadEndsTheRun) {
  BatchResult result = run("MISSING.BAT");
  EXPECT_EQ(result.end, BatchEnd::Unreadable);
  EXPECT_EQ(result.message, "cannot read batch file 'MISSING.BAT': No such file or directory");
  result = run(root);
  EXPECT_EQ(result.end, BatchEnd::Unreadable);
  EXPECT_EQ(result.message.find('\n'), std::string::npos);
  EXPECT_EQ(console.out, "");
}

TEST_F(BatchRunnerTest, LongLinesRunWhole) {
  const std::string text(300, 't');
  script("bin/tool");
  std::string line;
  std::vector<std::string> args;
  for (int i = 0; i < 100; ++i) {
    args.push_back("arg" + std::to_string(i));
    line += " " + args.back();
  }
  EXPECT_EQ(runText("@ECHO " + text + "\r\n@TOOL" + line + "\r\n").end, BatchEnd::Finished);
  EXPECT_EQ(console.out, text + "\n");
  EXPECT_EQ(tmp.read("c/out.txt"), ran(tmp / "bin/tool", args, root));
}

}  // namespace
}  // namespace vqx
