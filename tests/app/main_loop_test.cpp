/*
 * Plays key scripts through the main loop and checks what remains on the screen when messages,
 * panels and reads come to an end. Several tests record the cells in a callback and compare them
 * after later keys. openDriveC queues its keys like press does, so its place among the other calls
 * matters.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/screen_rig.h"

namespace vqx {
namespace {

TEST(MainLoop, TheKeyThatClosesTheRootMessageDoesNothingElse) {
  test::ProgramRig rig;
  // SUB gives the bar a second line to move to; without it a Down that slipped through could go
  // unnoticed.
  rig.c().makeDir("SUB");
  rig.openDriveC();
  test::FakeHost::Cells before{};
  rig.keys.then([&] { before = rig.video.cells(); });
  rig.keys.press(keys::F1);
  rig.keys.then([&] {
    EXPECT_EQ(rig.text(12, 13, 31), " YOU ARE AT THE ROOT DIRECTORY ");
    EXPECT_EQ(rig.text(13, 13, 28), "   PRESS ANY KEY TO CONTINUE");
  });
  rig.keys.press(keys::DOWN);
  rig.run();
  // The box is gone and Down did not move the bar off "(current)".
  EXPECT_EQ(rig.video.cells(), before);
  ASSERT_EQ(rig.speaker.tones.size(), 1u);
  EXPECT_EQ(rig.speaker.tones[0], (Tone{600, 1}));
}

TEST(MainLoop, F3RemovesThePanelsAndTheSameDriveIsReadFromItsRoot) {
  test::ProgramRig rig;
  rig.c().write("SUB/INNER.TXT", "x");
  rig.openDriveC();
  // Down leaves "(current)", the first Enter opens the menu and the second takes Open.
  rig.keys.press({keys::DOWN, keys::ENTER, keys::ENTER});  // open SUB
  rig.keys.press(keys::F3);
  rig.keys.then([&] {
    EXPECT_EQ(rig.text(4, 22, 10), std::string(10, ' '));
    EXPECT_EQ(rig.text(8, 3, 12), std::string(12, ' '));
    EXPECT_EQ(rig.text(20, 12, 3), "   ");
    EXPECT_EQ(rig.text(2, 66, 13), "  1:05:09 pm ");
    EXPECT_EQ(rig.text(24, 3, 8), "Press F1");
    EXPECT_EQ(rig.text(8, 32, 19), " Select Disk Drive ");
    EXPECT_EQ(rig.attr(12, 40), 0x1E);  // the highlight starts on A: again
  });
  rig.openDriveC();
  rig.run();
  // The path is the root again and SUB is listed, although the panels were showing SUB itself
  // before F3.
  EXPECT_EQ(rig.text(4, 22, 7), "C:\\*.* ");
  EXPECT_EQ(rig.text(9, 3, 12), "SUB         ");
}

TEST(MainLoop, KeysWithoutAMeaningChangeNothingButTheClockRuns) {
  test::ProgramRig rig;
  rig.c().write("A.TXT", "x");
  rig.openDriveC();
  test::FakeHost::Cells before{};
  rig.keys.then([&] { before = rig.video.cells(); });
  rig.keys.press({Key::ch('q'), Key::ch('7'), keys::F5, keys::HOME, keys::TAB});
  rig.keys.then([&] { rig.clock.set({1989, 3, 7, 13, 5, 10}); });
  rig.keys.press(Key::ch('z'));
  rig.run();
  EXPECT_EQ(rig.text(2, 66, 13), "  1:05:10 pm ");
  // Rows 1 and 2 are left out because the clock is drawn in row 2.
  EXPECT_TRUE(rig.rowsUnchanged(before, 3, 25));
  EXPECT_TRUE(rig.speaker.tones.empty());
}

TEST(MainLoop, ACancelledReadReturnsToTheDriveMenuWithItsHighlight) {
  test::ProgramRig rig;
  // Three Downs from A: put the bar on D:, in row 15.
  rig.keys.press({keys::DOWN, keys::DOWN, keys::DOWN, keys::ENTER});  // D: is not mapped
  rig.keys.then(
      [&] { EXPECT_EQ(rig.text(12, 10, 45), "DISK NOT READY - PLEASE CORRECT AND PRESS ◄─┘"); });
  // Enter retries the read, which fails again as D: is still not mapped; Esc then gives up.
  rig.keys.press({keys::ENTER, keys::ESC});
  rig.run();
  EXPECT_EQ(rig.text(15, 32, 19), "        D:         ");
  // Unlike after F3, the bar stays on the drive that was tried.
  EXPECT_EQ(rig.attr(15, 40), 0x1E);
  EXPECT_EQ(rig.text(8, 32, 19), " Select Disk Drive ");
}

// A program that quits while keys of its script are still waiting asked less than the test
// expected, and the rig says so.
TEST(MainLoop, AScriptNotUsedUpFailsItsTest) {
  // The quit uses up Esc and Y and leaves Enter over. The rig is built inside the statement
  // because this macro's statement cannot use local variables of the test, and so that a failure
  // reported when the rig is destroyed is caught too.
  EXPECT_NONFATAL_FAILURE(
      {
        test::ProgramRig rig;
        rig.keys.press({keys::ESC, Key::ch('Y'), keys::ENTER});
        EXPECT_EQ(rig.run(), RunEnd::Quit);
      },
      "the program ended before its script was used up");
}

}  // namespace
}  // namespace vqx
