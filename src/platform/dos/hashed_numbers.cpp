/*
 * Keeps names as hashes in an open-addressed table: two parallel arrays, one of keys and one of
 * numbers, searched slot by slot from the place the hash points to. Setting and merging share one
 * insertion routine, which also grows the table. Nothing is ever removed, so a free slot ends a
 * search.
 */
#include "platform/dos/hashed_numbers.h"

#include <algorithm>
#include <functional>

namespace vqx {

uint64_t HashedNumbers::keyOf(std::string_view name) {
  const uint64_t key = std::hash<std::string_view>{}(name);
  // Key 0 marks a free slot, so a hash of 0 is stored as 1.
  return key == 0 ? 1 : key;
}

// The mask needs a size that is a power of two, and the loop needs a free slot to stop at; setKey
// provides both. Must not be called on an empty table.
std::size_t HashedNumbers::slotOf(uint64_t key) const {
  const std::size_t mask = keys_.size() - 1;
  std::size_t i = key & mask;
  while (keys_[i] != 0 && keys_[i] != key) i = (i + 1) & mask;
  return i;
}

std::optional<uint32_t> HashedNumbers::find(std::string_view name) const {
  if (keys_.empty()) return std::nullopt;
  const std::size_t i = slotOf(keyOf(name));
  return keys_[i] == 0 ? std::nullopt : std::optional<uint32_t>(numbers_[i]);
}

void HashedNumbers::set(std::string_view name, uint32_t number) {
  setKey(keyOf(name), number, false);
}

void HashedNumbers::mergeLarger(const HashedNumbers& other) {
  for (std::size_t i = 0; i < other.keys_.size(); ++i)
    if (other.keys_[i] != 0) setKey(other.keys_[i], other.numbers_[i], true);
}

void HashedNumbers::setKey(uint64_t key, uint32_t number, bool keepLarger) {
  // Grows before more than 70% would be filled: with 16 slots and 11 keys held, 120 > 112 doubles
  // it to 32. An empty table starts at 16.
  if ((count_ + 1) * 10 > keys_.size() * 7) {
    std::vector<uint64_t> oldKeys = std::move(keys_);
    std::vector<uint32_t> oldNumbers = std::move(numbers_);
    keys_.assign(std::max<std::size_t>(16, oldKeys.size() * 2), 0);
    numbers_.assign(keys_.size(), 0);
    for (std::size_t i = 0; i < oldKeys.size(); ++i) {
      if (oldKeys[i] == 0) continue;
      // A key's place depends on the table size, so each one is looked up anew.
      const std::size_t slot = slotOf(oldKeys[i]);
      keys_[slot] = oldKeys[i];
      numbers_[slot] = oldNumbers[i];
    }
  }
  const std::size_t slot = slotOf(key);
  if (keys_[slot] == 0) {
    keys_[slot] = key;
    numbers_[slot] = number;
    ++count_;
  } else {
    numbers_[slot] = keepLarger ? std::max(numbers_[slot], number) : number;
  }
}

}  // namespace vqx
