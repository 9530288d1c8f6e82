#include "platform/dos/directory_cache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace vqx {

namespace {

// The name with the case of every ASCII letter turned; the name itself when it has none.
std::string otherCase(std::string_view name) {
  std::string turned(name);
  for (char& c : turned) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return turned;
}

// Every file system that folds case folds ASCII letters: whether the other case of a listed
// name reaches the same file tells which kind the directory is on.
std::optional<bool> probeFolding(const std::string& hostDir, const DirectoryTable& table) {
  constexpr std::size_t NAMES_TRIED = 8;
  for (std::size_t i = 0; i < table.size() && i < NAMES_TRIED; ++i) {
    const std::string name(table.hostNameAt(i));
    const std::string turned = otherCase(name);
    if (turned == name) continue;
    // Both cases listed side by side: the host keeps them apart.
    if (table.findHost(turned)) return false;
    const std::optional<FileIdentity> listed = fileIdentity(joinHostPath(hostDir, name));
    if (!listed) continue;
    const std::optional<FileIdentity> other = fileIdentity(joinHostPath(hostDir, turned));
    if (other) return *other == *listed ? std::optional<bool>(true) : std::nullopt;
    return errno == ENOENT ? std::optional<bool>(false) : std::nullopt;
  }
  return std::nullopt;
}

// Reading a directory again costs about one look at its status per this many of its names.
constexpr std::size_t READING_COST_IN_CHECKS = 8;

// Directories whose descriptors are kept at once: a walk between two, and few enough that
// they never crowd out the files the program opens.
constexpr std::size_t DESCRIPTORS_KEPT = 2;

}  // namespace

DirectoryCache::Cached* DirectoryCache::refreshed(const std::string& hostDir) {
  const std::optional<DirStamp> stamp = dirStamp(hostDir);
  if (!stamp) return nullptr;
  const auto previous = identityOfPath_.find(hostDir);
  Cached* replaced = nullptr;
  if (previous != identityOfPath_.end() && previous->second != stamp->identity) {
    const auto old = tables_.find(previous->second);
    if (old != tables_.end() && !tables_.contains(stamp->identity)) replaced = &old->second;
  }
  identityOfPath_[hostDir] = stamp->identity;
  Cached& cached = tables_[stamp->identity];
  if (replaced != nullptr) cached.table.inheritRetired(replaced->table);
  // A table with unchecked files of the layer's own is read again even where the status
  // looks unchanged: a coarse clock may not show a change made beside them.
  if (cached.stamp != stamp || cached.uncheckedNewFiles) {
    HostListing names;
    FileDescriptor descriptor;
    if (!listHostDirectory(hostDir, names, &descriptor)) return nullptr;
    keepDescriptor(stamp->identity, cached, std::move(descriptor));
    if (cached.uncheckedNewFiles) cached.checksOwed = names.count() / READING_COST_IN_CHECKS;
    cached.table.rebuild(std::move(names));
    cached.stamp = stamp;
    cached.uncheckedNewFiles = false;
    cached.descriptorOnly = false;
  }
  return &cached;
}

DirectoryCache::Cached* DirectoryCache::cachedAt(const std::string& hostDir) {
  const auto id = identityOfPath_.find(hostDir);
  if (id == identityOfPath_.end()) return nullptr;
  const auto found = tables_.find(id->second);
  return found == tables_.end() ? nullptr : &found->second;
}

DirectoryCache::Cached* DirectoryCache::knownCached(const std::string& hostDir) {
  Cached* cached = cachedAt(hostDir);
  return cached == nullptr || !cached->stamp ? nullptr : cached;
}

int DirectoryCache::descriptorOf(const std::string& hostDir) {
  const Cached* cached = cachedAt(hostDir);
  return cached == nullptr || !(cached->stamp || cached->descriptorOnly) ? -1
                                                                         : cached->descriptor.get();
}

