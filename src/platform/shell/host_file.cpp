/*
 * Reads a file in blocks of up to 64 KB until read reports the end, returning the errno of a
 * failed open or read.
 */
#include "platform/shell/host_file.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>

#include "platform/dos/file_descriptor.h"

namespace vqx {

int readWholeFile(const std::string& path, std::string& content) {
  content.clear();
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.isOpen()) return errno;
  std::array<char, 65536> buffer{};
  int error = 0;
  for (;;) {
    const ssize_t n = read(file.get(), buffer.data(), buffer.size());
    if (n > 0) {
      content.append(buffer.data(), static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      // Bytes read before the failure stay in content, so only a result of 0 means it is whole.
      error = errno;
      break;
    }
  }
  return error;
}

}  // namespace vqx
