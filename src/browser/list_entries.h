#pragma once
// The entries of the directory lists as values: a file's name, state and data slot, a
// directory's name and whether it was erased. A name is held without blank padding; a panel
// pads it where it draws it and a report where it prints it. Every entry orders as its
// fixed-width text does in plain byte order, the order the lists have always sorted in.

#include <compare>

#include "dos/dos_name.h"

namespace vqx {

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
