#include "platform/shell/child_process.h"

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

namespace vqx {
namespace {

// The keyboard signals go to the whole foreground process group. While a child runs they are
// its own business, as with a shell's foreground job: the batch goes on after it.
class KeyboardSignalsIgnored {
 public:
  KeyboardSignalsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (std::size_t i = 0; i < SIGNALS.size(); ++i) sigaction(SIGNALS[i], &ignore, &saved_[i]);
  }
  ~KeyboardSignalsIgnored() {
    for (std::size_t i = 0; i < SIGNALS.size(); ++i) sigaction(SIGNALS[i], &saved_[i], nullptr);
  }
  KeyboardSignalsIgnored(const KeyboardSignalsIgnored&) = delete;
  KeyboardSignalsIgnored& operator=(const KeyboardSignalsIgnored&) = delete;

 private:
  static constexpr std::array<int, 2> SIGNALS = {SIGINT, SIGQUIT};
  std::array<struct sigaction, SIGNALS.size()> saved_{};
};

class SpawnSetup {
 public:
  explicit SpawnSetup(const std::string& dir) {
    posix_spawnattr_init(&attr_);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr_, &none);
    posix_spawnattr_setsigdefault(&attr_, &all);
    posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_addchdir_np(&actions_, dir.c_str());
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attr_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawnattr_t* attr() const { return &attr_; }
  const posix_spawn_file_actions_t* actions() const { return &actions_; }

 private:
  posix_spawnattr_t attr_;
  posix_spawn_file_actions_t actions_;
};

}  // namespace

ChildStatus runChild(const std::string& program, const std::vector<std::string>& argv,
                     const std::string& dir) {
  std::vector<char*> words;
  for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);

  const SpawnSetup setup(dir);
  const KeyboardSignalsIgnored ignored;
  pid_t pid = 0;
  const int error =
      posix_spawn(&pid, program.c_str(), setup.actions(), setup.attr(), words.data(), environ);
  if (error != 0) return {error, 0, 0};
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // Only an inherited SIGCHLD ignore gets here: the child was reaped and its status is lost.
    if (errno != EINTR) return {};
  }
  if (WIFSIGNALED(status)) return {0, 0, WTERMSIG(status)};
  return {0, WEXITSTATUS(status), 0};
}

}  // namespace vqx
