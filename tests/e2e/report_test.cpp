// Print Directory from the real program in a pseudo-terminal, to a printer file and to a
// printer command, checking the bytes that arrived.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e_binary.h"
#include "pty_terminal.h"
#include "support/printout.h"
#include "support/temp_dir.h"

namespace vqx::e2e {
namespace {

constexpr const char* DOWN = "\x1b[B";
constexpr const char* UP = "\x1b[A";
constexpr const char* ENTER = "\r";
constexpr const char* ESC = "\x1b";

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string today() {
  const std::time_t now = std::time(nullptr);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%y", std::localtime(&now));
  return text;
}

class Report : public ::testing::Test {
 protected:
  // Prints C:\ with the printer given and returns what reached `out`.
  std::string printDirectory(const std::string& printer, const std::filesystem::path& out) {
    auto t = openPrintDirectory(printer);
    if (!t) return {};
    t->send(ENTER);
    EXPECT_TRUE(t->waitForText(12, 10, "  PLEASE READY YOUR PRINTER AND PRESS ◄─┘"));
    t->send(ENTER);
    // Back at the menu once the job has ended, its output delivered.
    EXPECT_TRUE(t->waitFor([&] { return t->text(12, 10, 5) != "  PLE"; }));
    const std::string bytes = readFile(out);
    t->send(std::string(ESC) + ESC);
    EXPECT_TRUE(t->waitForText(12, 26, "  SURE YOU WISH TO QUIT (Y/N)?  "));
    t->send("y");
    EXPECT_TRUE(t->waitExit());
    return bytes;
  }

  // Starts the program with the printer given and goes as far as the print of C:\ started.
  std::unique_ptr<PtyTerminal> startPrint(const std::string& printer) {
    auto t = openPrintDirectory(printer);
    if (t) t->send(std::string(ENTER) + ENTER);
    return t;
  }

  // Starts the program with the printer given and goes to the first question of Print
  // Directory on C:\.
  std::unique_ptr<PtyTerminal> openPrintDirectory(const std::string& printer) {
    PtyOptions options;
    options.args = {"--printer", printer};
    options.cwd = dir.path().string();
    auto t = startProgram(options);
    if (!t) return t;
    EXPECT_TRUE(t->waitForText(8, 32, " Select Disk Drive "));
    t->send(std::string(DOWN) + DOWN + ENTER);  // C:
    EXPECT_TRUE(t->waitForText(4, 22, "C:\\*.*"));
    t->send(ENTER);  // the directory menu on "(current)"
    EXPECT_TRUE(t->waitForText(8, 16, " Open                 "));
    t->send(std::string(UP) + UP + ENTER);  // Print Directory
    EXPECT_TRUE(t->waitForText(12, 10, "TO PRINT THIS DIRECTORY ONLY PRESS  ◄─┘"));
    return t;
  }

  // dayBefore: the date when the program was started; a run across midnight prints either.
  void expectReport(const std::string& bytes, const std::string& dayBefore) {
    const std::vector<std::string> lines = test::printedLines(bytes);
    ASSERT_EQ(lines.size(), 21u) << bytes;
    EXPECT_EQ(lines[0], "                B R A M L E K  -  V O R N I Q U A D E X");
    const auto pageLine = [](const std::string& date) {
      return "Date: " + date + "             Print Of Directory                  Page:   1";
    };
    EXPECT_TRUE(lines[2] == pageLine(dayBefore) || lines[2] == pageLine(today())) << lines[2];
    EXPECT_EQ(lines[4], std::string(32, ' ') + "C:\\*.*");
    EXPECT_EQ(lines[8], "-- NO DIRECTORIES --");
    EXPECT_EQ(lines[13], "README.TXT                     6     6/03/88     9:05:08 AM    Normal");
    EXPECT_EQ(lines[15], "Number Of Files -      1   Total Size -           6");
    EXPECT_EQ(lines[18].substr(0, 24), "    Total Space On C: - ");
    EXPECT_EQ(lines[20].substr(0, 24), "Total Space Available - ");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  }