bool DirectoryCache::openForReading(const std::string& hostDir) {
  if (descriptorOf(hostDir) >= 0 || hasTable(hostDir)) return true;
  // Opening a directory to read from needs what reading its names does: a directory that
  // cannot be listed cannot be opened so either.
  FileDescriptor descriptor(::open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat st {};
  if (!descriptor.isOpen() || fstat(descriptor.get(), &st) != 0) return false;
  const FileIdentity identity = identityOf(st);
  identityOfPath_[hostDir] = identity;
  Cached& cached = tables_[identity];
  keepDescriptor(identity, cached, std::move(descriptor));
  cached.descriptorOnly = !cached.stamp;
  return true;
}

void DirectoryCache::keepDescriptor(const FileIdentity& identity, Cached& cached,
                                    FileDescriptor descriptor) {
  // Only a descriptor of the very directory the status named is kept.
  struct stat st {};
  if (!descriptor.isOpen() || fstat(descriptor.get(), &st) != 0 || identityOf(st) != identity)
    return;
  std::erase(withDescriptor_, identity);
  if (withDescriptor_.size() == DESCRIPTORS_KEPT) {
    tables_[withDescriptor_.front()].descriptor.close();
    withDescriptor_.erase(withDescriptor_.begin());
  }
  cached.descriptor = std::move(descriptor);
  withDescriptor_.push_back(identity);
}

bool DirectoryCache::hasTable(const std::string& hostDir) const {
  const auto built = [&](const FileIdentity& identity) {
    const auto found = tables_.find(identity);
    return found != tables_.end() && !found->second.descriptorOnly;
  };
  if (const auto id = identityOfPath_.find(hostDir); id != identityOfPath_.end())
    return built(id->second);
  const std::optional<DirStamp> stamp = dirStamp(hostDir);
  return stamp && built(stamp->identity);
}

const DirectoryTable* DirectoryCache::current(const std::string& hostDir) {
  Cached* cached = refreshed(hostDir);
  return cached == nullptr ? nullptr : &cached->table;
}

std::optional<TableEntry> DirectoryCache::lookup(const std::string& hostDir,
                                                 const std::string& dosName) {
  if (Cached* cached = knownCached(hostDir)) {
    if (std::optional<TableEntry> hit = cached->table.findDos(dosName)) return hit;
  }
  return lookupCurrent(hostDir, dosName);
}

std::optional<TableEntry> DirectoryCache::lookupCurrent(const std::string& hostDir,
                                                        const std::string& dosName) {
  Cached* cached = refreshed(hostDir);
  return cached == nullptr ? std::nullopt : cached->table.findDos(dosName);
}

std::optional<std::string> DirectoryCache::dosNameOf(const std::string& hostDir,
                                                     const std::string& hostName) {
  if (Cached* cached = knownCached(hostDir)) {
    if (std::optional<TableEntry> hit = cached->table.findHost(hostName)) return hit->dosName;
  }
  Cached* cached = refreshed(hostDir);
  if (cached == nullptr) return std::nullopt;
  const std::optional<TableEntry> entry = cached->table.findHost(hostName);
  return entry ? std::optional<std::string>(entry->dosName) : std::nullopt;
}

std::optional<bool> DirectoryCache::foldsCase(const std::string& hostDir) {
  Cached* cached = knownCached(hostDir);
  if (cached == nullptr) return std::nullopt;
  if (!cached->foldsCase) cached->foldsCase = probeFolding(hostDir, cached->table);
  return cached->foldsCase;
}

void DirectoryCache::noteChange(const std::string& hostDir, const std::optional<DirStamp>& before,
                                const Change& change) {
  Cached* cached = knownCached(hostDir);
  if (cached == nullptr) return;
  if (!before || cached->stamp != before) {
    cached->stamp.reset();
    return;
  }
  if (!change.removed.empty()) cached->table.remove(change.removed);
  // A name the table cannot take leaves it to be read again, which then fails as it should.
  if (!change.added.empty() && !cached->table.add(change.added, change.addedIsDirectory)) {
    cached->stamp.reset();
    return;
  }
  if (!change.added.empty() && cached->checksOwed > 0) --cached->checksOwed;
  cached->stamp = dirStamp(hostDir);
}

std::optional<DirStamp> DirectoryCache::checkedStamp(const std::string& hostDir) {
  const Cached* cached = knownCached(hostDir);
  return cached == nullptr || cached->uncheckedNewFiles ? std::nullopt : cached->stamp;
}

bool DirectoryCache::takesUncheckedNewFiles(const std::string& hostDir) {
  const Cached* cached = knownCached(hostDir);
  return cached != nullptr && cached->checksOwed == 0;
}

std::optional<std::string> DirectoryCache::noteUncheckedNewFile(const std::string& hostDir,
                                                                const std::string& hostName) {
  Cached* cached = knownCached(hostDir);
  if (cached == nullptr) return std::nullopt;
  std::optional<TableEntry> added = cached->table.add(hostName, false);
  if (!added) {
    cached->stamp.reset();
    return std::nullopt;
  }
  cached->uncheckedNewFiles = true;
  return std::move(added->dosName);
}

void DirectoryCache::distrust(const std::string& hostDir) {
  Cached* cached = cachedAt(hostDir);
  if (cached == nullptr) return;
  cached->stamp.reset();
  cached->descriptorOnly = false;
}

void DirectoryCache::forgetPathsBelow(const std::string& hostRoot) {
  std::erase_if(identityOfPath_, [&](const auto& known) {
    const std::string& path = known.first;
    return path.starts_with(hostRoot) && (path.size() == hostRoot.size() ||
                                          hostRoot.back() == '/' || path[hostRoot.size()] == '/');
  });
}

}  // namespace vqx
