/*
 * Checks the typing rules of a field with no screen involved. prepareField builds the blank-padded
 * buffer, the cursor column and the dot position; after that checkFieldChar judges a key,
 * storeFieldChar writes it and deleteFieldChar takes one back. Those three pieces of state have to
 * agree after each step, because whether a key is accepted depends on what is already in the
 * field. The helpers below repeat the editor's check-then-store order, and most cases are tables
 * of keys with the resulting text and the refused positions.
 */
#include "prompts/field_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vqx {
namespace {

// These lists are written out by hand, so a new kind is tested only after it is added here and to
// the list for its rule set.
constexpr FieldKind ALL_KINDS[] = {FieldKind::DrivePath,      FieldKind::TargetMask,
                                   FieldKind::EraseMask,      FieldKind::DirectoryName,
                                   FieldKind::TargetFileName, FieldKind::NewFileName,
                                   FieldKind::FindNameOrMask};
constexpr FieldKind NAME_KINDS[] = {FieldKind::DirectoryName, FieldKind::TargetFileName,
                                    FieldKind::NewFileName};
constexpr FieldKind MASK_KINDS[] = {FieldKind::TargetMask, FieldKind::EraseMask,
                                    FieldKind::FindNameOrMask};

// The name prompt's 12 columns, or the path screen's 64.
EntryField field(FieldKind kind, std::string_view initial = {},
                 std::string_view searchMask = "C:\\*.*") {
  EntryField f;
  f.kind = kind;
  f.row = 14;
  f.leftColumn = kind == FieldKind::DrivePath ? 9 : 27;
  f.rightColumn = kind == FieldKind::DrivePath ? 72 : 38;
  // The columns must be set first, since the size of the buffer follows from them: 27 to 38 gives
  // 12 characters and 9 to 72 gives 64.
  prepareField(f, initial, searchMask);
  return f;
}

// Types keys the way the editor does; '\b' deletes. Returns the indexes of refused keys.
std::vector<int> type(EntryField& f, std::string_view keys) {
  // Indexes count all keys, deletions included. Typing goes on after a refusal, so one case can
  // show several.
  std::vector<int> refused;
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
    // Where char is signed, codes from 0x80 up would otherwise be negative.
    const auto c = static_cast<uint8_t>(keys[i]);
    if (c == '\b')
      deleteFieldChar(f);
    else if (checkFieldChar(f, c))
      storeFieldChar(f, c);
    else
      refused.push_back(i);
  }
  return refused;
}

// Drops the blank padding, so an untouched name field gives an empty string.
std::string text(const EntryField& f) {
  const auto last = f.buffer.find_last_not_of(' ');
  return last == std::string::npos ? "" : f.buffer.substr(0, last + 1);
}

std::string kindName(FieldKind k) { return "kind " + std::to_string(static_cast<int>(k)); }

TEST(FieldRules, ReservedBlankControlAndHighCodesAreRefusedEverywhere) {
  const std::string never = std::string(" \t\x01\x1f\"+,/;<=>[]|:\x7f") + "\x80\xc4\xff";
  for (FieldKind kind : ALL_KINDS)
    for (char c : never) {
      // After one good character, so the first-column rules are not what refuses it.
      EntryField f = field(kind);
      // A path field already begins with a drive and has its cursor after it, so it needs no
      // leading character.
      if (kind != FieldKind::DrivePath) type(f, "A");
      // Kept to show that asking about a character changes neither the text nor the dot.
      const EntryField before = f;
      EXPECT_FALSE(checkFieldChar(f, static_cast<uint8_t>(c)))
          << kindName(kind) << " code " << int(static_cast<uint8_t>(c));
      EXPECT_EQ(f.buffer, before.buffer);
      EXPECT_EQ(f.dotPosition, before.dotPosition);
    }
}

TEST(FieldRules, PunctuationDosAllowsIsTakenEverywhere) {
  for (FieldKind kind : ALL_KINDS)
    for (char c : std::string("!#$%&'()-^_{}@`~09")) {
      EntryField f = field(kind);
      if (kind != FieldKind::DrivePath) type(f, "A");
      EXPECT_TRUE(checkFieldChar(f, static_cast<uint8_t>(c))) << kindName(kind) << " " << c;
    }
}

