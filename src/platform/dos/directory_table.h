#pragma once
// The DOS names of one host directory: valid host names keep their upper-cased form, every
// other name gets an alias; hash indexes resolve DOS and host names without a scan. Names
// once given stay with their host names as long as those exist, and an alias is never given
// to another host name afterwards: a stale name on screen can then only miss.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/dos/host_dir.h"

namespace vqx {

struct TableEntry {
  std::string hostName;
  std::string dosName;
  bool isDirectory = false;
};

class DirectoryTable {
 public:
  // Takes the directory's current names: names seen before keep their DOS names, then valid
  // names claim theirs, then aliases follow in sorted order of the host names.
  void rebuild(std::vector<HostName> names);
  // Adds one host name created by the layer itself; a name already there keeps its entry.
  const TableEntry& add(const std::string& hostName, bool isDirectory);
  void remove(const std::string& hostName);
  // A directory that took the place of another under the same path never gives the aliases
  // the other one gave.
  void inheritRetired(const DirectoryTable& replaced);

  const TableEntry* findDos(const std::string& dosName) const;
  const TableEntry* findHost(const std::string& hostName) const;
  // The exact host name, else the first in sorted order that equals it ignoring case.
  const TableEntry* findHostIgnoringCase(const std::string& hostName) const;
  const std::vector<TableEntry>& entries() const { return entries_; }

 private:
  void insert(TableEntry entry);
  // The host-name index is only needed for lookups by host name, rarer than listings: it
  // is built on first use after a rebuild and then kept up to date.
  const std::unordered_map<std::string, std::size_t>& hostIndex() const;
  bool claimsOwnName(const std::string& hostName, const std::string& upper) const;
  std::string newDosName(const std::string& hostName);
  // The smallest N for a host name's alias stem that is neither in use nor retired.
  std::string newAlias(const std::string& hostName);
  void retire(const std::string& dosName);

  std::vector<TableEntry> entries_;
  std::unordered_map<std::string, std::size_t> byDos_;
  mutable std::unordered_map<std::string, std::size_t> byHost_;
  mutable bool hostIndexBuilt_ = false;
  // Names of alias form that were given and are gone. Names without a "~" never need to be
  // here: no alias can take them.
  std::unordered_set<std::string> retired_;
  // Per alias stem, the lowest N that may still be free. No alias ever becomes free again, so
  // the search for the next alias of a stem never starts again from 1.
  std::unordered_map<std::string, unsigned> lowestFree_;
};

}  // namespace vqx
