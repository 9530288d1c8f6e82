#include "platform/dos/name_probe.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

constexpr std::size_t DOS_NAME_MAX = 12;

// FNV-1a of the upper-case form, without making it.
uint64_t upperHash(std::string_view name) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    hash *= 1099511628211ull;
  }
  return hash;
}

bool scannedAsMissing(const ScannedNames& scanned, const std::string& hostDir,
                      const std::string& dosName) {
  if (scanned.hostDir != hostDir || !scanned.stamp || dirStamp(hostDir) != scanned.stamp)
    return false;
  return !std::binary_search(scanned.upperHashes.begin(), scanned.upperHashes.end(),
                             upperHash(dosName));
}

// Of the spellings listed, the first in sorted order holds the DOS name, as in the table.
NameProbe scanNames(const std::string& hostDir, const std::string& dosName, ScannedNames* scanned) {
  if (scanned != nullptr) *scanned = {hostDir, dirStamp(hostDir), {}};
  DIR* dir = opendir(hostDir.c_str());
  if (dir == nullptr) {
    if (scanned != nullptr) scanned->stamp.reset();
    return {};
  }
  std::string first;
  Kind firstKind = Kind::NotListed;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    // No DOS name starts with a dot, so neither "." nor a dot file can answer for one.
    if (scanned != nullptr && name.size() <= DOS_NAME_MAX && name[0] != '.')
      scanned->upperHashes.push_back(upperHash(name));
    if (name.size() != dosName.size() || asciiUpper(name) != dosName) continue;
    if (!first.empty() && name >= first) continue;
    const Kind kind = kindOf(hostDir, *entry);
    if (kind == Kind::NotListed) continue;
    first = name;
    firstKind = kind;
  }
  closedir(dir);
  if (scanned != nullptr) std::sort(scanned->upperHashes.begin(), scanned->upperHashes.end());
  return outcomeOf(firstKind, first, dosName);
}

// Reading a directory costs about its size in bytes; a probe of one spelling about as much
// as reading this many bytes of it.
constexpr uint64_t BYTES_PER_PROBE = 32;

// Every spelling of the name's letters in either case, probed one by one, is cheaper than a
// scan in a large directory: at most 2,048 of them for a DOS name, where a scan reads every
// entry. Only where the directory may be listed, since a scan that fails leaves the answer
// to the table.
bool spellingsCheaperThanScan(const std::string& hostDir, std::size_t letters) {
  struct stat st {};
  if (stat(hostDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (faccessat(AT_FDCWD, hostDir.c_str(), R_OK | X_OK, AT_EACCESS) != 0) return false;
  return (uint64_t{1} << letters) * BYTES_PER_PROBE <= static_cast<uint64_t>(st.st_size);
}

// The spellings other than all upper and all lower case (already probed); the first listed
// in sorted order holds the name, as in a scan.
NameProbe probeSpellings(const std::string& hostDir, const std::string& dosName,
                         const std::vector<std::size_t>& letters) {
  std::string first;
  Kind firstKind = Kind::NotListed;
  const uint32_t all = (uint32_t{1} << letters.size()) - 1;
  for (uint32_t lowered = 1; lowered < all; ++lowered) {
    std::string spelling = dosName;
    for (std::size_t i = 0; i < letters.size(); ++i)
      if (lowered & (uint32_t{1} << i))
        spelling[letters[i]] = static_cast<char>(spelling[letters[i]] - 'A' + 'a');
    if (!first.empty() && spelling >= first) continue;
    const Kind kind = kindOf(joinHostPath(hostDir, spelling));
    if (kind == Kind::NotListed) continue;
    first = std::move(spelling);
    firstKind = kind;
  }
  return outcomeOf(firstKind, first, dosName);
}

std::vector<std::size_t> letterPositions(const std::string& name) {
  std::vector<std::size_t> letters;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (name[i] >= 'A' && name[i] <= 'Z') letters.push_back(i);
  return letters;
}

}  // namespace

NameProbe probeName(const std::string& hostDir, const std::string& dosName, ScannedNames* scanned) {
  if (!isValidDosName(dosName) || dosName.find('~') != std::string::npos) return {};
  Kind kind = kindOf(joinHostPath(hostDir, dosName));
  if (kind != Kind::NotListed) return outcomeOf(kind, dosName, dosName);
  const std::string lower = asciiLower(dosName);
  if (lower != dosName) {
    kind = kindOf(joinHostPath(hostDir, lower));
    if (kind != Kind::NotListed) return outcomeOf(kind, lower, dosName);
  }
  if (scanned != nullptr && scannedAsMissing(*scanned, hostDir, dosName))
    return {NameProbe::Outcome::Absent, {}};
  const std::vector<std::size_t> letters = letterPositions(dosName);
  if (spellingsCheaperThanScan(hostDir, letters.size()))
    return probeSpellings(hostDir, dosName, letters);
  return scanNames(hostDir, dosName, scanned);
}

std::optional<TableEntry> lookupProbingFirst(DirectoryCache& cache, const std::string& hostDir,
                                             const std::string& dosName, bool current,
                                             ScannedNames* scanned) {
  if (!cache.hasTable(hostDir)) {
    NameProbe probe = probeName(hostDir, dosName, scanned);
    if (probe.outcome == NameProbe::Outcome::Found) return std::move(probe.entry);
    if (probe.outcome == NameProbe::Outcome::Absent) return std::nullopt;
  }
  return current ? cache.lookupCurrent(hostDir, dosName) : cache.lookup(hostDir, dosName);
}

}  // namespace vqx
