/*
 * Puts the line editor on the screen: the field rules decide what a key does to the field, and the
 * key loop here repaints the one cell that changed. A fresh edit prepares the field first, while a
 * continued one enters the same loop with buffer, cursor and markers as they were left. The name
 * prompts add a frame and the refusal of a blank name on top. All of them share errorShown, which
 * tells the loop that a message box is open for the next key to close.
 */
#include "prompts/entry_field.h"

#include <string>

namespace vqx {

namespace {

// Starts on row 15, just under the name prompt's field on row 14, so the refused entry stays
// readable.
constexpr MessageBox refusal(std::string_view text) {
  return MessageBox({15, 16, 3, 48}, Beep::Half, {16, 18, text});
}
constexpr MessageBox BAD_PATH_CHAR = refusal("INVALID DOS DRIVE/PATH CHARACTER - TRY AGAIN");
constexpr MessageBox BAD_MASK_CHAR = refusal("INVALID DOS FILE MASK CHARACTER - TRY AGAIN");
constexpr MessageBox BAD_DIRECTORY_CHAR = refusal("INVALID DIRECTORY NAME CHARACTER - TRY AGAIN");
constexpr MessageBox BAD_NAME_CHAR = refusal("INVALID DOS FILE NAME CHARACTER - TRY AGAIN");

constexpr MessageBox NOTHING_ENTERED({16, 19, 3, 29}, Beep::Full,
                                     {17, 21, "SOMETHING MUST BE ENTERED"});

constexpr std::string_view CANCEL_HINT = "PRESS 'Esc' TO CANCEL";
constexpr MessageBox prompt(int col, std::string_view text) {
  return MessageBox({11, 13, 7, 42}, Beep::Half, {12, col, text}, {16, 23, CANCEL_HINT});
}
constexpr MessageBox TARGET_MASK_PROMPT = prompt(16, "ENTER TARGET FILE MASK AND PRESS ◄─┘");
constexpr MessageBox ERASE_MASK_PROMPT = prompt(16, "ENTER FILE ERASE MASK AND PRESS ◄─┘");
constexpr MessageBox DIRECTORY_PROMPT = prompt(16, " ENTER DIRECTORY NAME AND PRESS ◄─┘");
constexpr MessageBox TARGET_NAME_PROMPT = prompt(16, "ENTER TARGET FILE NAME AND PRESS ◄─┘");
constexpr MessageBox NEW_NAME_PROMPT = prompt(16, "  ENTER NEW FILE NAME AND PRESS ◄─┘");
// With 37 characters this text starts one column further left, to end in column 51 like the
// 36-character target prompts.
constexpr MessageBox FIND_PROMPT = prompt(15, "ENTER FILE NAME OR MASK AND PRESS ◄─┘");

// The name prompt's field and the single-line frame around it.
constexpr int PROMPT_FIELD_ROW = 14;
// Columns 27 to 38 give twelve cells: eight for the name, one for the dot and three for the
// extension.
constexpr int PROMPT_FIELD_LEFT = 27;
constexpr int PROMPT_FIELD_RIGHT = 38;
constexpr int FRAME_LEFT = 25;
constexpr std::string_view FRAME_TOP = "┌──────────────┐";
constexpr std::string_view FRAME_MIDDLE = "│              │";
constexpr std::string_view FRAME_BOTTOM = "└──────────────┘";

const MessageBox& refusalFor(FieldKind kind) {
  switch (kind) {
    case FieldKind::DrivePath:
      return BAD_PATH_CHAR;
    case FieldKind::TargetMask:
    case FieldKind::EraseMask:
      return BAD_MASK_CHAR;
    case FieldKind::DirectoryName:
      return BAD_DIRECTORY_CHAR;
    case FieldKind::TargetFileName:
    case FieldKind::NewFileName:
    case FieldKind::FindNameOrMask:
      break;
  }
  return BAD_NAME_CHAR;
}

const MessageBox& promptFor(FieldKind kind) {
  switch (kind) {
    case FieldKind::TargetMask:
    case FieldKind::DrivePath:  // never prompted for; paths have their own screen
      return TARGET_MASK_PROMPT;
    case FieldKind::EraseMask:
      return ERASE_MASK_PROMPT;
    case FieldKind::DirectoryName:
      return DIRECTORY_PROMPT;
    case FieldKind::TargetFileName:
      return TARGET_NAME_PROMPT;
    case FieldKind::NewFileName:
      return NEW_NAME_PROMPT;
    case FieldKind::FindNameOrMask:
      break;
  }
  return FIND_PROMPT;
}

// The buffer holds one byte per cell, so a screen column maps straight to an index: column 29 of a
// field starting at 27 shows buffer[2].
void writeCell(Ui& ui, const EntryField& field, int column) {
  const std::size_t p = static_cast<std::size_t>(column - field.leftColumn);
  ui.screen.writeText(field.row, column, std::string_view(field.buffer).substr(p, 1), ui.roles.box);
}

FieldResult runKeyLoop(Ui& ui, EntryField& field) {
  for (;;) {
    ui.screen.placeCursor(field.row, field.cursorColumn, true);
    const Key key = ui.waitKey();
    // A refusal lasts until the next key, which then counts as typed.
    if (field.errorShown) {
      // The call names no box, so errorShown may be set only while a message lies on top;
      // otherwise the prompt itself would be closed.
      ui.boxes.close();
      field.errorShown = false;
    }
    if (key == keys::ESC) {
      field.result = FieldResult::Escaped;
      break;
    }
    if (key == keys::ENTER) {
      field.result = FieldResult::Accepted;
      break;
    }
    if (key == keys::BACKSPACE || key == keys::LEFT) {
      // The argument is evaluated before writeCell runs, so the cell is painted from the buffer
      // after the deletion, as a blank.
      writeCell(ui, field, deleteFieldChar(field));
      continue;
    }
    // Keys that stand for no character must stop here, before their code could be checked and
    // stored as one. F1 ends the edit only in a path field.
    if (key.extended()) {
      if (key == keys::F1 && field.kind == FieldKind::DrivePath) {
        field.result = FieldResult::SelectRequested;
        break;
      }
      continue;
    }
    // The check records a dot or star at the cursor's position, so it must come before the store,
    // which moves the cursor. A dot typed at position 4 sets dotPosition to 4, and the cursor then
    // goes on to 5.
    if (!checkFieldChar(field, key.code)) {
      ui.show(refusalFor(field.kind));
      field.errorShown = true;
      continue;
    }
    writeCell(ui, field, storeFieldChar(field, key.code));
  }
  // Every way out of the loop passes here, and the buffer is kept whatever the result, so that
  // editing can be continued.
  ui.screen.hideCursor();
  return field.result;
}

bool isBlank(const std::string& buffer) {
  return buffer.find_first_not_of(' ') == std::string::npos;
}

// The prompt's end: an all-blank name is refused and editing goes on until there is a name
// or Esc.
std::optional<DosName> settleName(Ui& ui, EntryField& field, FieldResult result) {
  // Only Enter on a blank field loops; Esc leaves at once, even when the field is blank.
  while (result == FieldResult::Accepted && isBlank(field.buffer)) {
    ui.show(NOTHING_ENTERED);
    field.errorShown = true;
    result = continueEditing(ui, field);
  }
  if (result == FieldResult::Escaped) return std::nullopt;
  return DosName(field.buffer);
}

}  // namespace

FieldResult editField(Ui& ui, EntryField& field, std::string_view initialText,
                      std::string_view searchMask) {
  // Row, columns and kind must be set by now: the preparation takes the buffer's width from the
  // columns and its treatment of the initial text from the kind.
  prepareField(field, initialText, searchMask);
  ui.screen.writeText(field.row, field.leftColumn, field.buffer, ui.roles.box);
  return runKeyLoop(ui, field);
}

FieldResult continueEditing(Ui& ui, EntryField& field) { return runKeyLoop(ui, field); }

std::optional<DosName> promptName(Ui& ui, EntryField& field, FieldKind kind,
                                  std::string_view initialText) {
  ui.show(promptFor(kind));
  ui.write(PROMPT_FIELD_ROW - 1, FRAME_LEFT, FRAME_TOP, ui.roles.box);
  ui.write(PROMPT_FIELD_ROW, FRAME_LEFT, FRAME_MIDDLE, ui.roles.box);
  ui.write(PROMPT_FIELD_ROW + 1, FRAME_LEFT, FRAME_BOTTOM, ui.roles.box);

  // Drops the text and markers of an earlier prompt; the position and kind must follow this reset
  // and precede editField.
  field = EntryField{};
  field.row = PROMPT_FIELD_ROW;
  field.leftColumn = PROMPT_FIELD_LEFT;
  field.rightColumn = PROMPT_FIELD_RIGHT;
  field.kind = kind;
  // A name prompt never edits a drive and path, so no search mask lends the field a drive.
  std::optional<DosName> name = settleName(ui, field, editField(ui, field, initialText, {}));
  // The caller may still have to say why the name cannot be used, inside this box.
  if (kind != FieldKind::DirectoryName && kind != FieldKind::NewFileName) ui.boxes.close();
  return name;
}

std::optional<DosName> continuePrompt(Ui& ui, EntryField& field) {
  return settleName(ui, field, continueEditing(ui, field));
}

}  // namespace vqx