  test::TempDir dir;
  test::TempDir printed;  // outside drive C:, so the printout is not in the report
};

TEST_F(Report, PrintDirectoryToAPrinterFile) {
  dir.write("README.TXT", "hello!");
  ASSERT_TRUE(test::stampHostFile(dir / "README.TXT", 1988, 6, 3, 9, 5, 8));
  const std::filesystem::path out = printed / "out.txt";
  const std::string dayBefore = today();
  expectReport(printDirectory(out.string(), out), dayBefore);
}

TEST_F(Report, PrintDirectoryToAPrinterCommand) {
  dir.write("README.TXT", "hello!");
  ASSERT_TRUE(test::stampHostFile(dir / "README.TXT", 1988, 6, 3, 9, 5, 8));
  const std::filesystem::path out = printed / "piped.txt";
  const std::string dayBefore = today();
  expectReport(printDirectory("|cat > '" + out.string() + "'", out), dayBefore);
}

// Whether the print command whose shell wrote its pid to `file` is gone, reaped too.
bool commandGone(const std::filesystem::path& file) {
  const std::string pid = readFile(file);
  return !pid.empty() && kill(std::stoi(pid), 0) != 0 && errno == ESRCH;
}

// A print command that never reads its input, or never ends: after the stall (half a second
// here) the printer is not ready; Esc gives the job up, ends the command and the program goes
// on. Enter waits for the command again.
TEST_F(Report, AStalledPrinterCommandIsNotReadyAndEscEndsIt) {
  dir.write("README.TXT", "hello!");
  setenv("VQX_PRINTER_STALL_MS", "500", 1);
  setenv("VQX_PRINTER_GRACE_MS", "300", 1);
  const std::filesystem::path pid = printed / "pid";
  for (const std::string& command :
       {"echo $$ > '" + pid.string() + "'; exec sleep 30",
        "echo $$ > '" + pid.string() + "'; cat > /dev/null; sleep 20"}) {
    std::filesystem::remove(pid);
    auto t = startPrint("|" + command);
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->waitForText(14, 8, "PRINTER NOT READY - PLEASE CORRECT AND PRESS ◄─┘"))
        << command;
    t->send(ENTER);
    EXPECT_TRUE(t->waitFor([&] { return t->text(14, 8, 7) != "PRINTER"; })) << command;
    ASSERT_TRUE(t->waitForText(14, 8, "PRINTER NOT READY - PLEASE CORRECT AND PRESS ◄─┘"))
        << command;
    EXPECT_FALSE(commandGone(pid)) << command;
    t->send(ESC);
    EXPECT_TRUE(t->waitFor([&] { return commandGone(pid); })) << command;
    // The print's boxes are gone: the menu takes keys again.
    t->send(std::string(ESC) + ESC);
    EXPECT_TRUE(t->waitForText(12, 26, "  SURE YOU WISH TO QUIT (Y/N)?  "));
    t->send("y");
    EXPECT_TRUE(t->waitExit());
  }
}

// SIGTERM while the printer is waited for ends the program, with the terminal put back,
// and the command with it.
TEST_F(Report, SigtermWhileThePrinterWaitsEndsTheProgram) {
  dir.write("README.TXT", "hello!");
  setenv("VQX_PRINTER_STALL_MS", "600000", 1);
  setenv("VQX_PRINTER_GRACE_MS", "300", 1);
  const std::filesystem::path pid = printed / "pid";
  auto t = startPrint("|echo $$ > '" + pid.string() + "'; exec sleep 30");
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->waitFor([&] { return !readFile(pid).empty(); }));
  kill(t->pid(), SIGTERM);
  const std::optional<int> status = t->waitExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << *status;
  EXPECT_TRUE(t->lineModeRestored());
  EXPECT_TRUE(commandGone(pid));
}

}  // namespace
}  // namespace vqx::e2e
