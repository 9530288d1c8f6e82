#include "platform/shell/child_process.h"

#include <errno.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

#include "platform/shell/clean_spawn.h"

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

}  // namespace

ChildStatus runChild(const std::string& program, const std::vector<std::string>& argv,
                     const std::string& dir) {
  std::vector<char*> words;
  for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);

  const KeyboardSignalsIgnored ignored;
  pid_t pid = 0;
  const int error = spawnClean(pid, program, words.data(), dir);
  if (error != 0) return {error, 0, 0};
  int status = 0;
  if (!waitChild(pid, status)) return {};
  if (WIFSIGNALED(status)) return {0, 0, WTERMSIG(status)};
  return {0, WEXITSTATUS(status), 0};
}

}  // namespace vqx
