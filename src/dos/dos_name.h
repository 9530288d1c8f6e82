#pragma once
// A DOS name or mask as the program holds it: without the blank padding of the fixed-width
// fields, padded again only where a panel draws it or a report prints it.

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace vqx {

// Wide enough for a DOS name of eight characters, a dot and three more.
constexpr int NAME_WIDTH = 12;

class DosName {
 public:
  DosName() { chars_.fill(' '); }
  // Cut to NAME_WIDTH characters; blanks at the end are padding and dropped.
  explicit DosName(std::string_view name);

  std::string_view text() const { return {chars_.data(), size_}; }
  std::string str() const { return std::string(text()); }
  // Blank-padded to NAME_WIDTH, as the panels draw it and the reports print it.
  std::string field() const { return std::string(chars_.data(), chars_.size()); }
  bool empty() const { return size_ == 0; }

  bool operator==(const DosName&) const = default;
  // Byte order of the padded fields: a name sorts before every longer name that begins
  // with it, so "A" < "A.B" < "A1" < "AB".
  std::strong_ordering operator<=>(const DosName& other) const;

 private:
  std::array<char, NAME_WIDTH> chars_;  // blank-padded, so the order above is a plain compare
  uint8_t size_ = 0;
};

}  // namespace vqx
