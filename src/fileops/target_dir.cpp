// The path window: a typed target is checked for its syntax, for being the source itself
// and for existence before it is taken; each refusal is a message that the next key
// removes, and editing goes on with the text as typed.

#include "fileops/target_dir.h"

#include "dos/dos_path.h"
#include "prompts/disk_prompts.h"
#include "prompts/entry_field.h"

namespace vqx {

namespace {

constexpr MessageBox PATH_WINDOW(
    {10, 4, 7, 73}, Beep::None,
    {11, 6, "Enter Target Drive And Path And Press ◄─┘ Or Press 'F1' For Selection"},
    {15, 30, "Press 'Esc' To Cancel"});
constexpr MessageBox NOTHING_ENTERED({15, 25, 4, 30}, Beep::Half,
                                     {16, 27, "SOMETHING MUST BE ENTERED "},
                                     {17, 27, "PRESS ANY KEY TO TRY AGAIN"});
constexpr MessageBox INVALID_PATH({15, 14, 4, 30}, Beep::Half, {16, 16, "   INVALID TARGET PATH"},
                                  {17, 16, " PRESS ANY KEY TO REENTER"});
constexpr MessageBox PATH_MISSING({15, 14, 4, 30}, Beep::Half,
                                  {16, 16, "TARGET PATH DOES NOT EXIST"},
                                  {17, 16, " PRESS ANY KEY TO REENTER"});
constexpr MessageBox CREATE_QUESTION({15, 14, 4, 34}, Beep::Half,
                                     {16, 15, "   PATH NOT ON TARGET DRIVE"},
                                     {17, 15, " DO YOU WANT IT CREATED? (Y/N) "});
constexpr MessageBox PATH_BLOCKED({15, 14, 3, 44}, Beep::Half,
                                  {16, 16, "FILE WITH THIS PATH EXISTS - TRY ANOTHER"});

constexpr int FIELD_ROW = 13;
constexpr int FIELD_LEFT = 9;
constexpr int FIELD_RIGHT = 72;
constexpr std::size_t SCAN_START = 3;  // after the drive letter, the colon and the backslash
constexpr int MAX_NAME_PART = 8;
constexpr int MAX_EXTENSION = 4;  // the dot and three characters

// The frame around the field: one column of blanks on either side of it.
constexpr int FRAME_INNER = FIELD_RIGHT - FIELD_LEFT + 3;

std::string repeated(std::string_view glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += glyph;
  return text;
}

void showPathWindow(Ui& ui) {
  ui.show(PATH_WINDOW);
  const std::string rule = repeated("─", FRAME_INNER);
  ui.write(12, 7, "┌" + rule + "┐", ui.roles.box);
  ui.write(13, 7, "│" + std::string(FRAME_INNER, ' ') + "│", ui.roles.box);
  ui.write(14, 7, "└" + rule + "┘", ui.roles.box);
}

enum class PathProbe { Exists, Missing, Refused, GivenUp };

// Whether the directory exists, found out by opening a file inside it: the open gets as far
// as the name only when every directory on the way is there.
PathProbe probeTargetDir(Browser& b, const std::string& dir) {
  for (;;) {
    const DosReply<> probe = b.dos.probeOpen(joinPath(dir, "a.aaa"));
    // A drive letter that is not mapped is no target, not a missing path to be made.
    if (probe.status.error == doserr::INVALID_DRIVE) return PathProbe::Refused;
    switch (probe.kind) {
      case FileError::None:
      case FileError::FileNotFound:
        return PathProbe::Exists;
      case FileError::AccessDenied:
        return PathProbe::Refused;
      case FileError::PathNotFound:
        return PathProbe::Missing;
      default:
        if (diskReadPrompt(b.ui) != keys::ENTER) return PathProbe::GivenUp;
    }
  }
}

enum class PathCheck { Chosen, Reenter };

// A refusal: the message stays until the next key, which the editor then handles.
PathCheck refuse(Ui& ui, EntryField& field, const MessageBox& message) {
  ui.show(message);
  field.errorShown = true;
  return PathCheck::Reenter;
}

PathCheck offerCreation(FileOps& ops, EntryField& field, const std::string& candidate) {
  Ui& ui = ops.b.ui;
  const bool yes = ui.askYesNo(CREATE_QUESTION);
  ui.boxes.close();
  if (!yes) return PathCheck::Reenter;
  switch (makeTargetPath(ops.b, candidate)) {
    case MakePathResult::PathReady:
      ops.targetDir = candidate;
      return PathCheck::Chosen;
    case MakePathResult::PathCancelled:
      return PathCheck::Reenter;
    case MakePathResult::PathBlockedByFile:
      break;
  }
  return refuse(ui, field, PATH_BLOCKED);
}

PathCheck checkTypedPath(FileOps& ops, FilePurpose purpose, CopyScope scope, EntryField& field) {
  Ui& ui = ops.b.ui;
  if (field.buffer.front() == ' ') return refuse(ui, field, NOTHING_ENTERED);
  if (!targetPathSyntaxValid(field.buffer)) return refuse(ui, field, INVALID_PATH);
  const std::string candidate = typedTargetDir(field.buffer);
  if (refusedAsSourceDir(ops, purpose, scope, candidate))
    return refuse(ui, field, SOURCE_IS_TARGET);
  switch (probeTargetDir(ops.b, candidate)) {
    case PathProbe::Exists:
      ops.targetDir = candidate;
      return PathCheck::Chosen;
    case PathProbe::Refused:
      return refuse(ui, field, INVALID_PATH);
    case PathProbe::GivenUp:
      return PathCheck::Reenter;
    case PathProbe::Missing:
      break;
  }
  // Compare only reads: a missing target is never made for it.
  if (purpose == FilePurpose::Compare) return refuse(ui, field, PATH_MISSING);
  return offerCreation(ops, field, candidate);
}

}  // namespace

bool targetPathSyntaxValid(std::string_view field) {
  int nameLength = 0;
  int extensionLength = 0;  // counting the dot
  bool dotSeen = false;
  for (std::size_t i = SCAN_START; i < field.size() && field[i] != ' '; ++i) {
    const char c = field[i];
    if (c == '\\') {
      if (nameLength == 0 && !dotSeen) return false;
      nameLength = extensionLength = 0;
      dotSeen = false;
    } else if (c == '.') {
      if (dotSeen || nameLength == 0) return false;
      dotSeen = true;
      extensionLength = 1;
    } else if (dotSeen) {
      if (++extensionLength > MAX_EXTENSION) return false;
    } else if (++nameLength > MAX_NAME_PART) {
      return false;
    }
  }
  return true;
}

std::string typedTargetDir(std::string_view field) {
  std::string dir(field.substr(0, field.find(' ')));
  if (!dir.empty() && dir.back() == '\\') dir.pop_back();
  return dir;
}

bool refusedAsSourceDir(FileOps& ops, FilePurpose purpose, CopyScope scope,
                        std::string_view candidate) {
  if (!sameDirectory(ops.b.dos, candidate, ops.sourceDir)) return false;
  if (scope != CopyScope::SingleFile || purpose == FilePurpose::Move) return true;
  return shownDosName(ops.targetName.text()) == shownDosName(ops.sourceName.text());
}

TargetChoice chooseTargetDir(FileOps& ops, FilePurpose purpose, CopyScope scope) {
  Browser& b = ops.b;
  showPathWindow(b.ui);
  EntryField field;
  field.row = FIELD_ROW;
  field.leftColumn = FIELD_LEFT;
  field.rightColumn = FIELD_RIGHT;
  field.kind = FieldKind::DrivePath;
  FieldResult result = editField(b.ui, field, ops.targetDir, b.model.searchMask);
  for (;;) {
    switch (result) {
      case FieldResult::Escaped:
        b.ui.boxes.close();
        return TargetChoice::Cancelled;
      case FieldResult::SelectRequested:
        b.ui.boxes.close();
        return pickTargetDir(ops, purpose, scope);
      case FieldResult::Accepted:
        break;
    }
    if (checkTypedPath(ops, purpose, scope, field) == PathCheck::Chosen)
      return TargetChoice::Chosen;
    result = continueEditing(b.ui, field);
  }
}

}  // namespace vqx
