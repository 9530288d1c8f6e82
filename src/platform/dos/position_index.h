#pragma once
// A hash index of positions in a table, keyed by a name that each position yields. The
// buckets hold nothing but positions (open addressing, linear probing), so indexing a
// directory of a million names costs a few bytes a name instead of a node and a string.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace vqx {

class PositionIndex {
 public:
  // keyOf(position) is the key a stored position stands for; every call passes the same one.
  template <class KeyOf>
  std::optional<uint32_t> find(std::string_view key, const KeyOf& keyOf) const {
    if (buckets_.empty()) return std::nullopt;
    for (std::size_t i = home(key);; i = next(i)) {
      if (buckets_[i] == EMPTY) return std::nullopt;
      if (keyOf(buckets_[i]) == key) return buckets_[i];
    }
  }

  // The position's key must not be indexed yet.
  template <class KeyOf>
  void insert(uint32_t position, const KeyOf& keyOf) {
    if ((count_ + 1) * 10 > buckets_.size() * 7) grow(count_ + 1, keyOf);
    place(position, keyOf);
    ++count_;
  }

  template <class KeyOf>
  void erase(std::string_view key, const KeyOf& keyOf) {
    std::optional<std::size_t> found = bucketOf(key, keyOf);
    if (!found) return;
    // Backward shift: later members of the run move up, so no probe ever stops short.
    std::size_t hole = *found;
    for (std::size_t i = next(hole); buckets_[i] != EMPTY; i = next(i)) {
      const std::size_t want = home(keyOf(buckets_[i]));
      const bool staysBehindHole =
          hole < i ? (want > hole && want <= i) : (want > hole || want <= i);
      if (staysBehindHole) continue;
      buckets_[hole] = buckets_[i];
      hole = i;
    }
    buckets_[hole] = EMPTY;
    --count_;
  }

  // The position stored under key becomes `to` (its entry moved in the table).
  template <class KeyOf>
  void move(std::string_view key, uint32_t to, const KeyOf& keyOf) {
    if (std::optional<std::size_t> found = bucketOf(key, keyOf)) buckets_[*found] = to;
  }

  // Room for `count` positions; the index is emptied.
  void reset(std::size_t count) {
    count_ = 0;
    buckets_.assign(capacityFor(count), EMPTY);
  }

 private:
  static constexpr uint32_t EMPTY = UINT32_MAX;

  static std::size_t capacityFor(std::size_t count) {
    std::size_t capacity = 16;
    while (capacity * 7 < count * 10) capacity *= 2;
    return capacity;
  }
  std::size_t home(std::string_view key) const {
    return std::hash<std::string_view>{}(key) & (buckets_.size() - 1);
  }
  std::size_t next(std::size_t i) const { return (i + 1) & (buckets_.size() - 1); }

  template <class KeyOf>
  std::optional<std::size_t> bucketOf(std::string_view key, const KeyOf& keyOf) const {
    if (buckets_.empty()) return std::nullopt;
    for (std::size_t i = home(key);; i = next(i)) {
      if (buckets_[i] == EMPTY) return std::nullopt;
      if (keyOf(buckets_[i]) == key) return i;
    }
  }
  template <class KeyOf>
  void place(uint32_t position, const KeyOf& keyOf) {
    std::size_t i = home(keyOf(position));
    while (buckets_[i] != EMPTY) i = next(i);
    buckets_[i] = position;
  }
  template <class KeyOf>
  void grow(std::size_t count, const KeyOf& keyOf) {
    std::vector<uint32_t> old = std::move(buckets_);
    buckets_.assign(capacityFor(count * 2), EMPTY);
    for (uint32_t position : old)
      if (position != EMPTY) place(position, keyOf);
  }

  std::vector<uint32_t> buckets_;
  std::size_t count_ = 0;
};

}  // namespace vqx
