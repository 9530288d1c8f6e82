#pragma once
// DOS paths to host paths: drive letter, the drive's current directory, "." and ".." (never
// above the root), names matched through the directory tables ignoring case and trailing
// blanks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/directory_cache.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/name_probe.h"

namespace vqx {

struct DosLocation {
  Drive* drive = nullptr;
  std::vector<PathPart> dirParts;   // the directory that holds the final name
  std::string dirHost;              // its host path
  std::string name;                 // the final name in DOS form; empty: the drive's root
  std::optional<TableEntry> entry;  // the final name's entry when it exists
  std::string createAs;  // the host name to create a missing name under, if not its DOS form

  bool isRoot() const { return name.empty(); }
  bool exists() const { return isRoot() || entry.has_value(); }
  bool isDirectory() const { return isRoot() || (entry && entry->isDirectory); }
  // The host path of the final name; a missing name gets its lower-case DOS form.
  std::string hostPath() const;
  std::string hostName() const;
};

class PathResolver {
 public:
  PathResolver(DriveTable& drives, DirectoryCache& cache) : drives_(drives), cache_(cache) {}

  // The drive a path names (15 when not mapped) and the rest of the path; no host call.
  DosStatus drive(std::string_view path, Drive*& drive, std::string_view& rest) const;
  // A drive and a path from its root: the same place whatever the current directories.
  static bool isWholePath(std::string_view path);
  // Every directory of the path must exist (3); the final name may be missing. A device
  // name is refused (5): DOS keeps one in every directory, so it is taken, but this layer
  // has no device behind it, and a host file of that name must never be made or reached
  // under it (host files called so go by their aliases).
  // `forChange`: the final name comes from its directory's current table, as every change
  // must act on the directory the host has there now.
  DosStatus locate(std::string_view path, DosLocation& out, bool forChange = false);
  // A path ending in a directory ("\", ".", "..") names that directory's entry in its parent.
  // The whole path must be a directory (3); dirParts is then that directory.
  DosStatus directory(std::string_view path, DosLocation& out);
  // The directory part of a search path and its final component, the pattern.
  DosStatus searchDirectory(std::string_view path, DosLocation& out, std::string& pattern);

 private:
  DosStatus walk(Drive& drive, std::string_view rest, bool lastIsName, DosLocation& out,
                 std::string* lastRaw);
  // A directory on the way; a cached name that says otherwise is asked of the host first.
  std::optional<TableEntry> directoryOnTheWay(const std::string& dirHost, const std::string& name);

  DriveTable& drives_;
  DirectoryCache& cache_;
  ScannedNames scanned_;
};

}  // namespace vqx
