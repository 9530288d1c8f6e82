#pragma once
// DOS paths as the program builds them: a directory path never ends in a backslash ("C:" for
// a root, "C:\DOS\UTIL" below it), so a name inside it always follows one backslash.

#include <string>
#include <string_view>

#include "platform/dos/dos_name.h"

namespace vqx {

inline std::string joinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  path += '\\';
  path += name;
  return path;
}

// Drives A: and B: take diskettes, which the user may change while a copy or compare waits.
inline bool isRemovableDrive(std::string_view path) {
  return !path.empty() && (path[0] == 'A' || path[0] == 'B' || path[0] == 'a' || path[0] == 'b');
}

inline bool sameDrive(std::string_view a, std::string_view b) {
  return !a.empty() && !b.empty() && (a[0] | 0x20) == (b[0] | 0x20);
}

// The name DOS shows for a name as typed: upper case, and a name part ended by a dot with no
// extension after it ("A.") is the name part alone ("A").
inline std::string shownDosName(std::string_view typed) {
  std::string name(typed);
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

// Whether a typed name can be a file's name: a DOS name whose name part is no device ("CON",
// "NUL.TXT" name devices, never files).
inline bool isFileName(std::string_view typed) { return isValidDosName(shownDosName(typed)); }

}  // namespace vqx
