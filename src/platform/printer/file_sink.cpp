#include "platform/printer/file_sink.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace vqx {

// Two failures of a write also raise a signal whose default ends the program with the
// terminal still raw: SIGPIPE when a FIFO's reader went away, SIGXFSZ when the file reached
// the size limit of the process. While both are blocked the write fails with EPIPE or EFBIG
// instead, and the signal it left pending is taken back, unless one was pending already.
// They are blocked from the file's opening to its closing: once per job, not per write.
class FileSink::WriteSignalsHeld {
 public:
  WriteSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGPIPE);
    sigaddset(&held, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
    sigpending(&pendingBefore_);
  }
  // Only what this blocked is unblocked: the mask may have changed otherwise meanwhile.
  ~WriteSignalsHeld() {
    sigset_t release;
    sigemptyset(&release);
    for (int sig : {SIGPIPE, SIGXFSZ})
      if (sigismember(&previous_, sig) != 1) sigaddset(&release, sig);
    pthread_sigmask(SIG_UNBLOCK, &release, nullptr);
  }
  WriteSignalsHeld(const WriteSignalsHeld&) = delete;
  WriteSignalsHeld& operator=(const WriteSignalsHeld&) = delete;

  void noteFailure(int error) {
    const int raised = error == EPIPE ? SIGPIPE : error == EFBIG ? SIGXFSZ : 0;
    if (raised == 0 || sigismember(&pendingBefore_, raised) == 1) return;
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, raised);
    timespec noWait{};
    while (sigtimedwait(&one, nullptr, &noWait) < 0 && errno == EINTR) {
    }
  }

 private:
  sigset_t previous_;
  sigset_t pendingBefore_;
};

FileSink::FileSink(std::string path) : path_(std::move(path)) {}

FileSink::~FileSink() { abandon(); }

std::size_t FileSink::write(std::string_view bytes) {
  if (!fd_.isOpen()) {
    // Non-blocking only for the open, so a FIFO without a reader is "not ready" rather than
    // a program that waits for one.
    fd_ = FileDescriptor(::open(
        path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!fd_.isOpen()) return 0;
    fcntl(fd_.get(), F_SETFL, fcntl(fd_.get(), F_GETFL) & ~O_NONBLOCK);
    held_ = std::make_unique<WriteSignalsHeld>();
  }
  std::size_t taken = 0;
  while (taken < bytes.size()) {
    ssize_t n = ::write(fd_.get(), bytes.data() + taken, bytes.size() - taken);
    if (n > 0) {
      taken += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      if (n < 0) held_->noteFailure(errno);
      // Opened afresh on the retry: a FIFO's new reader, or the same file at its new end.
      abandon();
      break;
    }
  }
  return taken;
}

bool FileSink::finish() {
  if (!fd_.isOpen()) return true;
  // Linux closes the descriptor even when close fails, so a retried finish has nothing left
  // to do; the failure is reported once, as the sign that the file may be incomplete.
  const int error = fd_.close();
  held_.reset();
  return error == 0 || error == EINTR;
}

void FileSink::abandon() {
  fd_.close();
  held_.reset();
}

}  // namespace vqx
