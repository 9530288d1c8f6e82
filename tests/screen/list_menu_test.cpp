// Painting beneath an open list menu: what lies beside the menu shows at once, what lies
// under it only when the menu is taken off.

#include "screen/list_menu.h"

#include <gtest/gtest.h>

#include "support/screen_rig.h"

namespace vqx {
namespace {

TEST(ListMenu, PaintBeneathKeepsTheMenuInFront) {
  test::RunRig rig;
  ListMenu menu(boxedMenuLayout(5, 10, 6, {"Head  "}, {"One   ", "Two   "}, {"Tail  "}));
  menu.open(rig.ui);
  const std::string menuRow = rig.text(8, 10, 8);
  menu.paintBeneath(rig.ui, [&] { rig.ui.write(8, 1, std::string(30, 'x'), 0x07); });
  EXPECT_EQ(rig.text(8, 1, 9), std::string(9, 'x'));
  EXPECT_EQ(rig.text(8, 10, 8), menuRow);
  EXPECT_EQ(rig.text(8, 18, 13), std::string(13, 'x'));
  menu.restoreUnder(rig.ui);
  EXPECT_EQ(rig.text(8, 1, 30), std::string(30, 'x'));
  EXPECT_EQ(rig.text(7, 10, 8), std::string(8, ' '));
}

}  // namespace
}  // namespace vqx
