/*
 * Runs the two disk prompts against a scripted rig. Keys and callbacks are queued before the
 * prompt starts, so a callback sees the screen as it stands once the keys ahead of it have been
 * read. One test checks the keys, box, beep and restored screen, and the other swaps the folder
 * behind drive A: while a short name from the earlier contents is known.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "prompts/disk_prompts.h"
#include "support/screen_rig.h"

namespace vqx {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes gives characters.
// "◄─┘" is nine bytes but 3 screen cells.
int glyphs(const std::string& utf8) {
  int n = 0;
  for (unsigned char ch : utf8) n += (ch & 0xC0) != 0x80;
  return n;
}

TEST(DiskPrompts, OnlyEnterOrEscEndThemAndTheScreenComesBack) {
  struct Case {
    Key (*prompt)(Ui&);
    Key answer;
    int row12col;
    const char* row12;
    int row13col;
    const char* row13;
  } cases[] = {
      {diskReadPrompt, keys::ENTER, 10, "DISK NOT READY - PLEASE CORRECT AND PRESS ◄─┘", 21,
       "(PRESS 'Esc' TO CANCEL)"},
      {diskWritePrompt, keys::ESC, 15, "DISK NOT READY OR IS WRITE PROTECTED", 10,
       "PLEASE CORRECT AND PRESS ◄─┘ OR 'Esc' TO CANCEL"},
  };
  for (const auto& c : cases) {
    test::RunRig rig;
    rig.screen.writeText(12, 20, "UNDER THE BOX", 0x0E);
    const auto before = rig.video.cells();
    rig.keys.press({Key::ch('a'), Key::ch('7'), keys::F1, keys::TAB});
    rig.keys.then([&] {
      EXPECT_EQ(rig.text(12, c.row12col, glyphs(c.row12)), c.row12);
      EXPECT_EQ(rig.text(13, c.row13col, glyphs(c.row13)), c.row13);
      EXPECT_EQ(rig.text(11, 8, 1), "╔");
      // The clock keeps running while the prompt waits.
      rig.clock.set({1989, 3, 7, 13, 5, 11});
    });
    rig.keys.press(keys::F2);
    rig.keys.press(c.answer);
    Key got{};
    ASSERT_TRUE(test::RunRig::runs([&] { got = c.prompt(rig.ui); }));
    EXPECT_EQ(got, c.answer);
    // Four keys before the callback, F2 after it and the answer make six.
    EXPECT_EQ(rig.keys.delivered(), 6);
    ASSERT_EQ(rig.speaker.tones.size(), 1u);
    EXPECT_EQ(rig.speaker.tones[0], (Tone{600, 1}));
    EXPECT_EQ(rig.text(2, 66, 13), "  1:05:11 pm ");
    // Apart from the clock, the screen is as it was.
    EXPECT_TRUE(rig.rowsUnchanged(before, 3, 25));
  }
}

// Enter at a disk prompt on a floppy means another disk may be in: its names are its own,
// not the ones the disk before it gave.
TEST(DiskPrompts, EnterTakesTheFloppyAsItIsNow) {
  for (Key (*prompt)(Ui&) : {diskReadPrompt, diskWritePrompt}) {
    test::TempDir disk;
    test::TempDir shelf;
    test::RunRig rig({DriveMapping{'A', disk.path().string(), false, 0}});
    disk.write("quarterly report.txt", "first disk");
    // Both long names shorten to QUARTE~1.TXT, so a mapping kept from the first disk would lead to
    // the wrong file.
    ASSERT_EQ(rig.dos.findFirst("A:\\*.*", searchattr::LISTING).value.name, "QUARTE~1.TXT");
    std::filesystem::rename(disk.path(), shelf.path() / "disk1");
    disk.write("quarterly budget.txt", "second disk");
    rig.keys.press(keys::ENTER);
    ASSERT_TRUE(test::RunRig::runs([&] { EXPECT_EQ(prompt(rig.ui), keys::ENTER); }));
    const DosReply<uint16_t> opened = rig.dos.openHandle("A:\\QUARTE~1.TXT", OpenMode::Read);
    ASSERT_TRUE(opened.ok());
    // The buffer is longer than the 11 bytes of text, so the count shows where the file ends.
    std::string text(16, ' ');
    EXPECT_EQ(rig.dos.readToString(opened.value, text, text.size()).value, 11);
    EXPECT_EQ(text.substr(0, 11), "second disk");
    rig.dos.closeHandle(opened.value);
  }
}

}  // namespace
}  // namespace vqx
