#pragma once
// Reading host directories: their identity and change stamp, and the names the emulated DOS
// may show (regular files and directories, symbolic links followed, never a link back to one
// of the directory's own ancestors).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_types.h"
#include "platform/dos/file_descriptor.h"

struct stat;

namespace vqx {

using FileIdentity = HostIdentity;

struct DirStamp {
  FileIdentity identity;
  int64_t modifiedNs = 0;
  int64_t changedNs = 0;
  bool operator==(const DirStamp&) const = default;
};

// The names read from a host directory, packed one after another (a length byte, a flags
// byte, the name and a NUL), so a million names cost about what their characters do.
class HostListing {
 public:
  // false when the listing cannot take more (its offsets are 32-bit).
  bool add(std::string_view name, bool isDirectory);
  std::size_t count() const { return count_; }
  // Records are addressed by their offset; the first is at 0, each next one after the last.
  uint32_t end() const { return static_cast<uint32_t>(packed_.size()); }
  uint32_t nextRecord(uint32_t record) const { return record + 3 + length(record); }
  std::string_view name(uint32_t record) const {
    return {packed_.data() + record + 2, length(record)};
  }
  const char* cName(uint32_t record) const { return packed_.data() + record + 2; }
  bool isDirectory(uint32_t record) const { return packed_[record + 1] != 0; }
  void setDirectory(uint32_t record, bool isDirectory) { packed_[record + 1] = isDirectory; }

 private:
  std::size_t length(uint32_t record) const { return static_cast<unsigned char>(packed_[record]); }

  std::string packed_;
  std::size_t count_ = 0;
};

// nullopt (errno set) when the path is not a readable directory.
std::optional<DirStamp> dirStamp(const std::string& hostDir);

std::optional<FileIdentity> fileIdentity(const std::string& hostPath);

// The identity and the stamp of a host file from its status.
FileIdentity identityOf(const struct stat& st);
FileStamp stampOf(const struct stat& st);

// What a host path is, links followed, as a listing would show it. Missing: nothing is
// there (or a link leads nowhere); Other: something no listing shows, or that cannot be
// looked at.
enum class HostKind { Missing, File, Directory, Other };
HostKind hostKind(const std::string& hostPath);

// false (errno set) when the directory cannot be read. kept, when given, receives a
// descriptor of the directory that was read (none where the host gives no second one).
bool listHostDirectory(const std::string& hostDir, HostListing& names,
                       FileDescriptor* kept = nullptr);

std::string joinHostPath(const std::string& dir, const std::string& name);

// Where a host path really lies, links followed; a name not there yet lies in its directory.
std::string realHostPath(const std::string& path);

// Whether a real path is root itself or below it.
bool isWithin(const std::string& root, const std::string& path);

}  // namespace vqx
