// A copy the host interrupts, in a real terminal: a termination signal in the middle of a
// file, a source that changes while it is read, and a process file-size limit.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "copy_all_files.h"
#include "support/host_time.h"
#include "support/temp_dir.h"

namespace vqx::e2e {
namespace {

constexpr const char* DOWN = "\x1b[B";
constexpr const char* ENTER = "\r";
// Large enough that a copy of it is under way for a while. Its bytes are all written: a
// sparse file's holes would copy at once.
constexpr uintmax_t LONG_FILE_BYTES = uintmax_t{512} << 20;

void writeLongFile(const std::filesystem::path& path) {
  const std::string block(1 << 20, 'L');
  std::ofstream out(path, std::ios::binary);
  for (uintmax_t done = 0; done < LONG_FILE_BYTES; done += block.size())
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

struct CopyRun {
  test::TempDir start;
  test::TempDir target;
  std::unique_ptr<PtyTerminal> t;

  // SRC holds a long file, then a short one made after it (so the walk meets it second).
  CopyRun() {
    start.makeDir("SRC");
    writeLongFile(start.path() / "SRC/LONG.DAT");
    test::waitForLaterBirths(start.path() / "SRC/LONG.DAT", start.path());
    start.write("SRC/SHORT.TXT", "short");
  }

  // The program on C: (the start directory) and D:, at Copy All Files of C:\SRC to D:\.
  void startCopy() {
    t = startCopyAllFiles(start.path(), target.path(), "d");  // D:\ .
    ASSERT_TRUE(t);
  }

  // Until the long file's target has bytes in it: its copy is under way.
  bool longFileUnderWay() {
    const auto started = target.path() / "LONG.DAT";
    return t->waitFor([&] {
      std::error_code ec;
      return std::filesystem::file_size(started, ec) > 0 && !ec;
    });
  }
};

// SIGTERM or SIGHUP in the middle of a file ends the program before the next buffer: the
// started target is gone, the next file is never copied, the terminal is restored and the
// program ends by the signal.
TEST(CopyInterrupted, ATerminationSignalEndsTheCopyAtOnce) {
  for (const int sig : {SIGTERM, SIGHUP}) {
    CopyRun run;
    run.startCopy();
    ASSERT_TRUE(run.longFileUnderWay()) << sig << "\n" << dump(*run.t);
    kill(run.t->pid(), sig);
    const std::optional<int> status = run.t->waitExit();
    ASSERT_TRUE(status) << sig;
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == sig) << sig << " " << *status;
    EXPECT_FALSE(run.target.exists("LONG.DAT")) << sig;
    EXPECT_FALSE(run.target.exists("SHORT.TXT")) << sig;
    EXPECT_FALSE(run.t->altScreen()) << sig;
  }
}

// A source cut short while it is copied is not copied: its target goes, the disk prompt
// follows, and Enter copies the file again from its start.
TEST(CopyInterrupted, ASourceThatChangesIsCopiedAgain) {
  CopyRun run;
  run.startCopy();
  ASSERT_TRUE(run.longFileUnderWay()) << dump(*run.t);
  std::filesystem::resize_file(run.start.path() / "SRC/LONG.DAT", 1'000'000);
  ASSERT_TRUE(run.t->waitForText(12, 15, "DISK NOT READY OR IS WRITE PROTECTED")) << dump(*run.t);
  EXPECT_FALSE(run.target.exists("LONG.DAT"));
  run.t->send(ENTER);
  ASSERT_TRUE(run.t->waitForText(18, 16, "PROCESS COMPLETE - NUMBER OF FILES COPIED = 2 "))
      << dump(*run.t);
  EXPECT_EQ(std::filesystem::file_size(run.target.path() / "LONG.DAT"), 1'000'000u);
  EXPECT_EQ(run.target.read("SHORT.TXT"), "short");
  run.t->send(" ");
  ASSERT_TRUE(run.t->waitForText(9, 16, " Copy All Files       ")) << dump(*run.t);
  kill(run.t->pid(), SIGTERM);
  EXPECT_TRUE(run.t->waitExit());
}

// Under a file-size limit a file larger than the limit is a full target disk, not a killed
// program, and it does not fit before anything is written: an older target under its name
// stays as it was, and a Move keeps its source.
TEST(CopyInterrupted, AFileSizeLimitIsAFullDisk) {
  struct Case {
    const char* what;
    int downs;  // from Open in the directory menu
    bool oldTarget;
  };
  for (const Case& c : {Case{"Copy All Files", 1, false}, Case{"Move All Files", 3, true}}) {
    test::TempDir start;
    test::TempDir target;
    const std::string big(5'000'000, 'b');
    start.write("SRC/BIG.DAT", big);
    if (c.oldTarget) target.write("BIG.DAT", "old version");
    PtyOptions options;
    options.args = {"--drive", "D=" + target.path().string(), "--quiet"};
    options.cwd = start.path().string();
    // The program inherits the limit; this process takes its own back at once.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = 2'000'000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    auto t = startProgram(options);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->waitForText(8, 32, " Select Disk Drive ")) << dump(*t);
    t->send(std::string(DOWN) + DOWN + ENTER);
    ASSERT_TRUE(t->waitForText(9, 3, "SRC         ")) << dump(*t);
    t->send(std::string(DOWN) + ENTER);
    ASSERT_TRUE(t->waitForText(9, 16, " Copy All Files       ")) << dump(*t);
    std::string keys;
    for (int i = 0; i < c.downs; ++i) keys += DOWN;
    t->send(keys + ENTER);
    ASSERT_TRUE(t->waitForText(13, 9, "C:\\ ")) << c.what << "\n" << dump(*t);
    t->send(
        "\x7f"
        "d" +
        std::string(ENTER));
    ASSERT_TRUE(t->waitForText(19, 14, "TARGET DISK IS FULL - PRESS ANY KEY TO END COPY PROCESS"))
        << c.what << "\n"
        << dump(*t);
    if (c.oldTarget)
      EXPECT_EQ(target.read("BIG.DAT"), "old version") << c.what;
    else
      EXPECT_FALSE(target.exists("BIG.DAT")) << c.what;
    t->send(" ");
    if (c.oldTarget) {
      // Asked to erase what it copied, the Move erases nothing.
      ASSERT_TRUE(t->waitForText(18, 16, "COPY COMPLETE - NUMBER OF FILES = 0 ")) << dump(*t);
      t->send("Y");
      ASSERT_TRUE(t->waitForText(18, 12, "ERASE COMPLETE - NUMBER OF FILES =")) << dump(*t);
    } else {
      ASSERT_TRUE(t->waitForText(18, 16, "PROCESS COMPLETE - NUMBER OF FILES COPIED = 0 "))
          << dump(*t);
    }
    EXPECT_TRUE(start.read("SRC/BIG.DAT") == big) << c.what;
    kill(t->pid(), SIGTERM);
    EXPECT_TRUE(t->waitExit());
  }
}

}  // namespace
}  // namespace vqx::e2e
