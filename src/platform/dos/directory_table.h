#pragma once
// The DOS names of one host directory: valid host names keep their upper-cased form, every
// other name gets an alias; hash indexes resolve DOS and host names without a scan. Names
// once given stay with their host names as long as those exist, and an alias is never given
// to another host name afterwards: a stale name on screen can then only miss.
// A directory may hold a million names, so an entry is a 16-byte slot beside its packed host
// name, and the indexes hold positions only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_name.h"
#include "platform/dos/hashed_numbers.h"
#include "platform/dos/host_dir.h"
#include "platform/dos/position_index.h"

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
  void rebuild(HostListing names);
  // Adds one host name created by the layer itself; a name already there keeps its entry.
  // nullopt when the table can take no more.
  std::optional<TableEntry> add(std::string_view hostName, bool isDirectory);
  void remove(std::string_view hostName);
  // A directory that took the place of another under the same path never gives the aliases
  // the other one gave.
  void inheritRetired(const DirectoryTable& replaced);

  std::optional<TableEntry> findDos(std::string_view dosName) const;
  std::optional<TableEntry> findHost(std::string_view hostName) const;
  // The exact host name, else the first in sorted order that equals it ignoring case.
  std::optional<TableEntry> findHostIgnoringCase(std::string_view hostName) const;

  // The entries by position, 0 to size() - 1, in no particular order.
  std::size_t size() const { return slots_.size(); }
  std::string_view dosNameAt(std::size_t i) const;
  std::string_view hostNameAt(std::size_t i) const { return names_.name(slots_[i].record); }
  const char* hostCNameAt(std::size_t i) const { return names_.cName(slots_[i].record); }
  bool isDirectoryAt(std::size_t i) const { return names_.isDirectory(slots_[i].record); }
  TableEntry entryAt(std::size_t i) const;

 private:
  static constexpr std::size_t DOS_NAME_MAX = 12;
  struct Slot {
    uint32_t record;             // the host name in names_
    char dosName[DOS_NAME_MAX];  // blank-free, NUL-padded
  };
  struct DosKey;
  struct HostKey;

  void insert(uint32_t record, std::string_view dosName);
  std::optional<std::string> newDosName(std::string_view hostName);
  // The smallest N for a host name's alias stem that is neither in use nor retired; nullopt
  // when the stem has used up every number an alias can hold.
  std::optional<std::string> newAlias(std::string_view hostName);
  // The first number from `from` on, among those with as many digits, whose alias is free.
  std::optional<unsigned> firstFreeInFamily(const AliasStem& stem, unsigned from);
  // In use or retired: never to be given.
  bool isTaken(std::string_view alias) const;
  void retire(std::string_view dosName);

  HostListing names_;
  std::vector<Slot> slots_;
  PositionIndex byDos_;
  PositionIndex byHost_;
  // Names of alias form that were given and are gone. Names without a "~" never need to be
  // here: no alias can take them.
  HashedNumbers retired_;
  // Per alias stem past its first alias, the lowest N that may still be free. No alias ever
  // becomes free again, so the search for the next alias of a stem never starts again
  // from 1.
  HashedNumbers lowestFree_;
  // Per alias family (the aliases of one shortened stem whose numbers have one count of
  // digits, see aliasFamily), the number up to which every one of them is taken. A name once
  // taken stays so, in use or retired, so the mark only ever rises.
  HashedNumbers familyTaken_;
};

}  // namespace vqx
