#include "platform/dos/directory_table.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/dos_name.h"

namespace vqx {

namespace {

// An alias holds at most eight characters before its dot, the "~" and N among them.
constexpr unsigned LAST_ALIAS_NUMBER = 9999999;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The numbers with as many digits as `number` make one family of a stem's aliases: from
// familyStart to before familyEnd, each alias the same text around its digits.
unsigned familyStart(unsigned number) {
  unsigned start = 1;
  while (start * 10 <= number) start *= 10;
  return start;
}

unsigned familyEnd(unsigned number) { return familyStart(number) * 10; }

// The family's aliases with their digits as '#'.
std::string aliasFamily(const AliasStem& stem, unsigned number) {
  std::string family = aliasName(stem, number);
  const std::size_t digits = std::to_string(number).size();
  const std::size_t extension = stem.ext.empty() ? 0 : stem.ext.size() + 1;
  family.replace(family.size() - extension - digits, digits, digits, '#');
  return family;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

struct DirectoryTable::DosKey {
  const DirectoryTable* table;
  std::string_view operator()(uint32_t position) const { return table->dosNameAt(position); }
};

struct DirectoryTable::HostKey {
  const DirectoryTable* table;
  std::string_view operator()(uint32_t position) const { return table->hostNameAt(position); }
};

std::string_view DirectoryTable::dosNameAt(std::size_t i) const {
  // A loop the compiler keeps inline: a library call per probe of the index costs more than
  // the twelve bytes it looks at.
  const char* name = slots_[i].dosName;
  std::size_t length = 0;
  while (length < DOS_NAME_MAX && name[length] != '\0') ++length;
  return {name, length};
}

TableEntry DirectoryTable::entryAt(std::size_t i) const {
  return {std::string(hostNameAt(i)), std::string(dosNameAt(i)), isDirectoryAt(i)};
}

void DirectoryTable::rebuild(HostListing names) {
  std::vector<Slot> slots;
  slots.reserve(names.count());
  std::vector<bool> kept(slots_.size(), false);
  std::vector<uint32_t> unnamed;
  for (uint32_t record = 0; record < names.end(); record = names.nextRecord(record)) {
    const std::optional<uint32_t> seen = byHost_.find(names.name(record), HostKey{this});
    if (seen) {
      kept[*seen] = true;
      slots.push_back(slots_[*seen]);
      slots.back().record = record;
    } else {
      unnamed.push_back(record);
    }
  }
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (!kept[i]) retire(dosNameAt(i));
  kept = {};

  names_ = std::move(names);
  slots_ = std::move(slots);
  byDos_.reset(slots_.size() + unnamed.size());
  byHost_.reset(slots_.size() + unnamed.size());
  for (uint32_t position = 0; position < slots_.size(); ++position) {
    byDos_.insert(position, DosKey{this});
    byHost_.insert(position, HostKey{this});
  }

  // Valid names claim their upper-case forms. Of several new ones that claim one, the first in
  // sorted order holds it, as if they had come in that order; the others, and every invalid
  // name, get aliases in sorted order. Only those need sorting.
  const std::size_t firstNew = slots_.size();
  std::vector<uint32_t> needAlias;
  for (uint32_t record : unnamed) {
    const std::string_view hostName = names_.name(record);
    if (!isValidDosName(hostName)) {
      needAlias.push_back(record);
      continue;
    }
    const std::string upper = asciiUpper(hostName);
    const std::optional<uint32_t> holder = byDos_.find(upper, DosKey{this});
    if (!holder) {
      insert(record, upper);
      continue;
    }
    if (*holder < firstNew || names_.name(slots_[*holder].record) < hostName) {
      needAlias.push_back(record);
      continue;
    }
    needAlias.push_back(slots_[*holder].record);
    byHost_.erase(names_.name(slots_[*holder].record), HostKey{this});
    slots_[*holder].record = record;
    byHost_.insert(*holder, HostKey{this});
  }
  std::sort(needAlias.begin(), needAlias.end(),
            [this](uint32_t a, uint32_t b) { return names_.name(a) < names_.name(b); });
  for (uint32_t record : needAlias) {
    // A stem out of numbers leaves the name unlisted: it cannot be shown as a DOS name.
    if (const std::optional<std::string> alias = newAlias(names_.name(record)))
      insert(record, *alias);
  }
}

std::optional<TableEntry> DirectoryTable::add(std::string_view hostName, bool isDirectory) {
  if (const std::optional<uint32_t> found = byHost_.find(hostName, HostKey{this})) {
    names_.setDirectory(slots_[*found].record, isDirectory);
    return entryAt(*found);
  }
  const std::optional<std::string> dosName = newDosName(hostName);
  const uint32_t record = names_.end();
  if (!dosName || !names_.add(hostName, isDirectory)) return std::nullopt;
  insert(record, *dosName);
  return entryAt(slots_.size() - 1);
}

void DirectoryTable::remove(std::string_view hostName) {
  const std::optional<uint32_t> found = byHost_.find(hostName, HostKey{this});
  if (!found) return;
  const uint32_t position = *found;
  retire(dosNameAt(position));
  byDos_.erase(dosNameAt(position), DosKey{this});
  byHost_.erase(hostNameAt(position), HostKey{this});
  const uint32_t last = static_cast<uint32_t>(slots_.size() - 1);
  if (position != last) {
    byDos_.move(dosNameAt(last), position, DosKey{this});
    byHost_.move(hostNameAt(last), position, HostKey{this});
    slots_[position] = slots_[last];
  }
  slots_.pop_back();
}

void DirectoryTable::inheritRetired(const DirectoryTable& replaced) {
  retired_.mergeLarger(replaced.retired_);
  lowestFree_.mergeLarger(replaced.lowestFree_);
  for (std::size_t i = 0; i < replaced.size(); ++i) retire(replaced.dosNameAt(i));
}

std::optional<TableEntry> DirectoryTable::findDos(std::string_view dosName) const {
  const std::optional<uint32_t> found = byDos_.find(dosName, DosKey{this});
  return found ? std::optional<TableEntry>(entryAt(*found)) : std::nullopt;
}

std::optional<TableEntry> DirectoryTable::findHost(std::string_view hostName) const {
  const std::optional<uint32_t> found = byHost_.find(hostName, HostKey{this});
  return found ? std::optional<TableEntry>(entryAt(*found)) : std::nullopt;
}

std::optional<TableEntry> DirectoryTable::findHostIgnoringCase(std::string_view hostName) const {
  if (std::optional<TableEntry> exact = findHost(hostName)) return exact;
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (equalIgnoringCase(hostNameAt(i), hostName) && (!best || hostNameAt(i) < hostNameAt(*best)))
      best = i;
  }
  return best ? std::optional<TableEntry>(entryAt(*best)) : std::nullopt;
}

void DirectoryTable::insert(uint32_t record, std::string_view dosName) {
  Slot slot{record, {}};
  std::memcpy(slot.dosName, dosName.data(), std::min(dosName.size(), DOS_NAME_MAX));
  slots_.push_back(slot);
  const uint32_t position = static_cast<uint32_t>(slots_.size() - 1);
  byDos_.insert(position, DosKey{this});
  byHost_.insert(position, HostKey{this});
}

std::optional<std::string> DirectoryTable::newDosName(std::string_view hostName) {
  std::string upper = asciiUpper(hostName);
  if (isValidDosName(hostName) && !byDos_.find(upper, DosKey{this})) return upper;
  return newAlias(hostName);
}

std::optional<std::string> DirectoryTable::newAlias(std::string_view hostName) {
  const AliasStem stem = aliasStem(hostName);
  std::string stemKey = stem.base;
  stemKey += '.';
  stemKey += stem.ext;
  std::optional<unsigned> number;
  for (unsigned from = lowestFree_.find(stemKey).value_or(1); !number && from <= LAST_ALIAS_NUMBER;
       from = familyEnd(from)) {
    number = firstFreeInFamily(stem, from);
  }
  if (!number) return std::nullopt;
  if (*number > 1) lowestFree_.set(stemKey, *number + 1);
  return aliasName(stem, *number);
}

std::optional<unsigned> DirectoryTable::firstFreeInFamily(const AliasStem& stem, unsigned from) {
  if (!isTaken(aliasName(stem, from))) return from;
  // Stems that shorten alike share the family's names: what the others took is passed over
  // at once instead of one number at a time.
  const std::string family = aliasFamily(stem, from);
  const unsigned takenTo = familyTaken_.find(family).value_or(familyStart(from));
  const unsigned end = familyEnd(from);
  unsigned number = std::max(from + 1, takenTo);
  while (number < end && isTaken(aliasName(stem, number))) ++number;
  // The mark may only move where every number below it is known to be taken.
  if (from <= takenTo && number > takenTo) familyTaken_.set(family, number);
  return number < end ? std::optional<unsigned>(number) : std::nullopt;
}

bool DirectoryTable::isTaken(std::string_view alias) const {
  return byDos_.find(alias, DosKey{this}) || retired_.find(alias);
}

void DirectoryTable::retire(std::string_view dosName) {
  if (dosName.find('~') != std::string_view::npos) retired_.set(dosName, 0);
}

}  // namespace vqx
