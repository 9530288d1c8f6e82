// The printer as the user's command: one run per job, started at the first byte; a run that
// does not read its whole input or does not exit with 0 is "not ready", and a retry gives a
// new run the whole job.

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/printer/pipe_sink.h"
#include "platform/printer/printer_device.h"
#include "support/temp_dir.h"

namespace vqx {
namespace {

using namespace std::string_literals;

constexpr PrinterStatus OK = PrinterStatus::Ok;
constexpr PrinterStatus NOT_READY = PrinterStatus::NotReady;

// Larger than any pipe buffer, so the command has to read while the job is still printing.
const std::string BIG(1 << 20, 'x');

PrinterDevice pipePrinter(const test::TempDir& dir, std::string command,
                          PipeTimeouts timeouts = {}) {
  return PrinterDevice(
      std::make_unique<PipeSink>(std::move(command), dir.path().string(), timeouts));
}

// Short enough for a test, long enough for a shell to start.
constexpr PipeTimeouts SHORT{300, 200};

// Whether the run whose shell wrote its pid to dir/pid is still there (not even a zombie).
// The process whose pid the command wrote is gone: ended and reaped, or a zombie waiting for
// whoever adopted it.
bool runGone(const test::TempDir& dir) {
  const pid_t pid = static_cast<pid_t>(std::stol(dir.read("pid")));
  if (kill(pid, 0) != 0 && errno == ESRCH) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && line.compare(close, 4, ") Z ") == 0;
}

// An orphan is reaped by whoever adopts it, a moment after it ended.
bool runEnds(const test::TempDir& dir) {
  for (int i = 0; i < 500; ++i) {
    if (runGone(dir)) return true;
    usleep(10'000);
  }
  return false;
}

TEST(PipePrinter, DeliversEachJobToOneRun) {
  test::TempDir dir;
  PrinterDevice printer = pipePrinter(dir, "cat >> out; echo run >> runs");
  const std::string first = "Date: \xc4\xc4\x00\r\n\f\r\n"s;
  printer.setLineWidth(0);  // BIG has no line ends
  printer.beginJob();
  EXPECT_EQ(printer.print(first), OK);
  EXPECT_EQ(printer.print(BIG), OK);
  EXPECT_EQ(printer.endJob(), OK);
  printer.beginJob();
  EXPECT_EQ(printer.print("second\r\n"), OK);
  EXPECT_EQ(printer.endJob(), OK);
  EXPECT_EQ(dir.read("out"), first + BIG + "second\r\n");
  EXPECT_EQ(dir.read("runs"), "run\nrun\n");
}

TEST(PipePrinter, CompleteWhenTheJobEnds) {
  test::TempDir dir;
  PrinterDevice printer = pipePrinter(dir, "cat > part && sleep 0.2 && mv part out");
  printer.beginJob();
  printer.print("abc\r\n");
  EXPECT_EQ(printer.endJob(), OK);
  EXPECT_EQ(dir.read("out"), "abc\r\n");
}

TEST(PipePrinter, StartedAtTheFirstByte) {
  test::TempDir dir;
  PrinterDevice printer = pipePrinter(dir, "touch started; cat > /dev/null");
  printer.beginJob();
  printer.print("");
  EXPECT_EQ(printer.endJob(), OK);
  EXPECT_FALSE(dir.exists("started"));
  printer.beginJob();
  printer.print("x");
  EXPECT_EQ(printer.endJob(), OK);
  EXPECT_TRUE(dir.exists("started"));
}

// A command that cannot start (here: its directory is gone) is not ready until it can.
TEST(PipePrinter, CannotStart) {
  test::TempDir dir;
  PrinterDevice printer(std::make_unique<PipeSink>("cat > out", (dir / "start").string()));
  printer.beginJob();
  EXPECT_EQ(printer.print("abc"), NOT_READY);
  dir.makeDir("start");
  EXPECT_EQ(printer.print("abc"), OK);
  EXPECT_EQ(printer.endJob(), OK);
  EXPECT_EQ(dir.read("start/out"), "abc");
}

// The signals /proc shows in a status field ("SigIgn:\t0000000000000000") that the program can
// set: the C library keeps a few for itself, and they stay as it leaves them.
std::vector<int> settableSignals(const std::string& status, const std::string& field) {
  auto at = status.find(field + ":\t");
  if (at == std::string::npos) return {-1};
  uint64_t bits = std::stoull(status.substr(at + field.size() + 2, 16), nullptr, 16);
  sigset_t all;
  sigfillset(&all);
  std::vector<int> found;
  for (int sig = 1; sig <= 64; ++sig)
    if ((bits >> (sig - 1) & 1) != 0 && sigismember(&all, sig) == 1) found.push_back(sig);
  return found;
}

// The command starts in the start directory, its output and errors away from the screen,
// with no signal blocked or ignored although the program has some so.
TEST(PipePrinter, CommandEnvironment) {
  sigset_t session;
  sigemptyset(&session);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGWINCH}) sigaddset(&session, sig);
  sigset_t savedMask;
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &session, &savedMask), 0);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction savedQuit {};
  sigaction(SIGQUIT, &ignore, &savedQuit);

  test::TempDir dir;
  // The shell reads its own status with builtins: around a fork it blocks every signal for a
  // moment, which a command it started could see. The pipe keeps readlink's redirection off
  // the shell's own descriptors.
  PrinterDevice printer =
      pipePrinter(dir,
                  "while read -r line; do echo \"$line\"; done < /proc/$$/status > status; "
                  "readlink /proc/$$/fd/1 /proc/$$/fd/2 | cat > fds; pwd > where; "
                  "cat > /dev/null");
  printer.beginJob();
  printer.print("x");
  PrinterStatus end = printer.endJob();

  sigaction(SIGQUIT, &savedQuit, nullptr);
  pthread_sigmask(SIG_SETMASK, &savedMask, nullptr);
  EXPECT_EQ(end, OK);
  const std::string status = dir.read("status");
  EXPECT_EQ(settableSignals(status, "SigBlk"), std::vector<int>{}) << status;
  EXPECT_EQ(settableSignals(status, "SigIgn"), std::vector<int>{}) << status;
  EXPECT_EQ(dir.read("fds"), "/dev/null\n/dev/null\n");
  EXPECT_EQ(dir.read("where"), dir.path().string() + "\n");
}

