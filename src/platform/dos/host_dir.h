#pragma once
// Reading host directories: their identity and change stamp, and the names the emulated DOS
// may show (regular files and directories, symbolic links followed, never a link back to one
// of the directory's own ancestors).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vqx {

struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct DirStamp {
  FileIdentity identity;
  int64_t modifiedNs = 0;
  int64_t changedNs = 0;
  bool operator==(const DirStamp&) const = default;
};

struct HostName {
  std::string name;
  bool isDirectory = false;
};

// nullopt (errno set) when the path is not a readable directory.
std::optional<DirStamp> dirStamp(const std::string& hostDir);

std::optional<FileIdentity> fileIdentity(const std::string& hostPath);

// false (errno set) when the directory cannot be read.
bool listHostDirectory(const std::string& hostDir, std::vector<HostName>& names);

std::string joinHostPath(const std::string& dir, const std::string& name);

// Where a host path really lies, links followed; a name not there yet lies in its directory.
std::string realHostPath(const std::string& path);

// Whether a real path is root itself or below it.
bool isWithin(const std::string& root, const std::string& path);

}  // namespace vqx
