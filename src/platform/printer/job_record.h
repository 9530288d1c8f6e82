#pragma once
// What a print job has printed so far, kept for a retry that must give a new run of the
// print command the job from its first byte. It lies in a temporary file of its own in
// TMPDIR, unlinked as soon as it is made, so a job of any size costs the program a few
// pages of memory and leaves nothing behind, however the program ends.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/file_descriptor.h"

namespace vqx {

class JobRecord {
 public:
  JobRecord() = default;
  JobRecord(const JobRecord&) = delete;
  JobRecord& operator=(const JobRecord&) = delete;

  uint64_t size() const { return size_; }
  // false when the record cannot grow (no temporary file, a full disk): nothing was kept.
  bool append(std::string_view bytes);
  // Keeps the first `size` bytes only.
  void truncate(uint64_t size);
  // Up to `count` bytes from offset; empty when the record cannot be read there.
  std::string read(uint64_t offset, std::size_t count) const;
  void clear() { truncate(0); }

 private:
  bool open();

  FileDescriptor fd_;
  uint64_t size_ = 0;
};

}  // namespace vqx
