#include "browser/list_entries.h"

#include <string>

namespace vqx {

namespace {

// The slot's digits, left-justified and blank-padded to three characters: "7  " sorts after
// "12 ".
std::string slotDigits(int slot) {
  std::string digits = std::to_string(slot);
  digits.resize(3, ' ');
  return digits;
}

}  // namespace

std::strong_ordering FileEntry::operator<=>(const FileEntry& other) const {
  if (const auto byName = name <=> other.name; byName != 0) return byName;
  if (const auto byState = state <=> other.state; byState != 0) return byState;
  return slotDigits(slot) <=> slotDigits(other.slot);
}

}  // namespace vqx
