#include "platform/printer/pipe_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/shell/clean_spawn.h"

namespace vqx {
namespace {

// How often a waiting printer hands the program its watch.
constexpr int WATCH_SLICE_MS = 100;
// What a run is given of the record at a time.
constexpr std::size_t CATCH_UP_BYTES = 64 * 1024;

int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Whether the process descriptor says the run ended, within timeoutMs.
bool endsWithin(int pidFd, int timeoutMs) {
  pollfd fd{pidFd, POLLIN, 0};
  const int64_t deadline = nowMs() + timeoutMs;
  for (;;) {
    const int64_t left = deadline - nowMs();
    const int ready = poll(&fd, 1, static_cast<int>(std::max<int64_t>(left, 0)));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

}  // namespace

std::size_t PipeSink::write(std::string_view bytes) {
  if (pid_ < 0 && !start()) {
    endRun();
    return 0;
  }
  // Kept first and given to the run from the record, so that whatever this run takes a later
  // run can be given too; what it did not take stays the device's to offer again.
  const uint64_t before = record_.size();
  if (!record_.append(bytes)) return 0;
  const Sent sent = catchUp();
  const uint64_t given = std::max(recordGiven_, before);
  record_.truncate(given);
  if (sent == Sent::Failed) endRun();
  return static_cast<std::size_t>(given - before);
}

bool PipeSink::finish() {
  if (pid_ < 0) {
    if (record_.size() == 0) return true;
    // The last run failed: this is the retry.
    if (!start()) {
      endRun();
      return false;
    }
  }
  switch (catchUp()) {
    case Sent::Failed:
      endRun();
      return false;
    case Sent::Stalled:
      return false;
    case Sent::All:
      break;
  }
  inputFd_.close();
  if (waitForRun(false) == Wait::Stalled) return false;
  if (!endRun()) return false;
  record_.clear();
  return true;
}

void PipeSink::abandon() {
  endRun();
  record_.clear();
  recordGiven_ = 0;
}

// We keep the reading end of the command's input open for ourselves. Writing then never
// meets EPIPE and its SIGPIPE, whatever the command does; instead the process descriptor
// tells when the command has ended, and the bytes still in the pipe after it ended are the
// input it left unread.
bool PipeSink::start() {
  recordGiven_ = 0;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  drainFd_ = FileDescriptor(fds[0]);
  inputFd_ = FileDescriptor(fds[1]);
  // The user's own command, through /bin/sh as on their command line; its output and errors
  // must not reach the program's screen.
  char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"),
                  const_cast<char*>(command_.c_str()), nullptr};
  if (spawnClean(pid_, "/bin/sh", argv, workDir_, {drainFd_.get(), true, true}) != 0) {
    pid_ = -1;
    return false;
  }
  // Through syscall(): some C libraries declare pidfd_open without C linkage for C++.
  pidFd_ = FileDescriptor(static_cast<int>(syscall(SYS_pidfd_open, pid_, 0)));
  fcntl(inputFd_.get(), F_SETFL, fcntl(inputFd_.get(), F_GETFL) | O_NONBLOCK);
  return pidFd_.isOpen();
}

PipeSink::Sent PipeSink::catchUp() {
  while (recordGiven_ < record_.size()) {
    const std::string part = record_.read(recordGiven_, CATCH_UP_BYTES);
    if (part.empty()) return Sent::Failed;
    std::size_t taken = 0;
    const Sent sent = send(part, taken);
    recordGiven_ += taken;
    if (sent != Sent::All) return sent;
  }
  return Sent::All;
}

PipeSink::Sent PipeSink::send(std::string_view bytes, std::size_t& taken) {
  taken = 0;
  while (taken < bytes.size()) {
    const ssize_t n = ::write(inputFd_.get(), bytes.data() + taken, bytes.size() - taken);
    if (n > 0) {
      taken += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return Sent::Failed;
    switch (waitForRun(true)) {
      case Wait::Ready:
        break;
      case Wait::Ended:
        return Sent::Failed;  // the command ended before its input did
      case Wait::Stalled:
        return Sent::Stalled;
    }
  }
  return Sent::All;
}

PipeSink::Wait PipeSink::waitForRun(bool forInput) {
  const int64_t deadline = nowMs() + timeouts_.stallMs;
  for (;;) {
    pollfd fds[] = {{pidFd_.get(), POLLIN, 0}, {inputFd_.get(), POLLOUT, 0}};
    const int64_t left = deadline - nowMs();
    if (left <= 0) return Wait::Stalled;
    const int sliceMs = static_cast<int>(watch_ ? std::min<int64_t>(left, WATCH_SLICE_MS) : left);
    const int ready = poll(fds, forInput ? 2 : 1, sliceMs);
    if (ready < 0 && errno != EINTR) return Wait::Ended;
    if (fds[0].revents != 0) return Wait::Ended;
    if (forInput && fds[1].revents != 0) return Wait::Ready;
    if (watch_ && !watch_->keepWaiting()) return Wait::Stalled;
  }
}

bool PipeSink::endRun() {
  if (pid_ < 0) {
    inputFd_.close();
    drainFd_.close();
    return true;
  }
  inputFd_.close();
  if (!pidFd_.isOpen() || !endsWithin(pidFd_.get(), 0)) {
    // The whole group: a shell's children would otherwise outlive it, still holding the job.
    kill(-pid_, SIGTERM);
    if (pidFd_.isOpen()) endsWithin(pidFd_.get(), timeouts_.graceMs);
    // Also what outlived its shell; the group's id is not free before the shell is reaped.
    kill(-pid_, SIGKILL);
  }
  int status = 0;
  const bool waited = waitChild(pid_, status);
  int unread = 0;
  const bool drained = ioctl(drainFd_.get(), FIONREAD, &unread) == 0 && unread == 0;
  const bool ok = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0 && drained;
  pid_ = -1;
  pidFd_.close();
  drainFd_.close();
  return ok;
}

}  // namespace vqx
