#pragma once
// The one line editor for every name, mask and path the user types, with the character rules
// of DOS names, masks and paths checked as each key is typed, and the name prompt box.
// EntryField, FieldKind and FieldResult live in field_rules.h with the rules themselves.

#include <optional>
#include <string>
#include <string_view>

#include "browser/browser.h"
#include "browser/field_rules.h"

namespace vqx {

// Prepares the field from the initial text, shows it and runs the key loop.
FieldResult editField(Browser& b, EntryField& field, std::string_view initialText);
// Runs the key loop again on the unchanged field (after the caller showed a message and set
// errorShown, so that the next key removes it).
FieldResult continueEditing(Browser& b, EntryField& field);

// The name prompt: a box with a 12-column field. Returns the name or mask typed, without the
// field's blank padding, or nothing when cancelled. initialText pre-fills the field (the source
// name of a target file name prompt); an all-blank field is refused with "SOMETHING MUST BE
// ENTERED". For DirectoryName and NewFileName the box stays open (also when cancelled) so the
// caller can show its own message and continuePrompt(field); the caller closes it then.
std::optional<DosName> promptName(Browser& b, EntryField& field, FieldKind kind,
                                  std::string_view initialText = {});
// After the caller's own message about a prompted name (errorShown set): continueEditing
// with the prompt's refusal of an all-blank field. Returns the name typed, or nothing on
// Esc; the prompt box stays open.
std::optional<DosName> continuePrompt(Browser& b, EntryField& field);

}  // namespace vqx
