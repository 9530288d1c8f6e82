/*
 * Runs the field editor and the name prompts from scripted keys to returned text, checking screen
 * cells, box depth, tones and cursor on the way. Each test queues its keys and callbacks first and
 * then starts the prompt; the callbacks copy what they see into locals, which are checked after
 * the prompt returns. The path cases lay out their own field and call editField, while the name
 * cases go through promptName, which puts a box of its own under the field. The EntryField belongs
 * to the test, so its text can outlive one prompt call and be edited further by continuePrompt.
 */
#include "prompts/entry_field.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_rig.h"

namespace vqx {
namespace {

using test::RunRig;

// A prompt's opening and a refused character sound the half beep, and Enter on an empty name the
// full one, so the list of tones tells the two refusals apart.
constexpr Tone HALF_BEEP{600, 0.5};
constexpr Tone FULL_BEEP{600, 1};

std::string kindName(FieldKind k) { return "kind " + std::to_string(static_cast<int>(k)); }

// A prompt's answer as its 12-column field shows it.
std::optional<std::string> answer(const std::optional<DosName>& name) {
  // A cancelled prompt stays distinct from a name, even a short one, because a name is padded with
  // blanks to 12 columns.
  if (!name) return std::nullopt;
  return name->field();
}

// The path screen's field.
EntryField pathField() {
  // Columns 9 to 72 inclusive make a field of 64 characters. editField takes the layout from here,
  // so a path field has no prompt box around it.
  EntryField f;
  f.kind = FieldKind::DrivePath;
  f.row = 13;
  f.leftColumn = 9;
  f.rightColumn = 72;
  return f;
}

// A copy of the screen and sound state at one moment. It has to be taken inside a callback, since
// the boxes may be closed by the time the prompt returns.
struct Seen {
  std::string message;
  std::string field;
  std::vector<Tone> tones;
  int boxes = 0;
};

TEST(EntryField, ARefusedKeyShowsTheKindsMessageAndTheNextKeyClosesItAndIsTyped) {
  struct Case {
    FieldKind kind;
    std::string_view message;
  };
  const Case cases[] = {
      {FieldKind::DrivePath, "INVALID DOS DRIVE/PATH CHARACTER - TRY AGAIN"},
      {FieldKind::TargetMask, "INVALID DOS FILE MASK CHARACTER - TRY AGAIN"},
      {FieldKind::EraseMask, "INVALID DOS FILE MASK CHARACTER - TRY AGAIN"},
      {FieldKind::DirectoryName, "INVALID DIRECTORY NAME CHARACTER - TRY AGAIN"},
      {FieldKind::TargetFileName, "INVALID DOS FILE NAME CHARACTER - TRY AGAIN"},
      {FieldKind::NewFileName, "INVALID DOS FILE NAME CHARACTER - TRY AGAIN"},
      // Find File checks masks but speaks of names.
      {FieldKind::FindNameOrMask, "INVALID DOS FILE NAME CHARACTER - TRY AGAIN"},
  };
  for (const Case& c : cases) {
    RunRig rig;
    rig.browser.model.searchMask = "C:\\*.*";
    const bool path = c.kind == FieldKind::DrivePath;
    const int row = path ? 13 : 14;
    const int left = path ? 9 : 27;
    // 44 columns hold the longest message in the table. This is read before the prompt runs, to
    // compare with the same cells after the path field's refusal box has closed.
    const std::string under = rig.text(16, 18, 44);
    Seen refused, after;
    auto look = [&](Seen& s) {
      s.message = rig.text(16, 18, static_cast<int>(c.message.size()));
      s.field = rig.text(row, left, 6);
      s.tones = rig.speaker.tones;
      s.boxes = rig.boxes.depth();
    };
    // The blank is refused by each of these kinds. The "b" then does two jobs: it closes the
    // refusal box and is stored, which is why the field reads "AB" with no gap.
    rig.keys.type("a ").then([&] { look(refused); }).type("b").then([&] { look(after); });
    rig.keys.press(keys::ENTER);

    std::string result;
    ASSERT_TRUE(RunRig::runs([&] {
      if (path) {
        EntryField f = pathField();
        EXPECT_EQ(editField(rig.browser.ui, f, "", rig.browser.model.searchMask),
                  FieldResult::Accepted);
        result = f.buffer;
      } else {
        EntryField f;
        result = answer(promptName(rig.browser.ui, f, c.kind)).value_or("(cancelled)");
      }
    })) << kindName(c.kind);

    const int base = path ? 0 : 1;  // the prompt box under the field
    EXPECT_EQ(refused.message, c.message) << kindName(c.kind);
    EXPECT_EQ(refused.boxes, base + 1) << kindName(c.kind);
    EXPECT_EQ(refused.tones.back(), HALF_BEEP) << kindName(c.kind);
    EXPECT_EQ(after.boxes, base) << kindName(c.kind);
    // What shows here now is whatever lay under the refusal box, which for a name field is part of
    // the prompt box.
    EXPECT_NE(after.message, c.message) << kindName(c.kind);
    EXPECT_EQ(after.field, path ? "C:\\AB " : "AB    ") << kindName(c.kind);
    // Closing the box and storing the character are silent; an extra tone would mean the second
    // key had been refused too.
    EXPECT_EQ(after.tones.size(), refused.tones.size()) << kindName(c.kind);
    EXPECT_EQ(result.substr(0, path ? 5 : 3), path ? "C:\\AB" : "AB ") << kindName(c.kind);
    if (path) {
      EXPECT_EQ(rig.text(16, 18, 44), under);
    }
  }
}

TEST(EntryField, RefusalBoxStandsAtRow15Column16) {
  RunRig rig;
  std::string top, middle;
  uint8_t textAttr = 0;
  rig.keys.type("?").then([&] {
    top = rig.text(15, 16, 48);
    middle = rig.text(16, 16, 48);
    textAttr = rig.attr(16, 18);
  });
  // One Esc is enough. The key that closes the refusal box is also acted on, so it cancels the
  // prompt as well.
  rig.keys.press(keys::ESC);
  ASSERT_TRUE(RunRig::runs([&] {
    EntryField f;
    EXPECT_FALSE(promptName(rig.browser.ui, f, FieldKind::NewFileName).has_value());
  }));
  // The corner is three bytes in UTF-8, so this compares a single cell.
  EXPECT_EQ(top.substr(0, 3), "╔");
  // The message has 43 characters and starts at column 18; two blanks and the border bring the row
  // to 48 columns.
  EXPECT_EQ(middle, "║ INVALID DOS FILE NAME CHARACTER - TRY AGAIN  ║");
  EXPECT_EQ(textAttr, rig.roles.box.attr());
}

TEST(EntryField, PathFieldStartsWithTheOpenDrive) {
  RunRig rig;
  // Just the drive of the mask goes into the empty field: DOS\UTIL must not show up in it.
  rig.browser.model.searchMask = "C:\\DOS\\UTIL\\*.*";
  struct Look {
    std::string text;
    int cursorRow, cursorCol;
    bool visible;
  };
  Look start{}, erased{}, retyped{};
  auto look = [&](Look& l) {
    l = {rig.text(13, 9, 5), rig.video.cursorRow(), rig.video.cursorCol(),
         rig.video.cursorVisible()};
  };
  rig.keys.then([&] { look(start); }).press(keys::BACKSPACE).then([&] { look(erased); });
  // "e" lands in the erased drive column, in upper case, and the cursor jumps from 9 to 12 over
  // the kept ":\". "x" is then the first character of the path, and F1 ends the editing.
  rig.keys.type("e").then([&] { look(retyped); }).type("x").press(keys::F1);

  EntryField f = pathField();
  FieldResult result{};
  ASSERT_TRUE(RunRig::runs(
      [&] { result = editField(rig.browser.ui, f, "", rig.browser.model.searchMask); }));

  EXPECT_EQ(start.text, "C:\\  ");
  EXPECT_EQ(start.cursorRow, 13);
  EXPECT_EQ(start.cursorCol, 12);
  EXPECT_TRUE(start.visible);
  EXPECT_EQ(rig.attr(13, 9), rig.roles.box.attr());
  // Backspace from the path start erases the drive letter and keeps ":\".
  EXPECT_EQ(erased.text, " :\\  ");
  EXPECT_EQ(erased.cursorCol, 9);
  EXPECT_EQ(retyped.text, "E:\\  ");
  EXPECT_EQ(retyped.cursorCol, 12);
  EXPECT_EQ(result, FieldResult::SelectRequested);
  // F1 hands back the text typed so far, not the text the field started with.
  EXPECT_EQ(f.buffer.substr(0, 5), "E:\\X ");
  EXPECT_EQ(f.buffer.size(), 64u);
  EXPECT_FALSE(rig.video.cursorVisible());
}

TEST(EntryField, F1AndOtherExtendedKeysAreIgnoredInNameFields) {
  RunRig rig;
  // If Right moved the cursor or Del removed a character, "A" and "B" would not end up side by
  // side.
  rig.keys.type("A").press({keys::F1, keys::RIGHT, keys::DEL, keys::F10}).type("B");
  rig.keys.press(keys::ENTER);
  std::optional<std::string> name;
  ASSERT_TRUE(RunRig::runs([&] {
    EntryField f;
    name = answer(promptName(rig.browser.ui, f, FieldKind::TargetMask));
  }));
  EXPECT_EQ(name, "AB          ");
  EXPECT_EQ(rig.speaker.tones, std::vector<Tone>{HALF_BEEP});  // the prompt's own beep only
}

TEST(EntryField, PromptShowsItsTextFrameAndHint) {
  struct Case {
    FieldKind kind;
    int col;
    std::string_view text;
  };
  const Case cases[] = {
      {FieldKind::TargetMask, 16, "ENTER TARGET FILE MASK AND PRESS ◄─┘"},
      {FieldKind::EraseMask, 16, "ENTER FILE ERASE MASK AND PRESS ◄─┘"},
      {FieldKind::DirectoryName, 16, " ENTER DIRECTORY NAME AND PRESS ◄─┘"},
      {FieldKind::TargetFileName, 16, "ENTER TARGET FILE NAME AND PRESS ◄─┘"},
      {FieldKind::NewFileName, 16, "  ENTER NEW FILE NAME AND PRESS ◄─┘"},
      {FieldKind::FindNameOrMask, 15, "ENTER FILE NAME OR MASK AND PRESS ◄─┘"},
  };
  for (const Case& c : cases) {
    RunRig rig;
    std::vector<std::string> rows;
    int cursorCol = 0;
    rig.keys.then([&] {
      // Rows 11 to 17 cover the whole box, so rows[1] is screen row 12 with the text and rows[5]
      // is row 16 with the hint.
      for (int r = 11; r <= 17; ++r) rows.push_back(rig.text(r, 13, 42));
      cursorCol = rig.video.cursorCol();
    });
    rig.keys.press(keys::ESC);
    ASSERT_TRUE(RunRig::runs([&] {
      EntryField f;
      promptName(rig.browser.ui, f, c.kind);
    }));
    ASSERT_EQ(rows.size(), 7u);
    // The border stands in column 13, so text starting in column 16 has 16 - 14 = 2 blanks before
    // it, and text in column 15 has one.
    const std::string pad(static_cast<size_t>(c.col - 14), ' ');
    const std::string line = "║" + pad + std::string(c.text);
    // The texts differ in length, so the comparison stops at the end of the text and leaves out
    // the blanks and the right border.
    EXPECT_EQ(rows[1].substr(0, line.size()), line) << kindName(c.kind);
    EXPECT_EQ(rows[2], "║           ┌──────────────┐             ║") << kindName(c.kind);
    EXPECT_EQ(rows[3], "║           │              │             ║") << kindName(c.kind);
    EXPECT_EQ(rows[4], "║           └──────────────┘             ║") << kindName(c.kind);
    EXPECT_EQ(rows[5], "║         PRESS 'Esc' TO CANCEL          ║") << kindName(c.kind);
    // The inner frame starts at column 25 and is followed by one blank, which puts the first field
    // column at 27.
    EXPECT_EQ(cursorCol, 27) << kindName(c.kind);
    EXPECT_EQ(rig.speaker.tones, std::vector<Tone>{HALF_BEEP}) << kindName(c.kind);
  }
}

TEST(EntryField, TargetNamePromptIsPrefilledAndEnterKeepsTheName) {
  RunRig rig;
  std::string shown;
  int cursorCol = 0;
  rig.keys.then([&] {
    shown = rig.text(14, 27, 12);
    cursorCol = rig.video.cursorCol();
  });
  rig.keys.press(keys::ENTER);
  std::optional<std::string> name;
  ASSERT_TRUE(RunRig::runs([&] {
    EntryField f;
    name = answer(promptName(rig.browser.ui, f, FieldKind::TargetFileName, "README.TXT  "));
  }));
  EXPECT_EQ(shown, "README.TXT  ");
  // Ten characters from column 27 leave the cursor at 37, just after the name, so typing would
  // extend it.
  EXPECT_EQ(cursorCol, 37);
  EXPECT_EQ(name, "README.TXT  ");
  EXPECT_EQ(rig.boxes.depth(), 0);
}

TEST(EntryField, TwelfthCharacterStaysInColumn38AndIsReplaced) {
  RunRig rig;
  int cursorCol = 0;
  // Twelve characters fill columns 27 to 38. The cursor cannot go past the last one, so "Z"
  // replaces the final "T".
  rig.keys.type("ABCDEFGH.TXT").then([&] { cursorCol = rig.video.cursorCol(); });
  rig.keys.type("Z").press(keys::ENTER);
  std::optional<std::string> name;
  ASSERT_TRUE(RunRig::runs([&] {
    EntryField f;
    name = answer(promptName(rig.browser.ui, f, FieldKind::NewFileName));
  }));
  EXPECT_EQ(cursorCol, 38);
  EXPECT_EQ(name, "ABCDEFGH.TXZ");
  // The field can still be read here because this kind of prompt leaves its box on the screen when
  // it returns.
  EXPECT_EQ(rig.text(14, 25, 16), "│ ABCDEFGH.TXZ │");
}

TEST(EntryField, AnEmptyNameIsRefusedAndEditingGoesOn) {
  RunRig rig;
  Seen refused, after;
  rig.keys.press(keys::ENTER).then([&] {
    refused = {rig.text(17, 21, 25), rig.text(14, 27, 12), rig.speaker.tones, rig.boxes.depth()};
  });
  rig.keys.type("x").then([&] {
    after = {rig.text(17, 21, 25), rig.text(14, 27, 12), rig.speaker.tones, rig.boxes.depth()};
  });
  rig.keys.press(keys::ENTER);
  std::optional<std::string> name;
  ASSERT_TRUE(RunRig::runs([&] {
    EntryField f;
    name = answer(promptName(rig.browser.ui, f, FieldKind::EraseMask));
  }));
  EXPECT_EQ(refused.message, "SOMETHING MUST BE ENTERED");
  // The prompt box and the refusal box on top of it.
  EXPECT_EQ(refused.boxes, 2);
  EXPECT_EQ(refused.tones, (std::vector<Tone>{HALF_BEEP, FULL_BEEP}));
  EXPECT_EQ(after.boxes, 1);
  EXPECT_EQ(after.field, "X           ");
  EXPECT_NE(after.message, "SOMETHING MUST BE ENTERED");
  EXPECT_EQ(name, "X           ");
  // A mask prompt closes its own box, unlike the directory and new name prompts tested below.
  EXPECT_EQ(rig.boxes.depth(), 0);
}

TEST(EntryField, DirectoryAndNewNamePromptsStayOpenForTheCaller) {
  for (FieldKind kind : {FieldKind::DirectoryName, FieldKind::NewFileName}) {
    for (Key end : {keys::ENTER, keys::ESC}) {
      RunRig rig;
      rig.keys.type("A").press(end);
      std::optional<std::string> name;
      ASSERT_TRUE(RunRig::runs([&] {
        EntryField f;
        name = answer(promptName(rig.browser.ui, f, kind));
      }));
      EXPECT_EQ(name.has_value(), end == keys::ENTER) << kindName(kind);
      // Esc leaves the box open just as Enter does, so a caller has to close it on both paths.
      EXPECT_EQ(rig.boxes.depth(), 1) << kindName(kind);
      EXPECT_EQ(rig.text(14, 27, 1), "A") << kindName(kind);
    }
  }
}

// Make New Directory's case: the name is taken, the caller says so inside the open prompt
// and editing resumes; an emptied name is still refused.
TEST(EntryField, ContinuePromptRefusesAnEmptiedNameToo) {
  RunRig rig;
  constexpr MessageBox TAKEN({15, 6, 3, 65}, Beep::Half,
                             {16, 8,
                              "DIRECTORY OR FILE WITH THIS NAME ALREADY EXISTS - TRY "
                              "ANOTHER"});
  std::string takenAfterBackspace, refusedText;
  // One queue feeds both prompts: this Enter ends the first, and the keys after it wait for
  // continuePrompt.
  rig.keys.type("OLD").press(keys::ENTER);
  // This Backspace closes the caller's message and also deletes the "D". The two that follow
  // remove "L" and "O", so the Enter after them meets an empty field.
  rig.keys.press(keys::BACKSPACE).then([&] { takenAfterBackspace = rig.text(16, 8, 20); });
  rig.keys.press({keys::BACKSPACE, keys::BACKSPACE, keys::ENTER}).then([&] {
    refusedText = rig.text(17, 21, 25);
  });
  rig.keys.type("NEW").press(keys::ENTER);

  std::optional<std::string> first, second;
  ASSERT_TRUE(RunRig::runs([&] {
    EntryField f;
    first = answer(promptName(rig.browser.ui, f, FieldKind::DirectoryName));
    rig.ui.show(TAKEN);
    // The box was put up by the test and not by the editor. Setting this makes the editor treat it
    // as its own refusal, to be closed by the next key.
    f.errorShown = true;
    second = answer(continuePrompt(rig.browser.ui, f));
  }));
  EXPECT_EQ(first, "OLD         ");
  EXPECT_NE(takenAfterBackspace, "DIRECTORY OR FILE WI");
  EXPECT_EQ(refusedText, "SOMETHING MUST BE ENTERED");
  EXPECT_EQ(second, "NEW         ");
  EXPECT_EQ(rig.boxes.depth(), 1);  // still the prompt, for the caller to close
}

}  // namespace
}  // namespace vqx
