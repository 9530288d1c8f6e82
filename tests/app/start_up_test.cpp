#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/screen_rig.h"

namespace vqx {
namespace {

std::string repeat(const char* glyph, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}

// Rows of the main screen above the drive menu, with the clock at 13:05:09 on 03-07-1989.
const char* const FRAME_ROWS[] = {
    nullptr,
    "║  03-07-89          B R A M L E K - V O R N I Q U A D E X         1:05:09 pm  ║",
    nullptr,
    "║ Current Directory:                                                           ║",
    "╠══════════════╗ ╔══════════════╤═══════════╤══════════╤═════════════╤═════════╣",
    "║ Directories  ║ ║  File Names  │    Size   │   Date   │    Time     │ Attrib  ║",
};

// A run file that cannot be reset may hold an earlier Run: whether the user ends the program
// at the start-up message or goes on without Run and quits, the program's end says so, and
// the launcher does not go on into that file.
TEST(StartUp, AnUnwritableRunFileMarksTheProgramsEnd) {
  struct Case {
    const char* what;
    bool readOnly;
    std::vector<Key> keys;
    RunEnd end;
  };
  const Case cases[] = {
      {"Esc at the message", true, {keys::ESC}, RunEnd::RunFileStale},
      {"Enter, then quit", true, {keys::ENTER, keys::ESC, Key::ch('Y')}, RunEnd::RunFileStale},
      {"a run file reset as usual", false, {keys::ESC, Key::ch('Y')}, RunEnd::Quit},
  };
  for (const Case& c : cases) {
    test::ProgramRig rig;
    rig.c().write("vrnqdexa.bat", "ECHO OFF\r\nC:\r\nCD \\\r\nVRNQDEX\r\nVRNQDEXB.BAT\r\n");
    const std::string runFile = "ECHO OFF\r\nOLD.EXE\r\nVRNQDEXA.BAT\r\n";
    const auto host = rig.c().write("vrnqdexb.bat", runFile);
    if (c.readOnly) chmod(host.c_str(), 0444);
    for (Key key : c.keys) rig.keys.press(key);
    EXPECT_EQ(rig.run(), c.end) << c.what;
    EXPECT_EQ(rig.c().read("vrnqdexb.bat"), c.readOnly ? runFile : "ECHO OFF\r\nREM\r\n") << c.what;
  }
}

TEST(StartUp, MainFrameCharactersAndColours) {
  test::ProgramRig rig;
  EXPECT_EQ(rig.run(), RunEnd::InputClosed);
  EXPECT_EQ(rig.row(1), "╔" + repeat("═", 78) + "╗");
  for (int r = 2; r <= 6; ++r) {
    if (FRAME_ROWS[r - 1]) {
      EXPECT_EQ(rig.row(r), FRAME_ROWS[r - 1]) << "row " << r;
    }
  }
  // The drive menu covers rows 7-20, columns 31-51.
  EXPECT_EQ(rig.text(7, 1, 30), "╟" + repeat("─", 14) + "╢ ╟" + repeat("─", 12));
  EXPECT_EQ(rig.text(19, 1, 30), "╟" + repeat("─", 14) + "╢ ╟" + repeat("─", 12));
  EXPECT_EQ(rig.text(19, 52, 29),
            repeat("─", 4) + "┴" + repeat("─", 13) + "┴" + repeat("─", 9) + "╢");
  EXPECT_EQ(rig.text(20, 1, 30), "║ Total -      ║ ║ Total -    ");
  EXPECT_EQ(rig.text(20, 52, 29), " Available On" + std::string(15, ' ') + "║");
  EXPECT_EQ(rig.row(21),
            "╠══════════════╩═╩══════════════════════════╧══════════════════════════════════╣");
  EXPECT_EQ(rig.row(22),
            "║      Highlight Directory Or File To Process using ↑↓ Keys And Press ◄─┘      ║");
  EXPECT_EQ(rig.row(23),
            "║        Switch Highlighter Between Directories And Files Using ← → Keys       ║");
  EXPECT_EQ(rig.row(24),
            "║ Press F1 = Prev Direct, F2 = Root Direct, F3 = Restart, F4 = Sort, Esc = End ║");
  EXPECT_EQ(rig.row(25), "╚" + repeat("═", 78) + "╝");

  // Outline colour on the frame, data colour inside it, the clock in the panel colours.
  EXPECT_EQ(rig.attr(1, 1), 9);
  EXPECT_EQ(rig.attr(2, 30), 9);  // the title row is in the outline colour
  EXPECT_EQ(rig.attr(2, 4), 14);  // the clock: yellow on black
  EXPECT_EQ(rig.attr(4, 1), 9);
  EXPECT_EQ(rig.attr(4, 5), 14);
  EXPECT_EQ(rig.attr(6, 16), 9);
  EXPECT_EQ(rig.attr(6, 17), 9);
  EXPECT_EQ(rig.attr(6, 5), 14);
  EXPECT_EQ(rig.attr(6, 33), 9);
  EXPECT_EQ(rig.attr(20, 17), 9);
  EXPECT_EQ(rig.attr(20, 16), 9);
  EXPECT_EQ(rig.attr(20, 55), 14);
  EXPECT_EQ(rig.attr(23, 40), 14);
  EXPECT_EQ(rig.attr(25, 40), 9);
}

TEST(StartUp, MonochromeAdapterPaintsEverythingInAttributeSeven) {
  test::ProgramRig rig(true);
  rig.c().write("VRNQDEXC.CLR", "  18   2   1\r\n");
  rig.run();
  for (int r : {1, 2, 4, 6, 20, 22, 25})
    for (int c : {1, 5, 17, 60, 80}) EXPECT_EQ(rig.attr(r, c), 7) << r << "," << c;
  EXPECT_EQ(rig.text(18, 32, 19), "      Cancel       ");
  EXPECT_EQ(rig.text(19, 32, 19), std::string(19, ' '));
  EXPECT_EQ(rig.attr(8, 40), 0x70);  // boxes black on light grey
}

TEST(StartUp, MonoColorFileOnAColourAdapterStartsInMonochrome) {
  test::ProgramRig rig;
  rig.c().write("vrnqdexc.clr", "MONO\r\n");
  rig.run();
  EXPECT_EQ(rig.attr(1, 1), 7);
  EXPECT_EQ(rig.attr(4, 5), 7);
  // Still a colour adapter: the colour keys are offered.
  EXPECT_EQ(rig.text(18, 32, 19), " Cancel - 'F1' To  ");
}

TEST(StartUp, ColourFileValuesPaintTheFrameOrAreIgnoredAsAWhole) {
  struct Case {
    const char* line;
    uint8_t outline, data, box;
  } cases[] = {
      {"  18   2   1\r\n", 1, 2, 0x12},   // boxes green on blue
      {"  30  14  99\r\n", 9, 14, 0x1E},  // out of range: the defaults stay
  };
  for (const auto& c : cases) {
    test::ProgramRig rig;
    rig.c().write("vrnqdexc.clr", c.line);
    rig.run();
    EXPECT_EQ(rig.attr(1, 1), c.outline) << c.line;
    EXPECT_EQ(rig.attr(4, 5), c.data) << c.line;
    EXPECT_EQ(rig.attr(8, 40), c.box) << c.line;
  }
}

}  // namespace
}  // namespace vqx