TEST(FieldRules, StarQuestionMarkAndBackslashDependOnTheRuleSet) {
  struct Case {
    FieldKind kind;
    bool star, question, backslash;
  };
  const Case cases[] = {
      {FieldKind::DrivePath, false, false, true},
      {FieldKind::TargetMask, true, true, false},
      {FieldKind::EraseMask, true, true, false},
      {FieldKind::FindNameOrMask, true, true, false},
      {FieldKind::DirectoryName, false, false, false},
      {FieldKind::TargetFileName, false, false, false},
      {FieldKind::NewFileName, false, false, false},
  };
  for (const Case& c : cases) {
    // Three rule sets show up here: paths take the backslash, masks take both wildcards, and names
    // take none of the three.
    const std::pair<char, bool> checks[] = {{'*', c.star}, {'?', c.question}, {'\\', c.backslash}};
    for (auto [ch, want] : checks) {
      EntryField f = field(c.kind);
      if (c.kind != FieldKind::DrivePath) type(f, "A");
      EXPECT_EQ(checkFieldChar(f, static_cast<uint8_t>(ch)), want) << kindName(c.kind) << " " << ch;
    }
  }
}

struct TypingCase {
  std::string_view keys;
  std::string_view want;
  std::vector<int> refused;
};

void expectTyping(FieldKind kind, const TypingCase& c, std::string_view initial = {}) {
  EntryField f = field(kind, initial);
  // Checking the refused positions as well as the text tells a refused key from one that was
  // accepted and then overwritten.
  EXPECT_EQ(type(f, c.keys), c.refused) << kindName(kind) << " typing \"" << c.keys << "\"";
  EXPECT_EQ(text(f), c.want) << kindName(kind) << " typing \"" << c.keys << "\"";
}

TEST(FieldRules, NamesHaveEightCharactersADotAndThree) {
  // In "A.TXTX" indexes 2 to 4 fill the extension, so the "X" at 5 is refused. In "A.B.C" the
  // second dot is refused but the "C" after it still fits, which gives "A.BC".
  const TypingCase cases[] = {
      {"ABCDEFGHI", "ABCDEFGH", {8}},
      {"ABCDEFGH.TXT", "ABCDEFGH.TXT", {}},
      {"A.TXTX", "A.TXT", {5}},
      {"A.B.C", "A.BC", {3}},
      {".A", "A", {0}},
      {"read.me", "READ.ME", {}},
      {"A.B\b\b.C", "A.C", {}},              // a deleted dot may be typed again
      {"cmakel~1.txt", "CMAKEL~1.TXT", {}},  // aliases are typed as shown
  };
  for (FieldKind kind : NAME_KINDS)
    for (const TypingCase& c : cases) expectTyping(kind, c);
}

TEST(FieldRules, MasksTakeWildcardsOnlyWhereTheyCanMeanSomething) {
  // A star ends its part of the mask: after one in the name just a dot may follow, and after one
  // in the extension nothing may. So in "AB*.T*X?.*" the star at index 5 blocks indexes 6 to 9.
  const TypingCase cases[] = {
      {"*.*", "*.*", {}},
      {"*A", "*", {1}},
      {"A**", "A*", {2}},
      {"AB*.T*X?.*", "AB*.T*", {6, 7, 8, 9}},
      {"??????.??", "??????.??", {}},
      {"ABCDEFGH?", "ABCDEFGH", {8}},
      {".*", "*", {0}},
      {"*.*\bA", "*.A", {}},  // deleting the extension's star lifts the block
      {"A*\bB", "AB", {}},    // and the name part's star
      {"screen~?.p*", "SCREEN~?.P*", {}},
  };
  for (FieldKind kind : MASK_KINDS)
    for (const TypingCase& c : cases) expectTyping(kind, c);
}

TEST(FieldRules, StarInTheLastColumnCanBeDeletedLikeAnyOther) {
  EntryField f = field(FieldKind::TargetMask);
  EXPECT_TRUE(type(f, "ABCDEFGH.TX*").empty());
  EXPECT_EQ(f.cursorColumn, 38);
  // The last column can normally be overwritten, but here it holds a star, which blocks further
  // typing until it is deleted.
  EXPECT_EQ(type(f, "Y"), std::vector<int>{0});
  EXPECT_EQ(deleteFieldChar(f), 38);
  EXPECT_EQ(f.cursorColumn, 38);
  EXPECT_TRUE(type(f, "Y").empty());
  EXPECT_EQ(text(f), "ABCDEFGH.TXY");
}

TEST(FieldRules, TheTwelfthColumnIsOverwrittenAndDeletedInPlace) {
  EntryField f = field(FieldKind::NewFileName);
  // Eleven characters move the cursor from 27 to 38, the last column, which is still blank.
  type(f, "ABCDEFGH.TX");
  EXPECT_EQ(f.cursorColumn, 38);
  EXPECT_EQ(storeFieldChar(f, 'T'), 38);
  EXPECT_EQ(f.cursorColumn, 38);
  // The cursor already stands on a filled column, so this replaces the "T" and does not count as a
  // fourth extension character.
  EXPECT_TRUE(type(f, "z").empty());
  EXPECT_EQ(text(f), "ABCDEFGH.TXZ");
  // First the last character itself, then the one left of the cursor.
  EXPECT_EQ(deleteFieldChar(f), 38);
  // Column 38 is blank by now, so the deletion steps left. The return value is the column that was
  // erased.
  EXPECT_EQ(deleteFieldChar(f), 37);
  EXPECT_EQ(text(f), "ABCDEFGH.T");
  EXPECT_EQ(f.cursorColumn, 37);
}

