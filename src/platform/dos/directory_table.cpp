#include "platform/dos/directory_table.h"

#include <algorithm>

#include "platform/dos/dos_name.h"

namespace vqx {

void DirectoryTable::rebuild(std::vector<HostName> names) {
  std::sort(names.begin(), names.end(),
            [](const HostName& a, const HostName& b) { return a.name < b.name; });
  std::unordered_map<std::string, std::size_t> oldByHost;
  if (!entries_.empty()) {
    hostIndex();
    oldByHost = std::move(byHost_);
  }
  std::vector<TableEntry> old = std::move(entries_);
  entries_.clear();
  byDos_.clear();
  byHost_.clear();
  hostIndexBuilt_ = false;
  entries_.reserve(names.size());
  byDos_.reserve(names.size());

  std::vector<bool> kept(old.size(), false);
  std::vector<const HostName*> unnamed;
  for (const HostName& host : names) {
    const auto seen = oldByHost.find(host.name);
    if (seen != oldByHost.end()) {
      kept[seen->second] = true;
      insert({host.name, old[seen->second].dosName, host.isDirectory});
    } else {
      unnamed.push_back(&host);
    }
  }
  for (std::size_t i = 0; i < old.size(); ++i)
    if (!kept[i]) retire(old[i].dosName);
  std::vector<const HostName*> needAlias;
  for (const HostName* host : unnamed) {
    std::string upper = asciiUpper(host->name);
    if (claimsOwnName(host->name, upper)) {
      insert({host->name, std::move(upper), host->isDirectory});
    } else {
      needAlias.push_back(host);
    }
  }
  for (const HostName* host : needAlias) {
    insert({host->name, newAlias(host->name), host->isDirectory});
  }
}

const TableEntry& DirectoryTable::add(const std::string& hostName, bool isDirectory) {
  const auto& index = hostIndex();
  if (const auto found = index.find(hostName); found != index.end()) {
    TableEntry& existing = entries_[found->second];
    existing.isDirectory = isDirectory;
    return existing;
  }
  insert({hostName, newDosName(hostName), isDirectory});
  return entries_.back();
}

void DirectoryTable::remove(const std::string& hostName) {
  hostIndex();
  const auto found = byHost_.find(hostName);
  if (found == byHost_.end()) return;
  const std::size_t index = found->second;
  retire(entries_[index].dosName);
  byDos_.erase(entries_[index].dosName);
  byHost_.erase(found);
  if (index + 1 != entries_.size()) {
    entries_[index] = std::move(entries_.back());
    byDos_[entries_[index].dosName] = index;
    byHost_[entries_[index].hostName] = index;
  }
  entries_.pop_back();
}

const TableEntry* DirectoryTable::findDos(const std::string& dosName) const {
  const auto found = byDos_.find(dosName);
  return found == byDos_.end() ? nullptr : &entries_[found->second];
}

const TableEntry* DirectoryTable::findHost(const std::string& hostName) const {
  const auto& index = hostIndex();
  const auto found = index.find(hostName);
  return found == index.end() ? nullptr : &entries_[found->second];
}

const TableEntry* DirectoryTable::findHostIgnoringCase(const std::string& hostName) const {
  if (const TableEntry* exact = findHost(hostName)) return exact;
  const std::string wanted = asciiLower(hostName);
  const TableEntry* best = nullptr;
  for (const TableEntry& entry : entries_) {
    if (asciiLower(entry.hostName) == wanted &&
        (best == nullptr || entry.hostName < best->hostName)) {
      best = &entry;
    }
  }
  return best;
}

void DirectoryTable::insert(TableEntry entry) {
  byDos_[entry.dosName] = entries_.size();
  if (hostIndexBuilt_) byHost_[entry.hostName] = entries_.size();
  entries_.push_back(std::move(entry));
}

const std::unordered_map<std::string, std::size_t>& DirectoryTable::hostIndex() const {
  if (!hostIndexBuilt_) {
    byHost_.clear();
    byHost_.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) byHost_[entries_[i].hostName] = i;
    hostIndexBuilt_ = true;
  }
  return byHost_;
}

bool DirectoryTable::claimsOwnName(const std::string& hostName, const std::string& upper) const {
  return isValidDosName(hostName) && !byDos_.contains(upper);
}

std::string DirectoryTable::newDosName(const std::string& hostName) {
  std::string upper = asciiUpper(hostName);
  return claimsOwnName(hostName, upper) ? upper : newAlias(hostName);
}

std::string DirectoryTable::newAlias(const std::string& hostName) {
  const AliasStem stem = aliasStem(hostName);
  unsigned& number = lowestFree_[stem.base + "." + stem.ext];
  number = std::max(number, 1u);
  std::string alias = aliasName(stem, number);
  while (byDos_.contains(alias) || retired_.contains(alias)) alias = aliasName(stem, ++number);
  return alias;
}

void DirectoryTable::retire(const std::string& dosName) {
  if (dosName.find('~') != std::string::npos) retired_.insert(dosName);
}

void DirectoryTable::inheritRetired(const DirectoryTable& replaced) {
  retired_.insert(replaced.retired_.begin(), replaced.retired_.end());
  for (const TableEntry& entry : replaced.entries_) retire(entry.dosName);
  for (const auto& [stem, number] : replaced.lowestFree_) {
    unsigned& mine = lowestFree_[stem];
    mine = std::max(mine, number);
  }
}

}  // namespace vqx
