/*
 * Takes the descriptor out of fd_ and leaves -1 in one step, on release and close alike, so a
 * second close finds nothing to do and returns 0.
 */
#include "platform/dos/file_descriptor.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace vqx {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.release();
  }
  return *this;
}

int FileDescriptor::release() { return std::exchange(fd_, -1); }

int FileDescriptor::close() {
  if (fd_ < 0) return 0;
  const int result = ::close(std::exchange(fd_, -1));
  return result == 0 ? 0 : errno;
}

}  // namespace vqx