// Where a failing run must be reported at the latest.
enum class FailsAt { PrintOrEnd, Print, End };

struct FailureCase {
  const char* command;
  const std::string* bytes;
  FailsAt at;
};

TEST(PipePrinter, FailingCommandsAreNotReady) {
  const std::string line = "line\r\n";
  const FailureCase cases[] = {
      {"true", &line, FailsAt::PrintOrEnd},
      {"exit 3", &line, FailsAt::PrintOrEnd},
      {"no-such-command-vqx", &line, FailsAt::PrintOrEnd},
      {"kill -9 $$", &line, FailsAt::PrintOrEnd},
      {"cat > /dev/null; exit 3", &line, FailsAt::End},
      {"head -c 1 > /dev/null", &BIG, FailsAt::Print},
      {"exec 0<&-; sleep 0.1", &BIG, FailsAt::Print},
  };
  for (const FailureCase& c : cases) {
    test::TempDir dir;
    PrinterDevice printer = pipePrinter(dir, c.command);
    printer.beginJob();
    PrinterStatus print = printer.print(*c.bytes);
    PrinterStatus end = printer.endJob();
    switch (c.at) {
      case FailsAt::PrintOrEnd:
        EXPECT_TRUE(print == NOT_READY || end == NOT_READY) << c.command;
        break;
      case FailsAt::Print:
        EXPECT_EQ(print, NOT_READY) << c.command;
        break;
      case FailsAt::End:
        EXPECT_EQ(print, OK) << c.command;
        EXPECT_EQ(end, NOT_READY) << c.command;
        break;
    }
  }
}

// The first run fails; the retry's run must receive the whole job, once.
struct RetryCase {
  const char* what;
  const char* firstRun;
  FailsAt at;
};

TEST(PipePrinter, RetryGivesANewRunTheWholeJob) {
  const RetryCase cases[] = {
      {"the run fails at the end", "cat > /dev/null; exit 1", FailsAt::End},
      {"the run stops reading", "head -c 1 > /dev/null", FailsAt::Print},
  };
  for (const RetryCase& c : cases) {
    test::TempDir dir;
    PrinterDevice printer = pipePrinter(
        dir, std::string("echo run >> runs; if [ -e tried ]; then cat >> out; else touch tried; ") +
                 c.firstRun + "; fi");
    printer.setLineWidth(0);
    printer.beginJob();
    EXPECT_EQ(printer.print("one\r\n"), OK) << c.what;
    PrinterStatus print = printer.print(BIG);
    if (c.at == FailsAt::Print) {
      EXPECT_EQ(print, NOT_READY) << c.what;
      print = printer.print(BIG);
    }
    EXPECT_EQ(print, OK) << c.what;
    PrinterStatus end = printer.endJob();
    if (c.at == FailsAt::End) {
      EXPECT_EQ(end, NOT_READY) << c.what;
      end = printer.endJob();
    }
    EXPECT_EQ(end, OK) << c.what;
    EXPECT_EQ(dir.read("out"), "one\r\n" + BIG) << c.what;
    EXPECT_EQ(dir.read("runs"), "run\nrun\n") << c.what;
  }
}

