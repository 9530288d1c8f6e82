// Child processes: argument words reach them untouched, they start in the given directory
// with no signal blocked, ignored or caught, and their end comes back.

#include "platform/shell/child_process.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdint>

#include "support/temp_dir.h"

namespace vqx {
namespace {

// The state a terminal session leaves the process in: its signals blocked, some ignored.
class SessionLikeSignals {
 public:
  SessionLikeSignals() {
    sigset_t block;
    sigemptyset(&block);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGWINCH}) sigaddset(&block, sig);
    sigprocmask(SIG_BLOCK, &block, &savedMask_);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &savedPipe_);
    sigaction(SIGUSR1, &ignore, &savedUsr1_);
  }
  ~SessionLikeSignals() {
    sigaction(SIGUSR1, &savedUsr1_, nullptr);
    sigaction(SIGPIPE, &savedPipe_, nullptr);
    sigprocmask(SIG_SETMASK, &savedMask_, nullptr);
  }

 private:
  sigset_t savedMask_{};
  struct sigaction savedPipe_ {};
  struct sigaction savedUsr1_ {};
};

std::string sh(const test::TempDir& dir, const std::string& script,
               std::vector<std::string> extra = {}) {
  std::vector<std::string> argv{"/bin/sh", "-c", script};
  argv.insert(argv.end(), extra.begin(), extra.end());
  const ChildStatus status = runChild("/bin/sh", argv, dir.path().string());
  EXPECT_EQ(status.startError, 0) << script;
  EXPECT_EQ(status.exitCode, 0) << script;
  return dir.read("out");
}

// A signal set as /proc/<pid>/status shows it: bit n-1 for signal n.
uint64_t signalSet(const std::string& status, const std::string& field) {
  const std::size_t at = status.find(field + ":\t");
  if (at == std::string::npos) return ~0ull;
  return std::stoull(status.substr(at + field.size() + 2, 16), nullptr, 16);
}

TEST(ChildProcess, StartsWithNoSignalBlockedOrIgnored) {
  test::TempDir dir;
  const SessionLikeSignals session;
  const std::string out = sh(dir, "exec grep -E '^Sig(Blk|Ign)' /proc/self/status > out");
  EXPECT_EQ(signalSet(out, "SigBlk"), 0u) << out;
  // The C library keeps the signals between 31 and SIGRTMIN for itself; its posix_spawn
  // leaves them ignored in every child, and no program can use them.
  uint64_t reserved = 0;
  for (int sig = 32; sig < SIGRTMIN; ++sig) reserved |= 1ull << (sig - 1);
  EXPECT_EQ(signalSet(out, "SigIgn") & ~reserved, 0u) << out;

  // The parent's own signal state is as it was, the keyboard signals included.
  struct sigaction now {};
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
  sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
  sigset_t mask;
  sigprocmask(SIG_BLOCK, nullptr, &mask);
  EXPECT_TRUE(sigismember(&mask, SIGINT));
}

TEST(ChildProcess, WordsAreArgumentsAsTheyAreInTheGivenDirectory) {
  test::TempDir dir;
  dir.makeDir("sub");
  std::vector<std::string> argv{
      "/bin/sh", "-c",      "printf '%s|' \"$0\" \"$@\" > out; pwd >> out", "zero", "a b", "",
      "*",       "$HOME;ls"};
  const ChildStatus status = runChild("/bin/sh", argv, (dir / "sub").string());
  EXPECT_EQ(status.startError, 0);
  EXPECT_EQ(dir.read("sub/out"), "zero|a b||*|$HOME;ls|" + (dir / "sub").string() + "\n");
}

TEST(ChildProcess, HowItEnded) {
  test::TempDir dir;
  const std::string here = dir.path().string();
  const ChildStatus exited = runChild("/bin/sh", {"sh", "-c", "exit 3"}, here);
  EXPECT_EQ(exited.startError, 0);
  EXPECT_EQ(exited.exitCode, 3);
  EXPECT_EQ(exited.signal, 0);
  const ChildStatus killed = runChild("/bin/sh", {"sh", "-c", "kill -TERM $$"}, here);
  EXPECT_EQ(killed.startError, 0);
  EXPECT_EQ(killed.signal, SIGTERM);
}

TEST(ChildProcess, FilesThatCannotStart) {
  test::TempDir dir;
  dir.write("plain.exe", "#!/bin/sh\nexit 0\n");
  dir.write("text.exe", "just some text\n");
  chmod((dir / "text.exe").c_str(), 0755);
  dir.write("orphan.exe", "#!/no/such/interpreter\n");
  chmod((dir / "orphan.exe").c_str(), 0755);
  struct Case {
    std::string file;
    std::string dir;
    int error;
  };
  const std::string here = dir.path().string();
  const Case cases[] = {
      {(dir / "missing.exe").string(), here, ENOENT},
      {(dir / "plain.exe").string(), here, EACCES},  // no execute permission
      {(dir / "text.exe").string(), here, ENOEXEC},  // neither #! nor a binary: no shell guesses
      {(dir / "orphan.exe").string(), here, ENOENT},
      {"/bin/sh", (dir / "gone").string(), ENOENT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runChild(c.file, {c.file}, c.dir).startError, c.error) << c.file << " in " << c.dir;
  }
}

}  // namespace
}  // namespace vqx
