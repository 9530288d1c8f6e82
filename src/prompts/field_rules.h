#pragma once
// The line editor's decisions, apart from the screen: which character a field takes at its
// cursor, where the cursor goes, and what a deletion undoes. DOS names, masks and paths each
// have their rule set; the position rules keep a name to eight characters, a dot and three.

#include <cstdint>
#include <string>
#include <string_view>

namespace vqx {

enum class FieldKind {
  DrivePath,
  TargetMask,
  EraseMask,
  DirectoryName,
  TargetFileName,
  NewFileName,
  FindNameOrMask,
};

enum class FieldResult { Accepted, Escaped, SelectRequested };

struct EntryField {
  int row = 0;
  int leftColumn = 0;
  int rightColumn = 0;
  std::string buffer;  // exactly as wide as the field, blank-padded
  int cursorColumn = 0;
  FieldKind kind = FieldKind::TargetMask;
  int dotPosition = 0;  // 1-based position of the dot in buffer, 0 when there is none
  bool starInName = false;
  bool starInExtension = false;
  bool errorShown = false;
  FieldResult result = FieldResult::Accepted;
};

// Sets buffer, cursor and markers from the caller's text. A drive-and-path field that is
// given no text starts with the drive of searchMask ("C:\").
void prepareField(EntryField& field, std::string_view initialText, std::string_view searchMask);

// Whether the character c typed at the cursor is taken; a taken dot or star is recorded in
// the markers. A refused character leaves the field unchanged.
bool checkFieldChar(EntryField& field, uint8_t c);

// Stores a taken character, upper-cased, at the cursor and moves the cursor on; returns the
// column it was stored in.
int storeFieldChar(EntryField& field, uint8_t c);

// Backspace and Left: blanks the character left of the cursor (in the last column, the last
// character itself) and forgets the dot or star it was; returns the blanked column.
int deleteFieldChar(EntryField& field);

}  // namespace vqx
