#pragma once
// Numbers kept under the 64-bit hash of a name, twelve bytes a slot: the alias counters and
// the retired names of a directory, which may run to a million. Two names with one hash
// share a slot; the tables that use this only ever skip an alias number because of it.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vqx {

class HashedNumbers {
 public:
  std::optional<uint32_t> find(std::string_view name) const;
  void set(std::string_view name, uint32_t number);
  // Every slot of another, set here too; a number held on both sides keeps the larger.
  void mergeLarger(const HashedNumbers& other);

 private:
  static uint64_t keyOf(std::string_view name);
  void setKey(uint64_t key, uint32_t number, bool keepLarger);
  std::size_t slotOf(uint64_t key) const;

  std::vector<uint64_t> keys_;  // 0: a free slot
  std::vector<uint32_t> numbers_;
  std::size_t count_ = 0;
};

}  // namespace vqx
