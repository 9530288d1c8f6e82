// Change Date and Change Time: the field the file's own stamp starts as, the cursor and the
// validation in the entry box, the words and host time written, the state codes after a
// change and the write prompt at each of the three calls.

#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <filesystem>
#include <vector>

#include "file_item_rig.h"
#include "fileitem/change_entry.h"

namespace vqx::test {
namespace {

// A local date and time. The host keeps odd seconds, the DOS time word does not, so tests that
// compare times after a change use even ones.
struct Stamp {
  int year, month, day, hour, minute, second;
  std::time_t local() const { return localTime(year, month, day, hour, minute, second); }
};

// F.TXT with a known stamp, highlighted under the file menu, and the screen before the item is
// chosen.
struct StampRun {
  ItemRig rig;
  int pos = 0;
  FakeHost::Cells before{};

  // Stamp and attribute are set before the listing is read, so the list entry and the disk agree
  // when the test starts. The stamp comes after the write, which would otherwise replace it with
  // the current time.
  explicit StampRun(Stamp stamp, uint8_t attribute = 0) {
    rig.c().write("f.txt", "text");
    EXPECT_TRUE(stampHostFile(rig.c() / "f.txt", stamp.local()));
    if (attribute != 0) rig.setAttributes("C:\\F.TXT", attribute);
    pos = rig.open("F.TXT");
    before = rig.video.cells();
  }
  // The eight characters inside the entry box, columns 25 to 32 of row 14.
  std::string field() const { return rig.text(14, 25, 8); }
  // The call needs its namespace: inside the struct the plain name finds this member, which takes
  // no argument.
  std::time_t hostTime() { return test::hostTime(rig.c() / "f.txt"); }
  int row() const { return 7 + pos; }
};

// The afternoon hour tells a 24-hour field from a 12-hour one, and the even second survives a
// change of date unaltered.
constexpr Stamp MAY_1989{1989, 5, 1, 13, 5, 8};

TEST(ChangeDateTime, StartsFromTheFilesOwnStamp) {
  struct Case {
    DateTimeKind kind;
    Stamp stamp;
    const char* field;
  };
  // The last case has an odd second: 9:07:03 is shown as 09:07:02, the step below. A typed second
  // rounds differently, see SecondsAreStoredInEvenSteps.
  const Case cases[] = {
      {DateTimeKind::Date, MAY_1989, "05/01/89"},
      {DateTimeKind::Date, {1999, 12, 31, 0, 0, 0}, "12/31/99"},
      {DateTimeKind::Date, {2000, 1, 5, 0, 0, 0}, "01/05/00"},
      {DateTimeKind::Date, {2026, 3, 7, 10, 20, 30}, "03/07/26"},
      {DateTimeKind::Time, MAY_1989, "13:05:08"},
      {DateTimeKind::Time, {1989, 5, 1, 0, 30, 0}, "00:30:00"},
      {DateTimeKind::Time, {1989, 5, 1, 12, 15, 0}, "12:15:00"},
      {DateTimeKind::Time, {1989, 5, 1, 9, 7, 3}, "09:07:02"},
  };
  for (const Case& c : cases) {
    StampRun t(c.stamp);
    const bool date = c.kind == DateTimeKind::Date;
    t.rig.keys
        .then([&] {
          EXPECT_EQ(t.field(), c.field);
          EXPECT_EQ(t.rig.text(12, 16, 28),
                    date ? "ENTER NEW DATE AND PRESS ◄─┘" : "ENTER NEW TIME AND PRESS ◄─┘");
          EXPECT_EQ(t.rig.text(13, 23, 12), "┌──────────┐");
          EXPECT_EQ(t.rig.text(14, 23, 12), std::string("│ ") + c.field + " │");
          EXPECT_EQ(t.rig.text(15, 23, 12), "└──────────┘");
          EXPECT_EQ(t.rig.text(16, 19, 21), "PRESS 'Esc' TO CANCEL");
          EXPECT_EQ(t.rig.attr(14, 25), t.rig.roles.box.attr());
          EXPECT_TRUE(t.rig.video.cursorVisible());
          // The cursor starts on the first digit, not on the frame or the blank beside it.
          EXPECT_EQ(t.rig.video.cursorCol(), 25);
          EXPECT_EQ(t.rig.video.cursorRow(), 14);
        })
        .press(keys::ESC);
    EXPECT_EQ(t.rig.choose(date ? FileMenuItem::ChangeDate : FileMenuItem::ChangeTime),
              Resume::MenuKeys)
        << c.field;
    EXPECT_TRUE(t.rig.rowsUnchanged(t.before, 1, 25)) << c.field;
    // Esc must not write the shown field back: the file stamped 9:07:03 still has its 3 seconds,
    // although the field read 02.
    EXPECT_EQ(t.hostTime(), c.stamp.local()) << c.field;
    EXPECT_TRUE(t.rig.speaker.tones.empty()) << c.field;
  }
}

// A file of this century keeps its date when Enter takes the field as it starts.
TEST(ChangeDateTime, TheDateOfA2026FileIsAccepted) {
  // The field starts as 03/07/26, so Enter also proves that the year 26 is read back as 2026 and
  // not 1926. The even second lets the host time come out identical.
  const Stamp stamp{2026, 3, 7, 10, 20, 30};
  StampRun t(stamp);
  t.rig.keys.press(keys::ENTER)
      .then([&] { EXPECT_EQ(t.rig.text(17, 10, 40), "DATE CHANGED - PRESS ANY KEY TO CONTINUE"); })
      .press(Key::ch(' '));
  EXPECT_EQ(t.rig.choose(FileMenuItem::ChangeDate), Resume::MenuKeys);
  EXPECT_EQ(t.hostTime(), stamp.local());
  // The list pads a one-digit month with a blank where the entry field has a zero.
  EXPECT_EQ(formatDate(t.rig.browser.model.slotOf(t.pos).date), " 3/07/26");
  EXPECT_EQ(t.rig.boxes.depth(), 0);
}

TEST(ChangeDateTime, DigitsOverwriteAndTheCursorStepsOverSeparators) {
  StampRun t(MAY_1989);
  // The field and the screen column of the cursor after the key. Column 25 is the first digit, 27
  // and 30 are the separators, 32 is the last digit.
  struct Step {
    Key key;
    const char* field;
    int col;
  };
  // The first 1 gives month 15, which is let through because validation waits for Enter. The 2
  // then moves the cursor from 26 over the separator to 28. Backspace only moves left and erases
  // nothing. On the last digit the cursor stays put, so 7 and then 8 both go into column 32.
  // Letters, Tab, F1 and a typed separator change nothing.
  const Step steps[] = {
      {Key::ch('1'), "15/01/89", 26},    {Key::ch('2'), "12/01/89", 28},
      {keys::LEFT, "12/01/89", 26},      {keys::BACKSPACE, "12/01/89", 25},
      {keys::BACKSPACE, "12/01/89", 25}, {keys::RIGHT, "12/01/89", 26},
      {keys::RIGHT, "12/01/89", 28},     {keys::RIGHT, "12/01/89", 29},
      {keys::RIGHT, "12/01/89", 31},     {keys::RIGHT, "12/01/89", 32},
      {keys::RIGHT, "12/01/89", 32},     {Key::ch('7'), "12/01/87", 32},
      {Key::ch('8'), "12/01/88", 32},    {Key::ch('a'), "12/01/88", 32},
      {keys::TAB, "12/01/88", 32},       {keys::F1, "12/01/88", 32},
      {Key::ch('/'), "12/01/88", 32},
  };
  // The checks run later, while choose() works through the queued keys. They may refer to s
  // because it names an element of steps, which outlives that call.
  for (const Step& s : steps)
    t.rig.keys.press(s.key).then([&t, &s] {
      EXPECT_EQ(t.field(), s.field) << s.col;
      EXPECT_EQ(t.rig.video.cursorCol(), s.col) << s.field;
    });
  // Enter accepts the field and the blank closes the confirmation.
  t.rig.keys.press({keys::ENTER, Key::ch(' ')});
  EXPECT_EQ(t.rig.choose(FileMenuItem::ChangeDate), Resume::MenuKeys);
  // A change of date must keep the time of day, 13:05:08.
  EXPECT_EQ(t.hostTime(), (Stamp{1988, 12, 1, 13, 5, 8}).local());
}

// The refusal stays until the next key, which both removes it and counts as typed.
TEST(ChangeDateTime, AnInvalidFieldIsRefusedUntilCorrected) {
  struct Case {
    FileMenuItem item;
    const char* typed;
    const char* refusal;
    std::vector<Key> fix;  // the first key also closes the refusal
    const char* fixed;
    Stamp stored;
  };
  // In the first case 0431 makes 04/31/89 and leaves the cursor on the year. Backspace steps back
  // over the separator to the second digit of the day, where 0 gives 04/30/89. In the second, 2400
  // makes 24:00:08 with the cursor on the seconds; three Lefts pass both minute digits and reach
  // the second digit of the hour, where 3 gives 23:00:08.
  const Case cases[] = {
      {FileMenuItem::ChangeDate,
       "0431",
       "INVALID DATE - TRY AGAIN",
       {keys::BACKSPACE, Key::ch('0')},
       "04/30/89",
       {1989, 4, 30, 13, 5, 8}},
      {FileMenuItem::ChangeTime,
       "2400",
       "INVALID TIME - TRY AGAIN",
       {keys::LEFT, keys::LEFT, keys::LEFT, Key::ch('3')},
       "23:00:08",
       {1989, 5, 1, 23, 0, 8}},
  };
  for (const Case& c : cases) {
    StampRun t(MAY_1989);
    t.rig.keys.type(c.typed)
        .press(keys::ENTER)
        .then([&] {
          EXPECT_EQ(t.rig.text(17, 18, 24), c.refusal);
          // Asserted rather than expected, since the next line indexes the first tone.
          ASSERT_EQ(t.rig.speaker.tones.size(), 1u);
          EXPECT_EQ(t.rig.speaker.tones[0], (Tone{600, 1}));
        })
        .press(c.fix.front())
        .then([&] { EXPECT_NE(t.rig.text(17, 18, 24), c.refusal); });
    // Starts at 1 because the first key of the fix was already pressed to close the refusal.
    for (std::size_t i = 1; i < c.fix.size(); ++i) t.rig.keys.press(c.fix[i]);
    t.rig.keys.then([&] { EXPECT_EQ(t.field(), c.fixed); }).press({keys::ENTER, Key::ch(' ')});
    EXPECT_EQ(t.rig.choose(c.item), Resume::MenuKeys) << c.refusal;
    EXPECT_EQ(t.hostTime(), c.stored.local()) << c.refusal;
  }
}

TEST(ChangeDateTime, SecondsAreStoredInEvenSteps) {
  struct Case {
    const char* typed;
    int storedSecond;
    const char* shown;
  };
  // The word counts steps of two seconds. 7 is 3.5 steps and goes to 4, stored as 8; 5 is 2.5
  // steps and goes to 2, stored as 4; 59 would go to 30 steps, a 60th second, and is held at 29,
  // stored as 58.
  const Case cases[] = {
      {"235959", 58, "11:59:58 PM"},
      {"100007", 8, "10:00:08 AM"},
      {"100005", 4, "10:00:04 AM"},
  };
  for (const Case& c : cases) {
    StampRun t(MAY_1989);
    t.rig.keys.type(c.typed)
        .press(keys::ENTER)
        .then(
            [&] { EXPECT_EQ(t.rig.text(17, 10, 40), "TIME CHANGED - PRESS ANY KEY TO CONTINUE"); })
        .press(Key::ch(' '));
    EXPECT_EQ(t.rig.choose(FileMenuItem::ChangeTime), Resume::MenuKeys) << c.typed;
    // Hour and minute come from the typed digits, so 235959 expects 23:59 and rounding the seconds
    // must not carry into the minute.
    const int hour = (c.typed[0] - '0') * 10 + (c.typed[1] - '0');
    const int minute = (c.typed[2] - '0') * 10 + (c.typed[3] - '0');
    EXPECT_EQ(t.hostTime(), (Stamp{1989, 5, 1, hour, minute, c.storedSecond}).local()) << c.typed;
    // The low five bits of the time word hold the seconds halved: 58 is stored as 29.
    EXPECT_EQ(t.rig.browser.model.slotOf(t.pos).time & 0x1F, c.storedSecond / 2) << c.typed;
    // The file's line beside the menu shows the new time at once.
    EXPECT_EQ(t.rig.text(t.row(), 58, 11), c.shown) << c.typed;
  }
}

// Setting the stamp marks the file changed since its backup: on disk the archive bit, in the
// list Normal becomes Modified; the other codes already read the same with that bit.
TEST(ChangeDateTime, StateCodesAfterAChange) {
  struct Case {
    uint8_t attribute;
    FileState state;
    const char* shown;
  };
  const Case cases[] = {
      {0x00, FileState::Modified, "Modified"},
      {dosattr::ARCHIVE, FileState::Modified, "Modified"},
      {dosattr::READ_ONLY, FileState::ReadOnly, "Read Onl"},
      {dosattr::HIDDEN, FileState::Hidden, "Hidden  "},
      {dosattr::HIDDEN | dosattr::READ_ONLY, FileState::HiddenReadOnly, "Hiddn-RO"},
  };
  for (const Case& c : cases) {
    StampRun t(MAY_1989, c.attribute);
    // Four digits replace month and day only; the year stays, giving 01/02/89.
    t.rig.keys.type("0102").press({keys::ENTER, Key::ch(' ')});
    EXPECT_EQ(t.rig.choose(FileMenuItem::ChangeDate), Resume::MenuKeys);
    EXPECT_EQ(t.rig.browser.model.fileState(t.pos), c.state) << int(c.attribute);
    // The attribute read back from disk must decode to the same state as the list entry, so a
    // later listing would show no difference.
    EXPECT_EQ(fileStateOf(t.rig.attributes("C:\\F.TXT")), c.state) << int(c.attribute);
    EXPECT_EQ(t.rig.text(t.row(), 72, 8), c.shown) << int(c.attribute);
    EXPECT_EQ(t.hostTime(), (Stamp{1989, 1, 2, 13, 5, 8}).local()) << int(c.attribute);
  }
}

// Enter at the write prompt repeats the call that failed; Esc leaves file and entry as they
// were.
TEST(ChangeDateTime, WritePromptAtEachCall) {
  struct Case {
    DosCall call;
    Key answer;
  };
  const Case cases[] = {
      {DosCall::Open, keys::ENTER},        {DosCall::Open, keys::ESC},
      {DosCall::SetFileTime, keys::ENTER}, {DosCall::SetFileTime, keys::ESC},
      {DosCall::Close, keys::ENTER},       {DosCall::Close, keys::ESC},
  };
  for (const Case& c : cases) {
    const bool retry = c.answer == keys::ENTER;
    StampRun t(MAY_1989);
    // One failure of the named call, injected after the set-up so that the item itself meets it.
    // The repeat after Enter then succeeds.
    t.rig.drives.kernel->injectFault(FaultRule{c.call, 'C', Fault::WriteProtected, 0, 1});
    t.rig.keys.type("0102")
        .press(keys::ENTER)
        .then([&] { EXPECT_EQ(t.rig.text(12, 15, 36), "DISK NOT READY OR IS WRITE PROTECTED"); })
        .press(c.answer);
    if (retry)
      t.rig.keys
          .then([&] {
            EXPECT_EQ(t.rig.text(17, 10, 40), "DATE CHANGED - PRESS ANY KEY TO CONTINUE");
          })
          .press(Key::ch(' '));
    EXPECT_EQ(t.rig.choose(FileMenuItem::ChangeDate), Resume::MenuKeys);
    const Stamp want = retry ? Stamp{1989, 1, 2, 13, 5, 8} : MAY_1989;
    // The hard case is Esc at Close: the new time has been set by then, yet the file must end up
    // with its old stamp.
    EXPECT_EQ(t.hostTime(), want.local()) << int(c.call) << retry;
    EXPECT_EQ(t.rig.browser.model.fileState(t.pos), retry ? FileState::Modified : FileState::Normal)
        << int(c.call) << retry;
    // Checked after both answers: list and disk must agree whether the change went through or was
    // given up.
    EXPECT_EQ(fileStateOf(t.rig.attributes("C:\\F.TXT")), t.rig.browser.model.fileState(t.pos))
        << int(c.call) << retry;
    EXPECT_EQ(t.rig.boxes.depth(), 0);
    if (!retry) {
      EXPECT_TRUE(t.rig.rowsUnchanged(t.before, 1, 25)) << int(c.call);
    }
  }
}

// A link to a file outside every drive shows that file's stamp, which stays its own: the
// change is refused at the write prompt, as Change Attribute refuses it, and the outside file
// keeps its time and gets no stored attribute.
TEST(ChangeDateTime, ALinkOutOfTheDriveIsRefused) {
  for (const DateTimeKind kind : {DateTimeKind::Date, DateTimeKind::Time}) {
    const bool date = kind == DateTimeKind::Date;
    // A directory of its own, not below the host directory of drive C:, so the link leads off the
    // drive.
    TempDir outside;
    const auto pointed = outside.write("f.txt", "text");
    ASSERT_TRUE(stampHostFile(pointed, MAY_1989.local()));
    ItemRig rig;
    std::filesystem::create_symlink(pointed, rig.c() / "f.txt");
    // The rig is used directly because StampRun would write a regular f.txt where the link has to
    // be.
    rig.open("F.TXT");
    // No fault is injected here. The refusal is lasting, so Enter brings the same prompt back, and
    // only Esc ends the item.
    rig.keys.type(date ? "0102" : "1010")
        .press(keys::ENTER)
        .then([&] { EXPECT_EQ(rig.text(12, 15, 36), "DISK NOT READY OR IS WRITE PROTECTED"); })
        .press(keys::ENTER)
        .then([&] { EXPECT_EQ(rig.text(12, 15, 36), "DISK NOT READY OR IS WRITE PROTECTED"); })
        .press(keys::ESC);
    EXPECT_EQ(rig.choose(date ? FileMenuItem::ChangeDate : FileMenuItem::ChangeTime),
              Resume::MenuKeys)
        << date;
    EXPECT_EQ(hostTime(pointed), MAY_1989.local()) << date;
    // With no buffer and size 0 getxattr reports the length of the value, so -1 means that no such
    // attribute could be read from the outside file.
    EXPECT_EQ(getxattr(pointed.c_str(), "user.DOSATTRIB", nullptr, 0), -1) << date;
  }
}

}  // namespace
}  // namespace vqx::test