// A failure the user gives up is not tried again, and the next job is a new run.
TEST(PipePrinter, GivenUpFailuresRunNothingMore) {
  struct Case {
    const char* command;
    const std::string* bytes;
    FailsAt at;
  };
  const std::string line = "line\r\n";
  const Case cases[] = {
      {"echo run >> runs; head -c 1 > /dev/null", &BIG, FailsAt::Print},
      {"echo run >> runs; cat > /dev/null; exit 1", &line, FailsAt::End},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    PrinterDevice printer = pipePrinter(dir, c.command);
    printer.beginJob();
    EXPECT_EQ(printer.print(*c.bytes), c.at == FailsAt::Print ? NOT_READY : OK) << c.command;
    EXPECT_EQ(printer.endJob(), c.at == FailsAt::End ? NOT_READY : OK) << c.command;
    printer.beginJob();
    EXPECT_EQ(printer.endJob(), OK) << c.command;
    EXPECT_EQ(dir.read("runs"), "run\n") << c.command;
  }
}

// A command that takes no byte, or does not end, is a printer off line: not ready, and then
// not ready again, however long it takes; given up, the run is ended, by SIGKILL when it
// ignores SIGTERM.
TEST(PipePrinter, AStalledCommandIsNotReadyAndEndedWhenGivenUp) {
  struct Case {
    const char* command;
    const std::string* bytes;
    FailsAt at;
  };
  const std::string six = "hello\n";
  const Case cases[] = {
      {"echo $$ > pid; exec sleep 30", &BIG, FailsAt::Print},
      {"echo $$ > pid; cat > /dev/null; exec sleep 20", &six, FailsAt::End},
      {"trap '' TERM; echo $$ > pid; exec sleep 30", &BIG, FailsAt::Print},
      // What the shell started goes with it, also when it ignores SIGTERM.
      {"sleep 30 & echo $! > pid; wait", &BIG, FailsAt::Print},
      {"(trap '' TERM; exec sleep 30) & echo $! > pid; wait", &BIG, FailsAt::Print},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    PrinterDevice printer = pipePrinter(dir, c.command, SHORT);
    printer.setLineWidth(0);
    printer.beginJob();
    if (c.at == FailsAt::Print) {
      EXPECT_EQ(printer.print(*c.bytes), NOT_READY) << c.command;
      EXPECT_EQ(printer.print(*c.bytes), NOT_READY) << c.command;
    } else {
      EXPECT_EQ(printer.print(*c.bytes), OK) << c.command;
      EXPECT_EQ(printer.endJob(), NOT_READY) << c.command;
      EXPECT_EQ(printer.endJob(), NOT_READY) << c.command;
    }
    EXPECT_FALSE(runGone(dir)) << c.command;
    printer.abandonJob();
    EXPECT_TRUE(runEnds(dir)) << c.command;
  }
}

// A slow command is the same run after the user's retry: it gets the rest, not a new start.
TEST(PipePrinter, ARetryAfterAStallGoesOnWithTheSameRun) {
  test::TempDir dir;
  PrinterDevice printer = pipePrinter(
      dir, "echo run >> runs; while [ ! -e go ]; do sleep 0.05; done; cat > out", {100, 200});
  printer.setLineWidth(0);
  printer.beginJob();
  ASSERT_EQ(printer.print(BIG), NOT_READY);
  dir.write("go");
  int retries = 0;
  while (printer.print(BIG) == NOT_READY) ASSERT_LT(++retries, 1000);
  EXPECT_EQ(printer.endJob(), OK);
  EXPECT_EQ(dir.read("out"), BIG);
  EXPECT_EQ(dir.read("runs"), "run\n");
}

// While the printer waits it asks its watch; a watch that says stop ends the wait at once,
// long before the stall would.
TEST(PipePrinter, TheWatchIsAskedWhileThePrinterWaits) {
  struct StopAtOnce final : PrinterWatch {
    int asked = 0;
    bool keepWaiting() override {
      ++asked;
      return false;
    }
  } watch;
  for (const std::string* bytes : {&BIG, static_cast<const std::string*>(nullptr)}) {
    test::TempDir dir;
    PrinterDevice printer = pipePrinter(dir, "echo $$ > pid; exec sleep 30", {600'000, 200});
    printer.setLineWidth(0);
    printer.setWatch(&watch);
    printer.beginJob();
    watch.asked = 0;
    if (bytes) {
      EXPECT_EQ(printer.print(*bytes), NOT_READY);
    } else {
      EXPECT_EQ(printer.print("x"), OK);
      EXPECT_EQ(printer.endJob(), NOT_READY);
    }
    EXPECT_EQ(watch.asked, 1);
    printer.abandonJob();
  }
}

}  // namespace
}  // namespace vqx
