#pragma once
// A hash index of positions in a table, keyed by a name that each position yields. The
// buckets hold nothing but positions (open addressing, linear probing), so indexing a
// directory of a million names costs a few bytes a name instead of a node and a string.
// Beside each bucket, a byte of its key's hash (0 for an empty bucket): a probe runs over
// these bytes alone, 64 to a cache line, and looks at a bucket's name, which lies somewhere
// in the table, only where the byte matches, so a miss costs about one look at memory, not
// two per bucket of its run.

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
    const std::optional<std::size_t> found = bucketOf(key, keyOf);
    return found ? std::optional<uint32_t>(buckets_[*found]) : std::nullopt;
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
    for (std::size_t i = next(hole); tags_[i] != NO_TAG; i = next(i)) {
      const std::size_t want = hashOf(keyOf(buckets_[i])) & mask();
      const bool staysBehindHole =
          hole < i ? (want > hole && want <= i) : (want > hole || want <= i);
      if (staysBehindHole) continue;
      buckets_[hole] = buckets_[i];
      tags_[hole] = tags_[i];
      hole = i;
    }
    tags_[hole] = NO_TAG;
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
    tags_.assign(capacityFor(count), NO_TAG);
    buckets_.assign(tags_.size(), 0);
  }

 private:
  static constexpr uint8_t NO_TAG = 0;

  static std::size_t capacityFor(std::size_t count) {
    std::size_t capacity = 16;
    while (capacity * 7 < count * 10) capacity *= 2;
    return capacity;
  }
  static std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }
  // The hash's top byte (the low bits choose the bucket, so buckets of one run share them),
  // never the empty bucket's.
  static uint8_t tagOf(std::size_t hash) {
    const auto top = static_cast<uint8_t>(hash >> (8 * (sizeof(std::size_t) - 1)));
    return top == NO_TAG ? 1 : top;
  }
  std::size_t mask() const { return tags_.size() - 1; }
  std::size_t next(std::size_t i) const { return (i + 1) & mask(); }

  template <class KeyOf>
  std::optional<std::size_t> bucketOf(std::string_view key, const KeyOf& keyOf) const {
    if (tags_.empty()) return std::nullopt;
    const std::size_t hash = hashOf(key);
    const uint8_t tag = tagOf(hash);
    for (std::size_t i = hash & mask();; i = next(i)) {
      if (tags_[i] == NO_TAG) return std::nullopt;
      if (tags_[i] == tag && keyOf(buckets_[i]) == key) return i;
    }
  }
  template <class KeyOf>
  void place(uint32_t position, const KeyOf& keyOf) {
    const std::size_t hash = hashOf(keyOf(position));
    std::size_t i = hash & mask();
    while (tags_[i] != NO_TAG) i = next(i);
    buckets_[i] = position;
    tags_[i] = tagOf(hash);
  }
  template <class KeyOf>
  void grow(std::size_t count, const KeyOf& keyOf) {
    const std::vector<uint32_t> oldBuckets = std::move(buckets_);
    const std::vector<uint8_t> oldTags = std::move(tags_);
    tags_.assign(capacityFor(count * 2), NO_TAG);
    buckets_.assign(tags_.size(), 0);
    for (std::size_t i = 0; i < oldTags.size(); ++i)
      if (oldTags[i] != NO_TAG) place(oldBuckets[i], keyOf);
  }

  std::vector<uint32_t> buckets_;  // what a bucket holds where its tag is not NO_TAG
  std::vector<uint8_t> tags_;      // by bucket, see above
  std::size_t count_ = 0;
};

}  // namespace vqx
