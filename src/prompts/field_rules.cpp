#include "prompts/field_rules.h"

#include <algorithm>

namespace vqx {

namespace {

enum class RuleSet { Path, Name, Mask };

// Refused in every field: characters DOS reserves for its own syntax. ":" only ever comes
// with the drive of a path's initial text.
constexpr std::string_view NEVER_TAKEN = "\"+,/;<=>[]|:";

// The printable ASCII range. "~" belongs to it: DOS allows it in names, and every alias
// holds one.
constexpr uint8_t FIRST_TAKEN = '!';
constexpr uint8_t LAST_TAKEN = '~';

// A path longer than this cannot be a DOS path; only its drive is kept.
constexpr std::size_t MAX_PATH_TEXT = 64;

constexpr int NAME_PART = 8;
constexpr int EXTENSION_PART = 3;

RuleSet rulesOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::DrivePath:
      return RuleSet::Path;
    case FieldKind::DirectoryName:
    case FieldKind::TargetFileName:
    case FieldKind::NewFileName:
      return RuleSet::Name;
    case FieldKind::TargetMask:
    case FieldKind::EraseMask:
    case FieldKind::FindNameOrMask:
      break;
  }
  return RuleSet::Mask;
}

uint8_t upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c; }

int width(const EntryField& f) { return f.rightColumn - f.leftColumn + 1; }
int cursorPosition(const EntryField& f) { return f.cursorColumn - f.leftColumn + 1; }

// Eight characters before the dot, three after it.
bool fitsNameParts(const EntryField& f, int p) {
  return f.dotPosition == 0 ? p <= NAME_PART : p - f.dotPosition <= EXTENSION_PART;
}

// Column of the cursor after the last non-blank character, kept inside the field.
int columnAfterText(const EntryField& f) {
  const auto last = f.buffer.find_last_not_of(' ');
  const int textLength = last == std::string::npos ? 0 : static_cast<int>(last) + 1;
  return std::min(f.leftColumn + textLength, f.rightColumn);
}

}  // namespace

void prepareField(EntryField& field, std::string_view initialText, std::string_view searchMask) {
  field.dotPosition = 0;
  field.starInName = false;
  field.starInExtension = false;
  field.errorShown = false;
  field.result = FieldResult::Accepted;

  std::string text(initialText);
  if (field.kind == FieldKind::DrivePath) {
    if (text.size() > MAX_PATH_TEXT) text.resize(2);
    if (text.empty())
      text = searchMask.substr(0, 3);
    else if (text.size() == 2)
      text += '\\';
  }
  text.resize(static_cast<std::size_t>(width(field)), ' ');
  field.buffer = text;

  if (field.kind != FieldKind::DrivePath && text.front() == ' ') {
    field.cursorColumn = field.leftColumn;
    return;
  }
  field.cursorColumn = columnAfterText(field);
  if (field.kind != FieldKind::DrivePath) {
    const auto dot = text.find('.');
    if (dot != std::string::npos) field.dotPosition = static_cast<int>(dot) + 1;
  }
}

bool checkFieldChar(EntryField& field, uint8_t c) {
  if (c < FIRST_TAKEN || c > LAST_TAKEN ||
      NEVER_TAKEN.find(static_cast<char>(c)) != std::string_view::npos)
    return false;
  const int p = cursorPosition(field);
  const RuleSet rules = rulesOf(field.kind);

  if (rules == RuleSet::Path) {
    if (c == '*' || c == '?') return false;
    if (p == 1) return upper(c) >= 'A' && upper(c) <= 'Z';
    return true;
  }

  // Nothing may follow a star in the extension.
  if (rules == RuleSet::Mask && field.starInExtension) return false;
  if (c == '\\') return false;
  if (rules == RuleSet::Name && (c == '*' || c == '?')) return false;

  if (c == '.') {
    if (p == 1 || field.dotPosition != 0) return false;
    field.dotPosition = p;
    return true;
  }
  if (!fitsNameParts(field, p)) return false;
  if (rules == RuleSet::Mask) {
    // A star in the name part covers the rest of it: only the dot may follow.
    if (field.dotPosition == 0 && field.starInName) return false;
    if (c == '*') (field.dotPosition == 0 ? field.starInName : field.starInExtension) = true;
  }
  return true;
}

int storeFieldChar(EntryField& field, uint8_t c) {
  const int column = field.cursorColumn;
  field.buffer[static_cast<std::size_t>(cursorPosition(field) - 1)] = static_cast<char>(upper(c));
  // The drive letter is followed by the fixed ":\" of the initial text.
  if (field.kind == FieldKind::DrivePath && column == field.leftColumn)
    field.cursorColumn = std::min(field.leftColumn + 3, field.rightColumn);
  else
    field.cursorColumn = std::min(column + 1, field.rightColumn);
  return column;
}

int deleteFieldChar(EntryField& field) {
  int p = 0;
  if (field.cursorColumn == field.rightColumn && field.buffer.back() != ' ') {
    // A full field: the cursor sits on the last character, not after it.
    p = width(field);
  } else {
    // Backspace from the path start steps over ":\" to the drive letter.
    if (field.kind == FieldKind::DrivePath && field.cursorColumn == field.leftColumn + 3)
      field.cursorColumn = field.leftColumn + 1;
    field.cursorColumn = std::max(field.cursorColumn - 1, field.leftColumn);
    p = cursorPosition(field);
  }
  char& deleted = field.buffer[static_cast<std::size_t>(p - 1)];
  if (deleted == '.')
    field.dotPosition = 0;
  else if (deleted == '*')
    (field.dotPosition == 0 ? field.starInName : field.starInExtension) = false;
  deleted = ' ';
  return field.leftColumn + p - 1;
}

}  // namespace vqx
