// Erase Directory: the refusals before any removal, the removal with its panel line, and
// the two kinds of failed removal.

#include <gtest/gtest.h>

#include "fileops/erase.h"
#include "support/fileops_rig.h"

namespace vqx::test {
namespace {

std::optional<Resume> eraseDir(FileOpsRig& r) { return r.runDirItem(DirMenuItem::EraseDirectory); }

// Each case builds the same drive anew and only the highlighted entry differs. A refusal takes one
// key and ends in MenuKeys, with the directories still on disk, no erase mark on the entry and no
// box left open.
TEST(EraseDirectory, RefusedBeforeTrying) {
  struct Case {
    const char* what;
    const char* name;
    std::string_view line1;
    std::string_view line2;
  };
  const Case cases[] = {
      {"(current)", "(current)", "CANNOT ERASE CURRENT DIRECTORY", "  PRESS ANY KEY TO CONTINUE"},
      {"holds a file", "FULL", "DIRECTORY NOT EMPTY - CANNOT ERASE",
       "    PRESS ANY KEY TO CONTINUE"},
      {"holds a hidden file", "HID", "DIRECTORY NOT EMPTY - CANNOT ERASE",
       "    PRESS ANY KEY TO CONTINUE"},
      {"holds a subdirectory", "DEEP", "DIRECTORY NOT EMPTY - CANNOT ERASE",
       "    PRESS ANY KEY TO CONTINUE"},
  };
  for (const Case& c : cases) {
    FileOpsRig r;
    r.c().write("full/a.txt");
    r.c().write("hid/h.txt");
    r.c().makeDir("deep/inner");
    // The hidden attribute is what sets this case apart from FULL: it shows that the emptiness
    // test counts files a plain listing would leave out.
    r.setAttributes("C:\\HID\\H.TXT", 0x02);
    r.show();
    // (current) is listed along with DEEP, FULL and HID, so three directories make four entries.
    ASSERT_EQ(r.browser.model.dirCount, 4);
    const int pos = r.dirPos(c.name);
    r.highlightDir(pos);
    r.keys
        .then([&] {
          EXPECT_EQ(r.text(12, 10, static_cast<int>(c.line1.size())), c.line1) << c.what;
          EXPECT_EQ(r.text(13, 10, static_cast<int>(c.line2.size())), c.line2) << c.what;
        })
        .press(keys::ENTER);
    EXPECT_EQ(eraseDir(r), Resume::MenuKeys) << c.what;
    EXPECT_EQ(r.keys.delivered(), 1) << c.what;  // no question, no prompt
    EXPECT_TRUE(r.exists("full") && r.exists("hid") && r.exists("deep")) << c.what;
    EXPECT_FALSE(r.browser.model.isDirErased(pos)) << c.what;
    EXPECT_EQ(r.boxes.depth(), 0) << c.what;
  }
}

// The entry is not dropped from the list after the removal: it keeps its row, with its name
// between angle brackets, and the model marks its position as erased. Success is PollKeys, where a
// refusal gives MenuKeys.
TEST(EraseDirectory, EmptyOneIsRemovedAndMarked) {
  FileOpsRig r;
  r.c().makeDir("keep");
  r.c().makeDir("empty");
  r.show();
  const int pos = r.dirPos("EMPTY");
  r.highlightDir(pos);
  r.keys
      .then([&] { EXPECT_EQ(r.text(12, 9, 45), " DIRECTORY ERASED - PRESS ANY KEY TO CONTINUE"); })
      .press(keys::ENTER);
  EXPECT_EQ(eraseDir(r), Resume::PollKeys);
  EXPECT_FALSE(r.exists("empty"));
  EXPECT_TRUE(r.exists("keep"));
  // Positions start at 1, so entry 1 is on row 8. The brackets enclose a name padded to 12
  // columns, 14 in all.
  EXPECT_EQ(r.text(7 + pos, 2, 14), "<EMPTY       >");
  EXPECT_EQ(r.attr(7 + pos, 2), r.roles.bar.attr());
  EXPECT_TRUE(r.browser.model.isDirErased(pos));
  EXPECT_EQ(r.text(20, 12, 3), "  1");
}

// Write protection or an unready drive goes to the disk prompt; any other refusal to the
// directory's own message. Both retry on Enter and give up on Esc.
TEST(EraseDirectory, FailedRemoval) {
  struct Case {
    const char* what;
    Fault fault;
    int col;
    std::string_view line;
    Key answer;
  };
  const Case cases[] = {
      {"write protected, Enter", Fault::WriteProtected, 15, "DISK NOT READY OR IS WRITE PROTECTED",
       keys::ENTER},
      {"write protected, Esc", Fault::WriteProtected, 15, "DISK NOT READY OR IS WRITE PROTECTED",
       keys::ESC},
      {"other, Enter", Fault::IoError, 10,
       "DISK WRITE PROTECTED OR DIRECTORY HIDDEN AND CANNOT BE ERASED", keys::ENTER},
      {"other, Esc", Fault::IoError, 10,
       "DISK WRITE PROTECTED OR DIRECTORY HIDDEN AND CANNOT BE ERASED", keys::ESC},
  };
  for (const Case& c : cases) {
    FileOpsRig r;
    r.c().makeDir("empty");
    r.show();
    // Entry 1 is (current), so the one directory made here is entry 2.
    r.highlightDir(2);
    // Skips 0 removals and fails 1, so the first try meets the fault and the retry after Enter
    // goes through.
    r.drives.kernel->injectFault(FaultRule{DosCall::RemoveDir, 'C', c.fault, 0, 1});
    // The x must leave the prompt waiting; only the key after it decides between retrying and
    // giving up.
    r.keys
        .then([&] {
          EXPECT_EQ(r.text(12, c.col, static_cast<int>(c.line.size())), c.line) << c.what;
        })
        .press({Key::ch('x'), c.answer});
    const bool removed = c.answer == keys::ENTER;
    // A retry that works puts up the erased message, which takes an Enter of its own; after Esc
    // nothing more waits for a key.
    if (removed) r.keys.press(keys::ENTER);
    EXPECT_EQ(eraseDir(r), removed ? Resume::PollKeys : Resume::MenuKeys) << c.what;
    EXPECT_EQ(r.exists("empty"), !removed) << c.what;
    EXPECT_EQ(r.boxes.depth(), 0) << c.what;
  }
}

// DOS refuses to remove a current directory, so the erase has to move out of it first; C: ends up
// at the root, the parent of EMPTY.
TEST(EraseDirectory, TheOpenDirectoryIsLeftBeforeRemoving) {
  FileOpsRig r;
  r.c().makeDir("empty");
  ASSERT_TRUE(r.drives.kernel->changeDirectory("C:\\EMPTY").ok());
  r.show();
  r.highlightDir(2);
  r.keys.press(keys::ENTER);
  EXPECT_EQ(eraseDir(r), Resume::PollKeys);
  EXPECT_FALSE(r.exists("empty"));
  EXPECT_EQ(r.drives.kernel->currentDirectory('C').value, "\\");
}

TEST(EraseDirectory, AnotherCurrentDirectoryStaysCurrent) {
  FileOpsRig r;
  r.c().makeDir("keep");
  r.c().makeDir("empty");
  ASSERT_TRUE(r.drives.kernel->changeDirectory("C:\\KEEP").ok());
  r.show();
  r.highlightDir(r.dirPos("EMPTY"));
  r.keys.press(keys::ENTER);
  EXPECT_EQ(eraseDir(r), Resume::PollKeys);
  EXPECT_FALSE(r.exists("empty"));
  // The side files are found in DOS's current directory: it must not move.
  EXPECT_EQ(r.drives.kernel->currentDirectory('C').value, "\\KEEP");
}

}  // namespace
}  // namespace vqx::test
