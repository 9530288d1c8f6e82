#pragma once
// The one line editor for every name, mask and path the user types, with the character rules
// of DOS names, masks and paths checked as each key is typed, and the name prompt box.

#include <optional>
#include <string>
#include <string_view>

#include "browser/browser.h"

namespace vqx {

enum class FieldKind {
  DrivePath = 0,
  TargetMask = 2,
  EraseMask = 3,
  DirectoryName = 4,
  TargetFileName = 5,
  NewFileName = 6,
  FindNameOrMask = 7,
};

enum class FieldResult { Accepted, Escaped, SelectRequested };

struct EntryField {
  int row = 0;
  int leftColumn = 0;
  int rightColumn = 0;
  std::string buffer;  // exactly as wide as the field, blank-padded
  int cursorColumn = 0;
  FieldKind kind = FieldKind::TargetMask;
  int dotPosition = 0;
  bool starInName = false;
  bool starInExtension = false;
  bool errorShown = false;
  FieldResult result = FieldResult::Accepted;
};

// Prepares the field from the initial text, shows it and runs the key loop.
FieldResult editField(Browser& b, EntryField& field, std::string_view initialText);
// Runs the key loop again on the unchanged field (after the caller showed a message and set
// errorShown, so that the next key removes it).
FieldResult continueEditing(Browser& b, EntryField& field);

// The name prompt: a box with a 12-column field. Returns the 12-character buffer, or nothing
// when cancelled. For DirectoryName and NewFileName the box stays open (also when
// cancelled) so the caller can show its own message and continueEditing(field); the caller
// closes it then.
std::optional<std::string> promptName(Browser& b, EntryField& field, FieldKind kind,
                                      std::string_view initialText = {});

}  // namespace vqx