TEST(FieldRules, DeletingStopsAtTheFirstColumn) {
  EntryField f = field(FieldKind::EraseMask);
  // Two more deletions than there are characters; they must not move the cursor left of column 27.
  type(f, "A\b\b\b");
  EXPECT_EQ(f.cursorColumn, 27);
  EXPECT_EQ(text(f), "");
  EXPECT_TRUE(type(f, "B").empty());
}

TEST(FieldRules, PathsStartWithADriveLetterAndTakeDotsAndBackslashes) {
  EntryField f = field(FieldKind::DrivePath);
  EXPECT_EQ(f.cursorColumn, 12);
  EXPECT_TRUE(type(f, "dos\\util.x\\..").empty());
  EXPECT_EQ(text(f), "C:\\DOS\\UTIL.X\\..");

  // Deleting from the path start erases the drive letter, keeping ":\".
  EntryField g = field(FieldKind::DrivePath, "C:\\D");
  EXPECT_EQ(deleteFieldChar(g), 12);
  // With the path empty, the deletion jumps from column 12 over ":\" to the drive letter in column
  // 9.
  EXPECT_EQ(deleteFieldChar(g), 9);
  EXPECT_EQ(text(g), " :\\");
  EXPECT_EQ(g.cursorColumn, 9);
  // Only a letter goes in the drive column; then the cursor skips ":\".
  EXPECT_EQ(type(g, "1\\.*e"), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(text(g), "E:\\");
  EXPECT_EQ(g.cursorColumn, 12);
}

TEST(FieldRules, PreparingTakesCursorAndDotFromTheText) {
  struct Case {
    FieldKind kind;
    std::string initial;
    std::string searchMask;
    std::string want;
    int cursor;
    int dot;
  };
  // Three characters plus 62 make 65, one more than the field holds, and the result falls back to
  // the root of the same drive. With 61 the path fits exactly, and the cursor rests on the last
  // column, 72.
  const std::string longPath = "D:\\" + std::string(62, 'X');
  const std::string fullPath = "D:\\" + std::string(61, 'X');
  // The dot is counted from one, so README.TXT has it at 7, and 0 means there is none. A drive
  // given in the initial text wins over the one in the search mask.
  const Case cases[] = {
      {FieldKind::TargetFileName, "README.TXT", "", "README.TXT", 37, 7},
      {FieldKind::TargetFileName, "ABCDEFGH.TXT", "", "ABCDEFGH.TXT", 38, 9},
      {FieldKind::TargetMask, "", "", "", 27, 0},
      {FieldKind::DrivePath, "", "A:\\DOS\\*.*", "A:\\", 12, 0},
      {FieldKind::DrivePath, "B:", "C:\\*.*", "B:\\", 12, 0},
      {FieldKind::DrivePath, longPath, "C:\\*.*", "D:\\", 12, 0},
      {FieldKind::DrivePath, fullPath, "C:\\*.*", fullPath, 72, 0},
      {FieldKind::DrivePath, "C:\\DOS", "A:\\*.*", "C:\\DOS", 15, 0},
  };
  for (const Case& c : cases) {
    EntryField f = field(c.kind, c.initial, c.searchMask);
    EXPECT_EQ(f.buffer.size(), static_cast<size_t>(f.rightColumn - f.leftColumn + 1));
    EXPECT_EQ(text(f), c.want) << kindName(c.kind) << " \"" << c.initial << "\"";
    EXPECT_EQ(f.cursorColumn, c.cursor) << kindName(c.kind) << " \"" << c.initial << "\"";
    EXPECT_EQ(f.dotPosition, c.dot) << kindName(c.kind) << " \"" << c.initial << "\"";
  }
}

TEST(FieldRules, APrefilledNameKeepsItsDotRule) {
  EntryField f = field(FieldKind::TargetFileName, "A.TX");
  // The dot already in "A.TX" is known from preparing, so another is refused; "T" fills the third
  // extension place and "Y" finds no room.
  EXPECT_EQ(type(f, ".TY"), (std::vector<int>{0, 2}));
  EXPECT_EQ(text(f), "A.TXT");
}

}  // namespace
}  // namespace vqx
