#include "platform/printer/pipe_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/shell/clean_spawn.h"

namespace vqx {
std::size_t PipeSink::write(std::string_view bytes) {
  if (pid_ < 0 && (!start() || !send(job_))) {
    stop();
    return 0;
  }
  if (!send(bytes)) {
    stop();
    return 0;
  }
  job_.append(bytes);
  return bytes.size();
}

bool PipeSink::finish() {
  if (pid_ < 0) {
    if (job_.empty()) return true;
    // The last run failed at its end: this is the retry.
    if (!start() || !send(job_)) {
      stop();
      return false;
    }
  }
  if (!stop()) return false;
  job_.clear();
  return true;
}

void PipeSink::abandon() {
  stop();
  job_.clear();
}

// We keep the reading end of the command's input open for ourselves. Writing then never
// meets EPIPE and its SIGPIPE, whatever the command does; instead the process descriptor
// tells when the command has ended, and the bytes still in the pipe after it ended are the
// input it left unread.
bool PipeSink::start() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  drainFd_ = FileDescriptor(fds[0]);
  inputFd_ = FileDescriptor(fds[1]);
  // The user's own command, through /bin/sh as on their command line; its output and errors
  // must not reach the program's screen.
  char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"),
                  const_cast<char*>(command_.c_str()), nullptr};
  if (spawnClean(pid_, "/bin/sh", argv, workDir_, {drainFd_.get(), true}) != 0) {
    pid_ = -1;
    drainFd_.close();
    inputFd_.close();
    return false;
  }
  // Through syscall(): some C libraries declare pidfd_open without C linkage for C++.
  pidFd_ = FileDescriptor(static_cast<int>(syscall(SYS_pidfd_open, pid_, 0)));
  fcntl(inputFd_.get(), F_SETFL, fcntl(inputFd_.get(), F_GETFL) | O_NONBLOCK);
  return pidFd_.isOpen();
}

bool PipeSink::send(std::string_view bytes) {
  while (!bytes.empty()) {
    pollfd fds[] = {{inputFd_.get(), POLLOUT, 0}, {pidFd_.get(), POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (fds[1].revents != 0) return false;  // the command ended before its input did
    ssize_t n = ::write(inputFd_.get(), bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      return false;
    }
  }
  return true;
}

bool PipeSink::stop() {
  if (pid_ < 0) return true;
  inputFd_.close();
  int status = 0;
  const bool waited = waitChild(pid_, status);
  int unread = 0;
  bool drained = ioctl(drainFd_.get(), FIONREAD, &unread) == 0 && unread == 0;
  bool ok = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0 && drained;
  pid_ = -1;
  pidFd_.close();
  drainFd_.close();
  return ok;
}

}  // namespace vqx
