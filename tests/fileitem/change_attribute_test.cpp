// Change Attribute: the attribute menu, exactly the chosen attribute on disk (archive and
// system bits cleared), the state code and line that follow, and the write prompt.

#include <gtest/gtest.h>

#include "file_item_rig.h"

namespace vqx::test {
namespace {

// Builds one 23-column line of the menu frame. The fill is a string because a box glyph takes
// several bytes in UTF-8, so repeating a char would not work.
std::string rule(const char* left, const char* fill, const char* right) {
  std::string s = left;
  for (int i = 0; i < 21; ++i) s += fill;
  return s + right;
}

// F.TXT highlighted under the file menu, with the screen as it stood then. Position 1 of the list
// is on screen row 8.
struct AttributeRun {
  ItemRig rig;
  int pos = 0;
  FakeHost::Cells before{};

  // The listing is read before the attribute is set, so the list entry keeps the state of the
  // freshly written file while the disk holds the given bits. The snapshot comes last and shows
  // the entry as listed.
  explicit AttributeRun(uint8_t attribute) {
    rig.c().write("f.txt", "text");
    pos = rig.open("F.TXT");
    // System and archive bits too, set after the listing (system files are never listed).
    rig.setAttributes("C:\\F.TXT", attribute);
    before = rig.video.cells();
  }
  int row() const { return 7 + pos; }
  std::optional<Resume> change() { return rig.choose(FileMenuItem::ChangeAttribute); }
};

TEST(ChangeAttribute, MenuWrapsAndEscChangesNothing) {
  AttributeRun t(dosattr::ARCHIVE);
  t.rig.keys
      .then([&] {
        EXPECT_EQ(t.rig.text(7, 43, 23), rule("╔", "═", "╗"));
        EXPECT_EQ(t.rig.text(8, 43, 23), "║ Highlight Attribute ║");
        EXPECT_EQ(t.rig.text(9, 43, 23), "║  Using ↑↓ Keys And  ║");
        EXPECT_EQ(t.rig.text(10, 43, 23), "║     Press ◄─┘       ║");
        EXPECT_EQ(t.rig.text(11, 43, 23), rule("╟", "─", "╢"));
        EXPECT_EQ(t.rig.text(12, 43, 23), "║   Normal            ║");
        EXPECT_EQ(t.rig.text(13, 43, 23), "║   Modified          ║");
        EXPECT_EQ(t.rig.text(14, 43, 23), "║   Read Only         ║");
        EXPECT_EQ(t.rig.text(15, 43, 23), "║   Hidden            ║");
        EXPECT_EQ(t.rig.text(16, 43, 23), "║   Hidden-Read Only  ║");
        EXPECT_EQ(t.rig.text(17, 43, 23), rule("╟", "─", "╢"));
        EXPECT_EQ(t.rig.text(18, 43, 23), "║Press 'Esc' To Cancel║");
        EXPECT_EQ(t.rig.text(19, 43, 23), rule("╚", "═", "╝"));
        // The highlighted item has the menuFrame attribute and the others menuText. The highlight
        // starts on Normal, row 12, and Up from there must land on the last item, row 16.
        EXPECT_EQ(t.rig.attr(12, 50), t.rig.roles.menuFrame);
        EXPECT_EQ(t.rig.attr(16, 50), t.rig.roles.menuText);
      })
      .press(keys::UP)
      .then([&] {
        EXPECT_EQ(t.rig.attr(16, 50), t.rig.roles.menuFrame);
        EXPECT_EQ(t.rig.attr(12, 50), t.rig.roles.menuText);
      })
      .press(keys::ESC);
  EXPECT_EQ(t.change(), Resume::MenuKeys);
  EXPECT_TRUE(t.rig.rowsUnchanged(t.before, 1, 25));
  EXPECT_EQ(t.rig.attributes("C:\\F.TXT"), dosattr::ARCHIVE);
  EXPECT_TRUE(t.rig.speaker.tones.empty());
}

TEST(ChangeAttribute, EveryItemSetsExactlyItsAttribute) {
  struct Case {
    int item;
    uint8_t attribute;
    FileState state;
    const char* shown;
  };
  const Case cases[] = {
      {1, 0x00, FileState::Normal, "Normal  "},
      {2, dosattr::ARCHIVE, FileState::Modified, "Modified"},
      {3, dosattr::READ_ONLY, FileState::ReadOnly, "Read Onl"},
      {4, dosattr::HIDDEN, FileState::Hidden, "Hidden  "},
      {5, dosattr::HIDDEN | dosattr::READ_ONLY, FileState::HiddenReadOnly, "Hiddn-RO"},
  };
  // Both starts hold bits that the chosen item has to clear: Modified from ARCHIVE | HIDDEN must
  // leave just ARCHIVE.
  for (uint8_t start : {uint8_t(dosattr::ARCHIVE | dosattr::SYSTEM | dosattr::READ_ONLY),
                        uint8_t(dosattr::ARCHIVE | dosattr::HIDDEN)}) {
    for (const Case& c : cases) {
      AttributeRun t(start);
      // The highlight starts on item 1, so item 5 takes four Downs.
      for (int i = 1; i < c.item; ++i) t.rig.keys.press(keys::DOWN);
      t.rig.keys.press(keys::ENTER)
          .then([&] {
            EXPECT_EQ(t.rig.text(19, 32, 45), "ATTRIBUTE CHANGED - PRESS ANY KEY TO CONTINUE");
          })
          .press(Key::ch(' '));
      EXPECT_EQ(t.change(), Resume::MenuKeys);
      EXPECT_EQ(t.rig.attributes("C:\\F.TXT"), c.attribute) << c.item << " from " << int(start);
      // READ_ONLY must also reach the host file as a missing owner write permission, and clearing
      // it must give the permission back.
      const auto perms = std::filesystem::status(t.rig.c() / "f.txt").permissions();
      EXPECT_EQ((perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none,
                (c.attribute & dosattr::READ_ONLY) != 0)
          << c.item;
      EXPECT_EQ(t.rig.browser.model.fileState(t.pos), c.state) << c.item;
      // The attribute menu is gone; the file's line shows its new attribute beside the file
      // menu, which is intact.
      EXPECT_EQ(t.rig.text(t.row(), 72, 8), c.shown) << c.item;
      EXPECT_TRUE(t.rig.rowsUnchanged(t.before, 1, 25, {t.row()})) << c.item;
      // The file's row was exempt above, so the menu's columns in it are compared cell by cell.
      // Cells count from 0, row by row, while the screen counts from 1: row 8, column 33 is cell 7
      // * 80 + 32 = 592.
      for (int col = 33; col <= 53; ++col)
        EXPECT_EQ(t.rig.video.at(t.row(), col), t.before[(t.row() - 1) * 80 + col - 1]) << col;
      EXPECT_EQ(t.rig.boxes.depth(), 0);
    }
  }
}

TEST(ChangeAttribute, WritePrompt) {
  for (Key answer : {keys::ENTER, keys::ESC}) {
    const bool retry = answer == keys::ENTER;
    AttributeRun t(dosattr::ARCHIVE);
    // The fault hits one SetAttributes call, so the repeat after Enter succeeds. It is injected
    // after the set-up, which leaves it for the item's own call.
    t.rig.drives.kernel->injectFault(
        FaultRule{DosCall::SetAttributes, 'C', Fault::WriteProtected, 0, 1});
    t.rig.keys.press({keys::DOWN, keys::DOWN, keys::ENTER})
        .then([&] {
          EXPECT_EQ(t.rig.text(12, 15, 36), "DISK NOT READY OR IS WRITE PROTECTED");
          EXPECT_EQ(t.rig.text(16, 43, 23), "║   Hidden-Read Only  ║");  // the menu beneath
        })
        .press(answer);
    if (retry) t.rig.keys.press(Key::ch(' '));
    EXPECT_EQ(t.change(), Resume::MenuKeys);
    EXPECT_EQ(t.rig.attributes("C:\\F.TXT"), retry ? dosattr::READ_ONLY : dosattr::ARCHIVE);
    // After Esc the disk and the list differ: ARCHIVE was set after the listing, and giving up
    // must leave the entry at Normal.
    EXPECT_EQ(t.rig.browser.model.fileState(t.pos),
              retry ? FileState::ReadOnly : FileState::Normal);
    if (!retry) {
      EXPECT_TRUE(t.rig.rowsUnchanged(t.before, 1, 25));
    }
  }
}

}  // namespace
}  // namespace vqx::test
