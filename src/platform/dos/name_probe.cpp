#include "platform/dos/name_probe.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/dos/dos_name.h"

namespace vqx {

namespace {

// What the table would make of one host name.
enum class Kind { NotListed, File, Directory, Unknown };

Kind kindOf(const std::string& path) {
  struct stat st {};
  // A broken link or a missing name is not listed; any other failure is the table's to judge.
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT ? Kind::NotListed : Kind::Unknown;
  if (S_ISREG(st.st_mode)) return Kind::File;
  return S_ISDIR(st.st_mode) ? Kind::Directory : Kind::NotListed;
}

Kind kindOf(const std::string& hostDir, const dirent& entry) {
  switch (entry.d_type) {
    case DT_REG:
      return Kind::File;
    case DT_DIR:
      return Kind::Directory;
    case DT_LNK:
    case DT_UNKNOWN:
      return kindOf(joinHostPath(hostDir, entry.d_name));
    default:
      return Kind::NotListed;
  }
}

NameProbe outcomeOf(Kind kind, const std::string& hostName, const std::string& dosName) {
  switch (kind) {
    case Kind::File:
      return {NameProbe::Outcome::Found, {hostName, dosName, false}};
    case Kind::NotListed:
      return {NameProbe::Outcome::Absent, {}};
    case Kind::Directory:
    case Kind::Unknown:
      break;
  }
  return {};
}

// Of the spellings listed, the first in sorted order holds the DOS name, as in the table.
NameProbe scanNames(const std::string& hostDir, const std::string& dosName) {
  DIR* dir = opendir(hostDir.c_str());
  if (dir == nullptr) return {};
  std::string first;
  Kind firstKind = Kind::NotListed;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() != dosName.size() || asciiUpper(name) != dosName) continue;
    if (!first.empty() && name >= first) continue;
    const Kind kind = kindOf(hostDir, *entry);
    if (kind == Kind::NotListed) continue;
    first = name;
    firstKind = kind;
  }
  closedir(dir);
  return outcomeOf(firstKind, first, dosName);
}

}  // namespace

NameProbe probeName(const std::string& hostDir, const std::string& dosName) {
  if (!isValidDosName(dosName) || dosName.find('~') != std::string::npos) return {};
  Kind kind = kindOf(joinHostPath(hostDir, dosName));
  if (kind != Kind::NotListed) return outcomeOf(kind, dosName, dosName);
  const std::string lower = asciiLower(dosName);
  if (lower != dosName) {
    kind = kindOf(joinHostPath(hostDir, lower));
    if (kind != Kind::NotListed) return outcomeOf(kind, lower, dosName);
  }
  return scanNames(hostDir, dosName);
}

std::optional<TableEntry> lookupProbingFirst(DirectoryCache& cache, const std::string& hostDir,
                                             const std::string& dosName, bool current) {
  if (!cache.hasTable(hostDir)) {
    NameProbe probe = probeName(hostDir, dosName);
    if (probe.outcome == NameProbe::Outcome::Found) return std::move(probe.entry);
    if (probe.outcome == NameProbe::Outcome::Absent) return std::nullopt;
  }
  return current ? cache.lookupCurrent(hostDir, dosName) : cache.lookup(hostDir, dosName);
}

}  // namespace vqx
