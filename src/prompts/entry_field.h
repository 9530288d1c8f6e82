#pragma once
// The one line editor for every name, mask and path the user types, with the character rules
// of DOS names, masks and paths checked as each key is typed, and the name prompt box.
// EntryField, FieldKind and FieldResult live in field_rules.h with the rules themselves.

#include <optional>
#include <string>
#include <string_view>

#include "dos/dos_name.h"
#include "prompts/field_rules.h"
#include "screen/ui.h"

namespace vqx {

// Prepares the field from the initial text, shows it and runs the key loop. searchMask gives
// an empty drive-and-path field its drive.
FieldResult editField(Ui& ui, EntryField& field, std::string_view initialText,
                      std::string_view searchMask);
// Runs the key loop again on the unchanged field (after the caller showed a message and set
// errorShown, so that the next key removes it).
FieldResult continueEditing(Ui& ui, EntryField& field);

// The name prompt: a box with a 12-column field. Returns the name or mask typed, without the
// field's blank padding, or nothing when cancelled. initialText pre-fills the field (the source
// name of a target file name prompt); an all-blank field is refused with "SOMETHING MUST BE
// ENTERED". For DirectoryName and NewFileName the box stays open (also when cancelled) so the
// caller can show its own message and continuePrompt(field); the caller closes it then.
std::optional<DosName> promptName(Ui& ui, EntryField& field, FieldKind kind,
                                  std::string_view initialText = {});
// After the caller's own message about a prompted name (errorShown set): continueEditing
// with the prompt's refusal of an all-blank field. Returns the name typed, or nothing on
// Esc; the prompt box stays open.
std::optional<DosName> continuePrompt(Ui& ui, EntryField& field);

}  // namespace vqx
