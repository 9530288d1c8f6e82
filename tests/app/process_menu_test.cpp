/*
 * Opens the directory and file process menus over the panels and checks their image, the wrapping
 * bar, the first item and the refusals for erased entries. Enter on a panel line opens the menu
 * for that line, and a further Enter there takes the highlighted item. When a script ends inside a
 * menu, the menu is still on the screen, so the checks after run() can read it.
 */
#include <gtest/gtest.h>

#include "support/screen_rig.h"

namespace vqx {
namespace {

// Both menus have their top frame in row 3, three headings and a rule, so item 1 stands in row 8
// and item 13 in row 20. The added column skips the left frame.
std::string itemText(const test::ProgramRig& rig, int menuLeft, int item, int width) {
  return rig.text(7 + item, menuLeft + 1, width);
}

TEST(ProcessMenus, DirectoryMenuImageAndWrapAround) {
  test::ProgramRig rig;
  rig.c().makeDir("SUB");
  rig.openDriveC();
  rig.keys.press(keys::ENTER);
  rig.keys.then([&] {
    EXPECT_EQ(rig.text(3, 15, 24), "╔══════════════════════╗");
    EXPECT_EQ(rig.text(4, 15, 24), "║  Highlight Process   ║");
    EXPECT_EQ(rig.text(5, 15, 24), "║  Using ↑↓ Keys And   ║");
    EXPECT_EQ(rig.text(6, 15, 24), "║       Press ◄─┘      ║");
    EXPECT_EQ(rig.text(7, 15, 24), "╟──────────────────────╢");
    EXPECT_EQ(itemText(rig, 15, 1, 22), " Open                 ");
    EXPECT_EQ(itemText(rig, 15, 13, 22), " Find File            ");
    EXPECT_EQ(rig.text(22, 15, 24), "║    Press 'Esc' To    ║");
    EXPECT_EQ(rig.text(23, 15, 24), "║        Cancel        ║");
    EXPECT_EQ(rig.text(24, 15, 24), "╚══════════════════════╝");
    EXPECT_EQ(rig.attr(8, 20), 30);  // item 1 highlighted: the menu attribute
    EXPECT_EQ(rig.attr(9, 20), 14);  // other items: the data colour
    // Frame cells keep the highlighted attribute on lines without the bar; only the inner cells
    // change.
    EXPECT_EQ(rig.attr(9, 15), 30);  // their frame cells
    EXPECT_EQ(rig.attr(4, 20), 30);
  });
  // Up from item 1 wraps to item 13, and the Down queued later wraps back to item 1.
  rig.keys.press(keys::UP);
  rig.keys.then([&] {
    EXPECT_EQ(rig.attr(20, 20), 30);  // Find File
    EXPECT_EQ(rig.attr(8, 20), 14);
  });
  rig.keys.press(keys::DOWN);
  rig.run();
  EXPECT_EQ(rig.attr(8, 20), 30);
  EXPECT_EQ(rig.attr(20, 20), 14);
  EXPECT_TRUE(rig.speaker.tones.empty());
}

TEST(ProcessMenus, FileMenuWrapsToRun) {
  test::ProgramRig rig;
  rig.c().write("A.TXT", "x");
  rig.openDriveC();
  // Right moves to the file panel, Enter opens its menu and Up wraps from Copy to the last item.
  rig.keys.press({keys::RIGHT, keys::ENTER, keys::UP});
  rig.run();
  EXPECT_EQ(rig.text(3, 33, 21), "╔═══════════════════╗");
  EXPECT_EQ(itemText(rig, 33, 1, 19), " Copy              ");
  EXPECT_EQ(itemText(rig, 33, 11, 19), " Run               ");
  // Run is item 11, so its row is 7 + 11 = 18.
  EXPECT_EQ(rig.attr(18, 40), 30);
  EXPECT_EQ(rig.attr(8, 40), 14);
  EXPECT_EQ(rig.text(22, 33, 21), "╚═══════════════════╝");
}

TEST(ProcessMenus, EscRightAfterEnterLeavesTheScreenAsBefore) {
  // Left stands for the directory panel, where the bar already is, so no key is pressed for it.
  for (Key panelKey : {keys::LEFT, keys::RIGHT}) {
    test::ProgramRig rig;
    rig.c().makeDir("SUB");
    rig.c().write("A.TXT", "abc");
    rig.openDriveC();
    test::FakeHost::Cells before{};
    if (panelKey == keys::RIGHT) rig.keys.press(keys::RIGHT);
    // The picture is taken after the bar has changed panels, so the comparison covers just the
    // opening and closing of the menu.
    rig.keys.then([&] { before = rig.video.cells(); });
    rig.keys.press({keys::ENTER, keys::ESC});
    rig.run();
    EXPECT_TRUE(rig.rowsUnchanged(before, 1, 25, {20}));  // the totals row is repainted
  }
}

TEST(ProcessMenus, OpenOnCurrentShowsItsMessageAndKeepsTheMenu) {
  test::ProgramRig rig;
  rig.openDriveC();
  // The bar starts on "(current)", so the first Enter opens its menu and the second chooses Open.
  rig.keys.press({keys::ENTER, keys::ENTER});
  rig.keys.then([&] {
    EXPECT_EQ(rig.text(12, 9, 52), " CURRENT DIRECTORY OPEN - PRESS ANY KEY TO CONTINUE ");
  });
  rig.keys.press(Key::ch(' '));
  rig.run();
  EXPECT_EQ(itemText(rig, 15, 1, 22), " Open                 ");
  // The menu is back with its bar on item 1, ready for another choice.
  EXPECT_EQ(rig.attr(8, 20), 30);
  ASSERT_EQ(rig.speaker.tones.size(), 1u);
  EXPECT_EQ(rig.speaker.tones[0], (Tone{600, 1}));
}

TEST(ProcessMenus, OpenEntersTheHighlightedDirectory) {
  test::ProgramRig rig;
  rig.c().write("DOS/UTIL/X.COM", "x");
  rig.openDriveC();
  // Inside DOS the bar starts on "(current)" again, so the same three keys work one level deeper.
  rig.keys.press({keys::DOWN, keys::ENTER, keys::ENTER});  // Open DOS
  rig.keys.press({keys::DOWN, keys::ENTER, keys::ENTER});  // Open UTIL
  rig.run();
  EXPECT_EQ(rig.text(4, 22, 15), "C:\\DOS\\UTIL\\*.*");
  EXPECT_EQ(rig.text(8, 20, 12), "X.COM       ");
  EXPECT_EQ(rig.text(8, 3, 12), "(current)   ");
}

// An entry erased during the run stays listed, in angle brackets, and Enter on it brings a message
// instead of a menu.
TEST(ProcessMenus, ErasedDirectoryAndDeletedFileAreRefused) {
  test::ProgramRig rig;
  rig.c().makeDir("OLD");
  rig.c().write("A.TXT", "abc");
  rig.openDriveC();
  // Erase Directory on OLD, then Enter on it again.
  rig.keys.press({keys::DOWN, keys::ENTER});
  // Ten Downs from item 1 reach item 11, Erase Directory.
  for (int i = 0; i < 10; ++i) rig.keys.press(keys::DOWN);
  rig.keys.press({keys::ENTER, Key::ch(' '), keys::ENTER});
  rig.keys.then([&] {
    // The brackets take the columns on either side of the 12-column name, so the text starts in
    // column 2, not 3.
    EXPECT_EQ(rig.text(9, 2, 14), "<OLD         >");
    EXPECT_EQ(rig.text(12, 9, 43), " DIRECTORY HAS BEEN ERASED - CANNOT PROCESS");
    EXPECT_EQ(rig.text(13, 9, 35), "          PRESS ANY KEY TO CONTINUE");
  });
  rig.keys.press(Key::ch(' '));
  // Erase the file, then Enter on it again.
  rig.keys.press({keys::RIGHT, keys::ENTER, keys::DOWN, keys::DOWN, keys::DOWN, keys::ENTER,
                  Key::ch('y'), Key::ch(' '), keys::ENTER});
  rig.keys.then([&] {
    // The same marking in the file panel, where names start in column 20.
    EXPECT_EQ(rig.text(8, 19, 14), "<A.TXT       >");
    EXPECT_EQ(rig.text(8, 72, 8), "Deleted ");
    EXPECT_EQ(rig.text(12, 32, 38), "FILE HAS BEEN DELETED - CANNOT PROCESS");
    EXPECT_EQ(rig.text(13, 38, 25), "PRESS ANY KEY TO CONTINUE");
  });
  rig.keys.press(Key::ch(' '));
  rig.run();
  // The disk is checked as well, since the brackets alone would not prove the erasing.
  EXPECT_FALSE(std::filesystem::exists(rig.c() / "OLD"));
  EXPECT_FALSE(std::filesystem::exists(rig.c() / "A.TXT"));
  // An open directory menu would have its corner "╔" in this cell.
  EXPECT_EQ(rig.text(3, 15, 1), "═");  // no menu was opened over the frame
}

TEST(ProcessMenus, MonochromeMenuAttributes) {
  // The argument true gives the rig a monochrome adapter, so no colour setting is needed first.
  test::ProgramRig rig(true);
  rig.openDriveC();
  rig.keys.press(keys::ENTER);
  rig.run();
  EXPECT_EQ(rig.attr(3, 15), 0x70);
  EXPECT_EQ(rig.attr(8, 20), 0x70);  // the bar
  EXPECT_EQ(rig.attr(9, 20), 0x07);  // item texts
  EXPECT_EQ(rig.attr(9, 15), 0x70);
}

}  // namespace
}  // namespace vqx
