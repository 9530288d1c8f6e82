// The file process menu starts each of these items on the highlighted file and gets its keys
// back afterwards; a changed entry shows in the file's line beside the menu and, once the
// menu is left, in the whole line.

#include <gtest/gtest.h>

#include "platform/video/cp437.h"
#include "support/screen_rig.h"

namespace vqx::test {
namespace {

constexpr uint8_t MENU_HIGHLIGHT = 30;

void toItem(ProgramRig& rig, int item) {
  rig.keys.press({keys::RIGHT, keys::ENTER});
  for (int i = 1; i < item; ++i) rig.keys.press(keys::DOWN);
  rig.keys.press(keys::ENTER);
}

TEST(FileMenuItems, EachStartsItsOperationAndReturnsToTheMenu) {
  struct Case {
    int item;
    int row;
    int col;
    std::string_view first;  // what the operation shows first
  };
  const Case cases[] = {
      {5, 6, 27, "Peek Of File:  A.TXT"},
      {7, 12, 16, "  ENTER NEW FILE NAME AND PRESS ◄─┘"},
      {8, 12, 16, "ENTER NEW DATE AND PRESS ◄─┘"},
      {9, 12, 16, "ENTER NEW TIME AND PRESS ◄─┘"},
      {10, 8, 44, " Highlight Attribute "},
  };
  for (const Case& c : cases) {
    ProgramRig rig;
    rig.c().write("A.TXT", "hello");
    rig.openDriveC();
    toItem(rig, c.item);
    const int length = static_cast<int>(cp437::fromUtf8(c.first).size());
    rig.keys.then([&] { EXPECT_EQ(rig.text(c.row, c.col, length), c.first) << c.item; })
        .press(keys::ESC)
        .then([&] {
          // Back in the menu's keys, the item still highlighted.
          EXPECT_EQ(rig.attr(7 + c.item, 40), MENU_HIGHLIGHT) << c.item;
          EXPECT_EQ(rig.text(3, 33, 1), "╔") << c.item;
        })
        .press(keys::ESC);
    rig.run();
    EXPECT_EQ(rig.text(8, 20, 12), "A.TXT       ") << c.item;
    EXPECT_EQ(rig.text(8, 72, 8), "Normal  ") << c.item;
  }
}

TEST(FileMenuItems, AChangedEntryShowsBesideTheMenuAndThenInFull) {
  ProgramRig rig;
  rig.c().write("A.TXT", "hello");
  rig.openDriveC();
  toItem(rig, 8);
  rig.keys.type("010203")
      .press({keys::ENTER, Key::ch(' ')})
      .then([&] {
        EXPECT_EQ(rig.attr(15, 40), MENU_HIGHLIGHT);  // Change Date, the menu still open
        EXPECT_EQ(rig.text(8, 72, 8), "Modified");
        EXPECT_EQ(rig.text(8, 33, 21), "║ Copy              ║");  // in front of the date
      })
      .press(keys::ESC);
  rig.run();
  EXPECT_EQ(rig.text(8, 47, 8), " 1/02/03");
  EXPECT_EQ(rig.text(8, 72, 8), "Modified");
  EXPECT_EQ(rig.text(8, 34, 10), "         5");  // the menu is gone
}

}  // namespace
}  // namespace vqx::test
