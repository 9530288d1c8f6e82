#include "browser/list_entries.h"

#include <algorithm>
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

DosName::DosName(std::string_view name) : DosName() {
  name = name.substr(0, NAME_WIDTH);
  const std::size_t end = name.find_last_not_of(' ');
  name = end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1);
  std::copy(name.begin(), name.end(), chars_.begin());
  size_ = static_cast<uint8_t>(name.size());
}

// string_view compares its characters as unsigned bytes, so code-page letters sort after "Z".
std::strong_ordering DosName::operator<=>(const DosName& other) const {
  return std::string_view(chars_.data(), chars_.size()) <=>
         std::string_view(other.chars_.data(), other.chars_.size());
}

std::strong_ordering FileEntry::operator<=>(const FileEntry& other) const {
  if (const auto byName = name <=> other.name; byName != 0) return byName;
  if (const auto byState = state <=> other.state; byState != 0) return byState;
  return slotDigits(slot) <=> slotDigits(other.slot);
}

}  // namespace vqx
