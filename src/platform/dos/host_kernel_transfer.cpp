// Transfers between two handles, the way a copy moves a file's bytes: inside the host kernel
// (copy_file_range, which also shares extents on file systems that can), with every hole of
// the source kept a hole where the target grows, and through a plain loop of large reads and
// writes where the kernel will not copy between the two files itself (another file system
// on older kernels, a file system without the service).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/dos/host_error.h"
#include "platform/dos/host_kernel.h"

namespace vqx {

namespace {

constexpr std::size_t PLAIN_BUFFER_BYTES = 128 * 1024;

bool kernelRefuses(int err) {
  return err == EXDEV || err == EINVAL || err == ENOSYS || err == EOPNOTSUPP;
}

// The two files of a transfer and where it stands in each.
struct TransferEnds {
  int in = -1;
  uint64_t inAt = 0;
  uint64_t inSize = 0;  // the source's size as the transfer began: it reads no further
  int out = -1;
  uint64_t outAt = 0;
  uint64_t outSize = 0;  // the target's size, growing with it
};

struct Moved {
  uint64_t bytes = 0;
  bool full = false;  // the target took no more: a full drive, a quota, a file-size limit
  int error = 0;      // the errno of any other failure
  void failed(int err) {
    if (err == ENOSPC || err == EDQUOT || err == EFBIG)
      full = true;
    else
      error = err;
  }
};

// The run of data, or of a hole, that starts at position (length 0 at the end). Where the
// file system cannot tell its holes, everything is data.
struct Run {
  bool hole = false;
  uint64_t length = 0;
};

Run runAt(int fd, uint64_t position, uint64_t size) {
  if (position >= size) return {};
  const off_t at = static_cast<off_t>(position);
  off_t data = lseek(fd, at, SEEK_DATA);
  if (data < 0) data = errno == ENXIO ? static_cast<off_t>(size) : at;
  if (data > at) return {true, std::min<uint64_t>(static_cast<uint64_t>(data), size) - position};
  off_t hole = lseek(fd, at, SEEK_HOLE);
  if (hole <= at) hole = static_cast<off_t>(size);
  return {false, std::min<uint64_t>(static_cast<uint64_t>(hole), size) - position};
}

// One buffer of the plain loop: the count written, or -1 with errno when nothing was.
ssize_t plainStep(const TransferEnds& e, uint64_t done, uint64_t length,
                  std::vector<uint8_t>& buffer) {
  if (buffer.empty()) buffer.resize(PLAIN_BUFFER_BYTES);
  const ssize_t got = pread(e.in, buffer.data(), std::min<uint64_t>(length, buffer.size()),
                            static_cast<off_t>(e.inAt + done));
  if (got <= 0) return got;
  ssize_t put = 0;
  while (put < got) {
    const ssize_t step = pwrite(e.out, buffer.data() + put, static_cast<std::size_t>(got - put),
                                static_cast<off_t>(e.outAt + done + put));
    if (step < 0 && errno == EINTR) continue;
    if (step < 0) return put > 0 ? put : -1;
    put += step;
  }
  return put;
}

// Copies length bytes of data; fewer when the target takes no more, on a failure, or where the
// source was cut short meanwhile. Once the kernel refuses, the plain loop goes on.
uint64_t copyRun(const TransferEnds& e, uint64_t length, bool& plain, std::vector<uint8_t>& buffer,
                 Moved& moved) {
  uint64_t done = 0;
  while (done < length) {
    ssize_t step = 0;
    if (plain) {
      step = plainStep(e, done, length - done, buffer);
    } else {
      loff_t inAt = static_cast<loff_t>(e.inAt + done);
      loff_t outAt = static_cast<loff_t>(e.outAt + done);
      step = copy_file_range(e.in, &inAt, e.out, &outAt, length - done, 0);
      if (step < 0 && kernelRefuses(errno)) {
        plain = true;
        continue;
      }
    }
    if (step < 0 && errno == EINTR) continue;
    if (step < 0) moved.failed(errno);
    if (step <= 0) break;
    done += static_cast<uint64_t>(step);
  }
  return done;
}

// Up to count bytes, run by run: a hole past the target's end only grows the target, so no
// block is written for it; a hole inside the target has its zeros written over what is there.
Moved moveBytes(TransferEnds& e, uint64_t count, std::vector<uint8_t>& buffer) {
  Moved moved;
  bool plain = false;
  while (moved.bytes < count) {
    const Run run = runAt(e.in, e.inAt, e.inSize);
    if (run.length == 0) break;
    const uint64_t length = std::min(run.length, count - moved.bytes);
    uint64_t done = length;
    if (!run.hole || e.outAt < e.outSize) {
      done = copyRun(e, length, plain, buffer, moved);
    } else if (ftruncate(e.out, static_cast<off_t>(e.outAt + length)) != 0) {
      moved.failed(errno);
      done = 0;
    }
    e.inAt += done;
    e.outAt += done;
    e.outSize = std::max(e.outSize, e.outAt);
    moved.bytes += done;
    if (done < length) break;
  }
  return moved;
}

// Where each file's position stands and how long it is.
DosStatus endsOf(const OpenFile& source, const OpenFile& target, TransferEnds& e) {
  struct stat in {};
  struct stat out {};
  const off_t inAt = lseek(source.fd.get(), 0, SEEK_CUR);
  const off_t outAt = lseek(target.fd.get(), 0, SEEK_CUR);
  if (inAt < 0 || outAt < 0 || fstat(source.fd.get(), &in) != 0 ||
      fstat(target.fd.get(), &out) != 0)
    return hostErrorStatus(errno);
  e = {source.fd.get(), static_cast<uint64_t>(inAt),  static_cast<uint64_t>(in.st_size),
       target.fd.get(), static_cast<uint64_t>(outAt), static_cast<uint64_t>(out.st_size)};
  return DosStatus::success();
}

// A source without holes onto a drive without a size needs neither positions nor sizes: the
// kernel moves both files on itself. A step that comes back short where the source had its
// end when opened (toOpenEnd bytes on; UINT64_MAX where that is not known) is the end: no
// further step is made to find that out. Nothing when the kernel refuses at the first byte.
std::optional<Moved> moveWhole(int in, int out, uint64_t count, uint64_t toOpenEnd) {
  Moved moved;
  while (moved.bytes < count) {
    const uint64_t wanted = count - moved.bytes;
    const ssize_t step = copy_file_range(in, nullptr, out, nullptr, wanted, 0);
    if (step < 0 && errno == EINTR) continue;
    if (step < 0 && moved.bytes == 0 && kernelRefuses(errno)) return std::nullopt;
    if (step < 0) moved.failed(errno);
    if (step <= 0) break;
    moved.bytes += static_cast<uint64_t>(step);
    if (static_cast<uint64_t>(step) < wanted && moved.bytes >= toOpenEnd) break;
  }
  return moved;
}

DosResult<TransferCount> countOf(const Moved& moved, bool held) {
  if (moved.error != 0) return {{moved.bytes, false}, hostErrorStatus(moved.error)};
  return {{moved.bytes, moved.full || held}, DosStatus::success()};
}

}  // namespace

DosResult<TransferCount> HostDosKernel::transfer(uint16_t from, uint16_t to, uint64_t count) {
  DosStatus status;
  OpenFile* source = handleFor(from, status);
  OpenFile* target = source != nullptr ? handleFor(to, status) : nullptr;
  if (target == nullptr) return {{}, status};
  if (source->mode == OpenMode::Write || target->mode == OpenMode::Read)
    return {{}, DosStatus::fail(doserr::ACCESS_DENIED)};
  const bool sized = drives_.find(target->drive)->capacityBytes != 0;
  if (source->solid && !sized) {
    markArchived(*target);
    const std::optional<uint64_t> at = source->readPosition;
    const uint64_t toOpenEnd =
        at ? source->sizeAtOpen - std::min(*at, source->sizeAtOpen) : UINT64_MAX;
    if (const std::optional<Moved> moved =
            moveWhole(source->fd.get(), target->fd.get(), count, toOpenEnd)) {
      if (at) source->readPosition = *at + moved->bytes;
      return countOf(*moved, false);
    }
  }
  TransferEnds ends;
  status = endsOf(*source, *target, ends);
  if (!status.ok()) return {{}, status};
  const uint64_t oldSize = ends.outSize;
  // A drive of a given size stops the transfer at the very byte its writes would stop.
  uint64_t limit = count;
  if (const std::optional<uint64_t> room = roomAt(target->drive, ends.outSize, ends.outAt))
    limit = std::min(limit, *room);
  markArchived(*target);
  const Moved moved = moveBytes(ends, limit, transferBuffer_);
  lseek(source->fd.get(), static_cast<off_t>(ends.inAt), SEEK_SET);
  lseek(target->fd.get(), static_cast<off_t>(ends.outAt), SEEK_SET);
  if (source->mode == OpenMode::Read) source->readPosition = ends.inAt;
  noteUsage(target->drive, oldSize, ends.outSize);
  // Held at the limit while the source goes on: the target is full.
  return countOf(moved, limit < count && moved.bytes == limit && ends.inAt < ends.inSize);
}

}  // namespace vqx
