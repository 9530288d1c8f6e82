#pragma once
// The entries of the directory lists as values: a file's name, state and data slot, a
// directory's name and whether it was erased. A name is held without blank padding; a panel
// pads it where it draws it and a report where it prints it. Every entry orders as its
// fixed-width text does in plain byte order, the order the lists have always sorted in.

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

// The value of each state is the code the entry has always carried for it.
enum class FileState : char {
  Normal = '0',
  ReadOnly = '1',
  Modified = '2',  // archive bit alone
  Hidden = '4',
  HiddenReadOnly = '5',
  Deleted = '9',  // erased since the directory was read; never from disk
};

struct FileEntry {
  DosName name;
  FileState state = FileState::Normal;
  int slot = 0;  // where the file's size, date and time are kept

  bool operator==(const FileEntry&) const = default;
  // Name, then state code, then the slot's digits compared as left-justified text.
  std::strong_ordering operator<=>(const FileEntry& other) const;
};

struct DirEntry {
  DosName name;
  bool erased = false;  // by Erase Directory; the entry stays and is drawn between "<" ">"

  bool operator==(const DirEntry&) const = default;
  auto operator<=>(const DirEntry&) const = default;
};

}  // namespace vqx
