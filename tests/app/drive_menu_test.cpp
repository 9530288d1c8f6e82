/*
 * Drives the whole program through a scripted keyboard and checks the drive menu, the quit
 * question, the clock and the colour choice. A test queues keys and callbacks on the rig, then
 * run() plays them in order; a callback inspects the screen at its place in the script, and the
 * checks after run() see the final screen. Screen positions count from 1, and attributes hold the
 * background in the high four bits, so 0x1E is 14 on 1.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "browser/clock_line.h"
#include "support/screen_rig.h"

namespace vqx {
namespace {

// Eight blanks, two characters of drive name and nine blanks fill the 19 columns inside the menu
// frame.
std::string driveLine(const char* drive) {
  return std::string(8, ' ') + drive + std::string(9, ' ');
}

// Binary mode keeps the carriage returns, which the colour file tests compare.
std::string fileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(DriveMenu, OpensWithItsTextsAndTheBarOnA) {
  test::ProgramRig rig;
  rig.run();
  EXPECT_EQ(rig.text(8, 32, 19), " Select Disk Drive ");
  EXPECT_EQ(rig.text(9, 32, 19), " Using ↑↓ Keys And ");
  EXPECT_EQ(rig.text(10, 32, 19), "      Press ◄─┘    ");
  EXPECT_EQ(rig.text(11, 31, 21), "╟───────────────────╢");
  EXPECT_EQ(rig.text(16, 31, 21), "╟───────────────────╢");
  EXPECT_EQ(rig.text(17, 32, 19), "  Press 'Esc' To   ");
  EXPECT_EQ(rig.text(18, 32, 19), " Cancel - 'F1' To  ");
  EXPECT_EQ(rig.text(19, 32, 19), "  Change Colors    ");
  const char* drives[] = {"A:", "B:", "C:", "D:"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rig.text(12 + i, 32, 19), driveLine(drives[i]));
    // The four list lines are rows 12 to 15; the bar on the first shows the panel background, the
    // others black.
    EXPECT_EQ(rig.attr(12 + i, 40), i == 0 ? 0x1E : 0x0E) << drives[i];
  }
  EXPECT_EQ(rig.attr(11, 31), 0x1E);
  EXPECT_EQ(rig.attr(11, 40), 0x0E);  // the separators' lines are in the panel colours
}

// The list shows four drives at a time. Four Downs from A: reach E:, which pushes A: out at the
// top, and 21 more reach Z:, the 26th letter. The first Up and the last Down hit the ends, hence
// two beeps.
TEST(DriveMenu, ScrollsAndRefusesAtBothEnds) {
  test::ProgramRig rig;
  rig.keys.press(keys::UP);  // on A: in line 1: refused
  for (int i = 0; i < 4; ++i) rig.keys.press(keys::DOWN);
  bool checkedScroll = false;
  rig.keys.then([&] {
    EXPECT_EQ(rig.text(12, 32, 19), driveLine("B:"));
    EXPECT_EQ(rig.text(15, 32, 19), driveLine("E:"));
    EXPECT_EQ(rig.attr(15, 40), 0x1E);
    EXPECT_EQ(rig.attr(14, 40), 0x0E);
    checkedScroll = true;
  });
  for (int i = 0; i < 21; ++i) rig.keys.press(keys::DOWN);  // down to Z: on line 4
  rig.keys.press(keys::DOWN);                               // refused
  rig.run();
  // Without this flag a callback that never ran would let the test pass unnoticed.
  EXPECT_TRUE(checkedScroll);
  EXPECT_EQ(rig.text(12, 32, 19), driveLine("W:"));
  EXPECT_EQ(rig.text(15, 32, 19), driveLine("Z:"));
  EXPECT_EQ(rig.attr(15, 40), 0x1E);
  ASSERT_EQ(rig.speaker.tones.size(), 2u);
  EXPECT_EQ(rig.speaker.tones[0], (Tone{600, 1}));
  EXPECT_EQ(rig.speaker.tones[1], (Tone{600, 1}));
}

TEST(QuitQuestion, IgnoresOtherKeysAndNLeavesTheMenuWaiting) {
  test::ProgramRig rig;
  // The first Esc opens the question; the second Esc, Enter and x must leave it standing.
  rig.keys.press({keys::ESC, keys::ESC, keys::ENTER, Key::ch('x')});
  rig.keys.then([&] { EXPECT_EQ(rig.text(12, 26, 32), "  SURE YOU WISH TO QUIT (Y/N)?  "); });
  rig.keys.press({Key::ch('n'), keys::DOWN});
  EXPECT_EQ(rig.run(), RunEnd::InputClosed);
  EXPECT_EQ(rig.text(12, 32, 19), driveLine("A:"));
  // Row 13 is B:, one line below the start.
  EXPECT_EQ(rig.attr(13, 40), 0x1E);  // Down still moved the bar: the menu kept waiting
  EXPECT_TRUE(rig.speaker.tones.empty());
}

TEST(QuitQuestion, YEndsAndClearsTheScreen) {
  for (char yes : {'Y', 'y'}) {
    test::ProgramRig rig;
    rig.keys.press({keys::ESC, Key::ch(static_cast<uint8_t>(yes))});
    EXPECT_EQ(rig.run(), RunEnd::Quit);
    for (int r : {1, 12, 25}) {
      EXPECT_EQ(rig.row(r), std::string(80, ' '));
      // Attribute 7 is light grey on black, the default of clearScreen.
      EXPECT_EQ(rig.attr(r, 40), 7);
    }
  }
}

// Covers the turns of the twelve-hour clock: hour 0 reads 12 am, hour 12 reads 12 pm and hour 13
// reads 1 pm. A one-digit hour gets an extra blank, so the text stays 13 columns wide and covers
// the previous one.
TEST(Clock, TextsOfTheTitleRow) {
  struct Case {
    LocalTime t;
    const char* time;
  } cases[] = {
      {{1989, 3, 7, 13, 5, 9}, "  1:05:09 pm "}, {{1989, 3, 7, 0, 30, 0}, " 12:30:00 am "},
      {{1989, 3, 7, 12, 0, 0}, " 12:00:00 pm "}, {{1989, 3, 7, 11, 59, 59}, " 11:59:59 am "},
      {{1989, 3, 7, 23, 0, 1}, " 11:00:01 pm "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(clockTimeText(c.t), c.time) << c.t.hour << ":" << c.t.minute;
  EXPECT_EQ(clockDateText({1989, 3, 7}), " 03-07-89 ");
  EXPECT_EQ(clockDateText({2026, 12, 20}), " 12-20-26 ");
}

TEST(Clock, RedrawnWhileWaitingWhenTheSecondChanges) {
  test::ProgramRig rig;
  // The clock jumps between two steps of the script, so the new date and time can only come from a
  // redraw during the wait for keys.
  rig.keys.then([&] { rig.clock.set({2000, 12, 25, 0, 30, 0}); });
  rig.keys.press(Key::ch('q'));
  rig.run();
  EXPECT_EQ(rig.text(2, 3, 10), " 12-25-00 ");
  EXPECT_EQ(rig.text(2, 66, 13), " 12:30:00 am ");
}

// F1 asks for the outline colour and then for the data colour. A letter stands for its place in
// the alphabet, so A is colour 1 and B is colour 2.
TEST(ColourChoice, LettersChooseTheColoursAndTheMainScreenComesBack) {
  test::ProgramRig rig;
  rig.keys.press(keys::F1);
  rig.keys.then([&] {
    EXPECT_EQ(rig.text(9, 10, 57), "PRESS THE LETTER KEY OF THE COLOR FOR THE SCREEN OUTLINE:");
    EXPECT_EQ(rig.text(12, 8, 12), "   A   B   C");
    EXPECT_EQ(rig.attr(12, 11), 14);
    EXPECT_EQ(rig.text(13, 10, 3), "███");
    EXPECT_EQ(rig.attr(13, 10), 1);
    // Swatches stand four columns apart: O is the 15th letter, so its swatch starts at 10 + 4 * 14
    // = 66.
    EXPECT_EQ(rig.attr(13, 66), 15);  // the swatch of O
    EXPECT_TRUE(rig.video.cursorVisible());
    // The question ends in column 66, and the answer is typed one blank further on.
    EXPECT_EQ(rig.video.cursorCol(), 68);
  });
  // Esc, 1, p and F1 are no valid answers, p being the letter just past O; the lower-case a is
  // accepted and shown as A.
  rig.keys.press({keys::ESC, Key::ch('1'), Key::ch('p'), keys::F1, Key::ch('a')});
  rig.keys.then([&] {
    EXPECT_EQ(rig.text(9, 68, 1), "A");
    EXPECT_EQ(rig.text(10, 10, 57), "   PRESS THE LETTER KEY OF THE COLOR FOR THE SCREEN DATA:");
  });
  rig.keys.press(Key::ch('B'));
  rig.run();
  // The first number is the combined menu attribute, 16 * 1 + 2 = 18, followed by the data colour
  // 2 and the outline colour 1.
  EXPECT_EQ(fileText(rig.c() / "vrnqdexc.clr"), "  18   2   1\r\n");
  EXPECT_EQ(rig.attr(1, 1), 1);
  EXPECT_EQ(rig.attr(4, 5), 2);
  EXPECT_EQ(rig.text(8, 32, 19), " Select Disk Drive ");
  // 0x12 is that same 18 on the menu's heading.
  EXPECT_EQ(rig.attr(8, 40), 0x12);
  EXPECT_EQ(rig.text(2, 66, 13), "  1:05:09 pm ");  // the clock is back at once
}

// Monochrome is stored as a word in place of the three numbers, and the bar is told apart by
// reverse video, 0x70 against 0x07.
TEST(ColourChoice, F10SwitchesToMonochromeAndSavesIt) {
  test::ProgramRig rig;
  rig.keys.press(keys::F10);
  rig.run();
  EXPECT_EQ(fileText(rig.c() / "vrnqdexc.clr"), "MONO\r\n");
  EXPECT_EQ(rig.attr(1, 1), 7);
  EXPECT_EQ(rig.attr(8, 40), 0x70);
  EXPECT_EQ(rig.attr(12, 40), 0x70);  // the bar
  EXPECT_EQ(rig.attr(13, 40), 0x07);
}

TEST(ColourChoice, NotOfferedOnAMonochromeAdapter) {
  test::ProgramRig rig(true);
  rig.keys.press({keys::F1, keys::F10});
  rig.run();
  // No file means that neither key got as far as saving a choice.
  EXPECT_FALSE(std::filesystem::exists(rig.c() / "vrnqdexc.clr"));
  EXPECT_EQ(rig.text(8, 32, 19), " Select Disk Drive ");
  EXPECT_EQ(rig.text(12, 32, 19), driveLine("A:"));
}

}  // namespace
}  // namespace vqx
