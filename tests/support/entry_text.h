#pragma once
// An entry of the directory lists written out as its fixed-width text, the form in which the
// tests state whole entries: the 12-character name field, then the erased flag ("0" or "1"),
// or the state code and the slot's digits left-justified in 3 characters.

#include <string>

#include "browser/list_entries.h"

namespace vqx::test {

inline std::string entryText(const DirEntry& e) { return e.name.field() + (e.erased ? "1" : "0"); }

inline std::string entryText(const FileEntry& e) {
  std::string slot = std::to_string(e.slot);
  slot.resize(3, ' ');
  return e.name.field() + static_cast<char>(e.state) + slot;
}

}  // namespace vqx::test
