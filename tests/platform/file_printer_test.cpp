// The printer as a file: jobs appended, opened at the first byte, and every failure to open
// or write a "not ready" that a retry gets past without printing anything twice.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/printer/file_sink.h"
#include "platform/printer/printer_device.h"
#include "support/temp_dir.h"

namespace vqx {
namespace {

using namespace std::string_literals;

PrinterDevice filePrinter(const std::filesystem::path& path) {
  return PrinterDevice(std::make_unique<FileSink>(path.string()));
}

bool pending(int sig) {
  sigset_t set;
  sigpending(&set);
  return sigismember(&set, sig) == 1;
}

TEST(FilePrinter, AppendsEveryJob) {
  test::TempDir dir;
  dir.write("lpt1.prn", "old\r\n");
  PrinterDevice printer = filePrinter(dir / "lpt1.prn");
  printer.beginJob();
  EXPECT_EQ(printer.print("a\r\n"), PrinterStatus::Ok);
  EXPECT_EQ(printer.endJob(), PrinterStatus::Ok);
  EXPECT_EQ(dir.read("lpt1.prn"), "old\r\na\r\n");
  printer.beginJob();
  EXPECT_EQ(printer.print("\f\r\nb\xc4\x00\r\n"s), PrinterStatus::Ok);
  EXPECT_EQ(printer.endJob(), PrinterStatus::Ok);
  EXPECT_EQ(dir.read("lpt1.prn"), "old\r\na\r\n\f\r\nb\xc4\x00\r\n"s);
}

TEST(FilePrinter, CreatedAtTheFirstByte) {
  test::TempDir dir;
  PrinterDevice printer = filePrinter(dir / "lpt1.prn");
  printer.beginJob();
  printer.print("");
  EXPECT_EQ(printer.endJob(), PrinterStatus::Ok);
  EXPECT_FALSE(dir.exists("lpt1.prn"));
  printer.beginJob();
  printer.print("x");
  EXPECT_TRUE(dir.exists("lpt1.prn"));
  printer.endJob();
}

TEST(FilePrinter, NotReadyWhenItCannotBeOpened) {
  test::TempDir dir;
  dir.makeDir("dir");
  const std::filesystem::path paths[] = {dir / "dir", dir / "missing/lpt1.prn", "/dev/full"};
  for (const auto& path : paths) {
    PrinterDevice printer = filePrinter(path);
    printer.beginJob();
    EXPECT_EQ(printer.print("x\r\n"), PrinterStatus::NotReady) << path;
    EXPECT_EQ(printer.endJob(), PrinterStatus::Ok) << path << ": given up";
  }
}

TEST(FilePrinter, RetryAfterTheUserPutItRight) {
  test::TempDir dir;
  PrinterDevice printer = filePrinter(dir / "later/lpt1.prn");
  printer.beginJob();
  EXPECT_EQ(printer.print("abc\r\n"), PrinterStatus::NotReady);
  dir.makeDir("later");
  EXPECT_EQ(printer.print("abc\r\n"), PrinterStatus::Ok);
  EXPECT_EQ(printer.endJob(), PrinterStatus::Ok);
  EXPECT_EQ(dir.read("later/lpt1.prn"), "abc\r\n");
}

// The process's file size limit is reached in the middle of a print: the part that fitted is
// kept, SIGXFSZ does not end the program, and the retry adds only the rest.
TEST(FilePrinter, SizeLimitInTheMiddleOfAPrint) {
  test::TempDir dir;
  PrinterDevice printer = filePrinter(dir / "lpt1.prn");
  const std::string text = "0123456789ABCDEFGHIJKLMNO";
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 10;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  printer.beginJob();
  PrinterStatus first = printer.print(text);
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(first, PrinterStatus::NotReady);
  EXPECT_EQ(dir.read("lpt1.prn"), text.substr(0, 10));
  EXPECT_FALSE(pending(SIGXFSZ));
  EXPECT_EQ(printer.print(text), PrinterStatus::Ok);
  EXPECT_EQ(printer.endJob(), PrinterStatus::Ok);
  EXPECT_EQ(dir.read("lpt1.prn"), text);
}

// A FIFO as the printer: without a reader it is not ready; a reader that goes away is not
// ready either, never SIGPIPE.
TEST(FilePrinter, Fifo) {
  test::TempDir dir;
  const auto fifo = dir / "lpt1";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  PrinterDevice printer = filePrinter(fifo);
  printer.beginJob();
  EXPECT_EQ(printer.print("ab"), PrinterStatus::NotReady);

  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(printer.print("ab"), PrinterStatus::Ok);
  char got[8] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 2);
  EXPECT_EQ(std::string(got, 2), "ab");
  close(reader);

  EXPECT_EQ(printer.print("cd"), PrinterStatus::NotReady);
  EXPECT_FALSE(pending(SIGPIPE));
  EXPECT_EQ(printer.endJob(), PrinterStatus::Ok);
}

}  // namespace
}  // namespace vqx
