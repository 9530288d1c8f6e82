/*
 * Keeps a job's bytes in an unlinked temporary file and reads them back by offset. append opens
 * the file when the first bytes come, and size_ alone tells which bytes count. Emptying the record
 * keeps the descriptor, so a later job writes over the same file from offset 0.
 */
#include "platform/printer/job_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vqx {

namespace {

std::string temporaryDirectory() {
  const char* dir = std::getenv("TMPDIR");
  return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

}  // namespace

bool JobRecord::open() {
  if (fd_.isOpen()) return true;
  const std::string dir = temporaryDirectory();
  fd_ = FileDescriptor(::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (fd_.isOpen()) return true;
  // File systems without unnamed temporary files: a named one, unlinked at once.
  std::string name = dir + "/vqx-print-XXXXXX";
  // mkostemp puts the real name in place of the X's in name, and the unlink needs that name.
  fd_ = FileDescriptor(mkostemp(name.data(), O_CLOEXEC));
  if (!fd_.isOpen()) return false;
  unlink(name.c_str());
  return true;
}

bool JobRecord::append(std::string_view bytes) {
  if (bytes.empty()) return true;
  if (!open()) return false;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = pwrite(fd_.get(), bytes.data() + written, bytes.size() - written,
                             static_cast<off_t>(size_ + written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  // Moves only when all bytes are in: after a failure midway size_ is unchanged, and the next
  // append writes over the partial bytes.
  size_ += written;
  return true;
}

void JobRecord::truncate(uint64_t size) {
  if (size >= size_) return;
  size_ = size;
  if (!fd_.isOpen()) return;
  // A record that cannot be cut keeps stale bytes past size_, which nothing reads.
  const int cut = ftruncate(fd_.get(), static_cast<off_t>(size));
  (void)cut;
}

std::string JobRecord::read(uint64_t offset, std::size_t count) const {
  if (!fd_.isOpen() || offset >= size_) return {};
  // Cannot wrap, as offset < size_ here: with size_ 100 and offset 90, a count of 64 becomes 10.
  if (size_ - offset < count) count = static_cast<std::size_t>(size_ - offset);
  std::string bytes(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n =
        pread(fd_.get(), bytes.data() + got, count - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace vqx
