#include "platform/dos/directory_cache.h"

namespace vqx {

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
  if (cached.stamp != stamp) {
    HostListing names;
    if (!listHostDirectory(hostDir, names)) return nullptr;
    cached.table.rebuild(std::move(names));
    cached.stamp = stamp;
  }
  return &cached;
}

DirectoryCache::Cached* DirectoryCache::known(const std::string& hostDir) {
  const auto id = identityOfPath_.find(hostDir);
  if (id == identityOfPath_.end()) return nullptr;
  const auto found = tables_.find(id->second);
  return found == tables_.end() || !found->second.stamp ? nullptr : &found->second;
}

bool DirectoryCache::hasTable(const std::string& hostDir) const {
  if (identityOfPath_.contains(hostDir)) return true;
  const std::optional<DirStamp> stamp = dirStamp(hostDir);
  return stamp && tables_.contains(stamp->identity);
}

const DirectoryTable* DirectoryCache::current(const std::string& hostDir) {
  Cached* cached = refreshed(hostDir);
  return cached == nullptr ? nullptr : &cached->table;
}

std::optional<TableEntry> DirectoryCache::lookup(const std::string& hostDir,
                                                 const std::string& dosName) {
  if (Cached* cached = known(hostDir)) {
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
  if (Cached* cached = known(hostDir)) {
    if (std::optional<TableEntry> hit = cached->table.findHost(hostName)) return hit->dosName;
  }
  Cached* cached = refreshed(hostDir);
  if (cached == nullptr) return std::nullopt;
  const std::optional<TableEntry> entry = cached->table.findHost(hostName);
  return entry ? std::optional<std::string>(entry->dosName) : std::nullopt;
}

void DirectoryCache::noteChange(const std::string& hostDir, const std::optional<DirStamp>& before,
                                const Change& change) {
  Cached* cached = known(hostDir);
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
  cached->stamp = dirStamp(hostDir);
}

void DirectoryCache::distrust(const std::string& hostDir) {
  const auto id = identityOfPath_.find(hostDir);
  if (id == identityOfPath_.end()) return;
  const auto found = tables_.find(id->second);
  if (found != tables_.end()) found->second.stamp.reset();
}

void DirectoryCache::forgetPathsBelow(const std::string& hostRoot) {
  std::erase_if(identityOfPath_, [&](const auto& known) {
    const std::string& path = known.first;
    return path.starts_with(hostRoot) && (path.size() == hostRoot.size() ||
                                          hostRoot.back() == '/' || path[hostRoot.size()] == '/');
  });
}

}  // namespace vqx
