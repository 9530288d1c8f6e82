/*
 * Turns a DOS path into a drive, the directories walked with their host path, and a final name.
 * The three public lookups split off the drive first, then have walk() follow the directories, and
 * differ in what they make of the last component. Directories on the way come from the cache's
 * tables, while locate() may find its final name by probing the host. The scan results in scanned_
 * outlive a call, so one scan can serve several names.
 */
#include "platform/dos/path_resolver.h"

#include "platform/dos/dos_name.h"
#include "platform/dos/name_probe.h"

namespace vqx {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

std::string_view trimTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::vector<std::string_view> components(std::string_view rest) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Running one past the end closes the last part, so there is always at least one, as walk()
  // needs for parts.back(): "A\B\" gives "A", "B" and "", and an empty text gives "".
  for (std::size_t i = 0; i <= rest.size(); ++i) {
    if (i == rest.size() || isSeparator(rest[i])) {
      parts.push_back(trimTrailingBlanks(rest.substr(start, i - start)));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace

std::string DosLocation::hostName() const {
  // An existing entry keeps its host spelling, since a host that tells cases apart would not find
  // "ReadMe" as "readme".
  if (entry) return entry->hostName;
  if (isRoot()) return std::string();
  return createAs.empty() ? asciiLower(name) : createAs;
}

std::string DosLocation::hostPath() const {
  if (isRoot()) return dirHost;
  return joinHostPath(dirHost, hostName());
}

DosStatus PathResolver::drive(std::string_view path, Drive*& drive, std::string_view& rest) const {
  char letter = 0;  // the current drive
  rest = path;
  if (path.size() >= 2 && path[1] == ':') {
    // A NUL before the colon is no letter, not the 0 that stands for the current drive.
    letter = path[0] == '\0' ? '?' : path[0];
    // "C:FOO" leaves "FOO", relative to that drive's current directory; "C:\FOO" leaves "\FOO",
    // from its root.
    rest = path.substr(2);
  }
  drive = drives_.find(letter);
  return drive == nullptr ? DosStatus::fail(doserr::INVALID_DRIVE) : DosStatus::success();
}

bool PathResolver::isWholePath(std::string_view path) {
  return path.size() > 2 && path[1] == ':' && isSeparator(path[2]);
}

DosStatus PathResolver::walk(Drive& drive, std::string_view rest, bool lastIsName, DosLocation& out,
                             std::string* lastRaw) {
  out = DosLocation();
  out.drive = &drive;
  const bool absolute = !rest.empty() && isSeparator(rest.front());
  if (absolute) rest.remove_prefix(1);
  if (!absolute) out.dirParts = drive.currentDir;
  out.dirHost = hostPathOf(drive, out.dirParts);

  std::vector<std::string_view> parts = components(rest);
  std::string_view last;
  if (lastIsName) {
    last = parts.back();
    parts.pop_back();
  }
  for (std::string_view part : parts) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!out.dirParts.empty()) out.dirParts.pop_back();
      // Rebuilt from the remaining parts; at the root none was removed and the path stays as it
      // was.
      out.dirHost = hostPathOf(drive, out.dirParts);
      continue;
    }
    const std::string name = normalizeDosName(part);
    const std::optional<TableEntry> entry =
        name.empty() ? std::nullopt : directoryOnTheWay(out.dirHost, name);
    if (!entry) return DosStatus::fail(doserr::PATH_NOT_FOUND);
    out.dirParts.push_back({entry->hostName, entry->dosName});
    out.dirHost = joinHostPath(out.dirHost, entry->hostName);
  }
  // Passed on before normalizing, because locate() has yet to recognize "." and "..".
  if (lastRaw != nullptr) *lastRaw = std::string(last);
  return DosStatus::success();
}

std::optional<TableEntry> PathResolver::directoryOnTheWay(const std::string& dirHost,
                                                          const std::string& name) {
  std::optional<TableEntry> entry = cache_.lookup(dirHost, name);
  // A miss was already checked against the directory's status. A file in the way may be
  // gone, or a directory by now.
  if (entry && !entry->isDirectory &&
      hostKind(joinHostPath(dirHost, entry->hostName)) != HostKind::File) {
    // The table must be distrusted before the second lookup, or the same stale entry could come
    // back.
    cache_.distrust(dirHost);
    entry = cache_.lookup(dirHost, name);
  }
  return entry && entry->isDirectory ? entry : std::nullopt;
}

DosStatus PathResolver::locate(std::string_view path, DosLocation& out, bool forChange) {
  Drive* found = nullptr;
  std::string_view rest;
  DosStatus status = drive(path, found, rest);
  if (!status.ok()) return status;
  std::string last;
  status = walk(*found, rest, true, out, &last);
  if (!status.ok()) return status;
  // The directory itself is meant, so its last part becomes the final name: "C:\A\B\.." walks to
  // A, B, drops B and names A in the root. With no part left, the name stays empty, which means
  // the root.
  if (last.empty() || last == "." || last == "..") {
    if (last == ".." && !out.dirParts.empty()) out.dirParts.pop_back();
    if (!out.dirParts.empty()) {
      PathPart self = std::move(out.dirParts.back());
      out.dirParts.pop_back();
      out.name = self.dosName;
      out.entry = TableEntry{self.hostName, self.dosName, true};
    }
    // Until here dirHost is still the path walked to, not that of the parent.
    out.dirHost = hostPathOf(*found, out.dirParts);
    return DosStatus::success();
  }
  out.name = normalizeDosName(last);
  if (out.name.empty()) return DosStatus::fail(doserr::FILE_NOT_FOUND);
  if (isDeviceName(out.name)) return DosStatus::fail(doserr::ACCESS_DENIED);
  // A missing name is still a success, with an empty entry.
  out.entry = lookupProbingFirst(cache_, out.dirHost, out.name, forChange, &scanned_);
  return DosStatus::success();
}

DosStatus PathResolver::directory(std::string_view path, DosLocation& out) {
  Drive* found = nullptr;
  std::string_view rest;
  const DosStatus status = drive(path, found, rest);
  if (!status.ok()) return status;
  // The name stays empty even below the root, so hostPath() gives the directory itself.
  return walk(*found, rest, false, out, nullptr);
}

DosStatus PathResolver::searchDirectory(std::string_view path, DosLocation& out,
                                        std::string& pattern) {
  Drive* found = nullptr;
  std::string_view rest;
  const DosStatus status = drive(path, found, rest);
  if (!status.ok()) return status;
  return walk(*found, rest, true, out, &pattern);
}

}  // namespace vqx
