#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "config/color_choice.h"
#include "config/color_file.h"
#include "support/screen_rig.h"

namespace vqx {
namespace {

TEST(ColorFile, LinesThatAreTakenAndLinesThatAreIgnored) {
  struct Case {
    const char* line;
    bool taken;
    bool mono;
    int menu, data, outline;
  } cases[] = {
      {"  18   2   1", true, false, 18, 2, 1},
      {"  30  14   9", true, false, 30, 14, 9},
      {" 255  15  15", true, false, 255, 15, 15},
      {"MONO", true, true, 0, 0, 0},
      {"MONOCHROME please", true, true, 0, 0, 0},
      {" 256  14   9", false, false, 0, 0, 0},  // menu attribute out of range
      {"  30  16   9", false, false, 0, 0, 0},  // colour out of range
      {"  30  14   0", false, false, 0, 0, 0},  // colour 0 would be black on black
      {"  30  14", false, false, 0, 0, 0},      // missing field gives 0
      {"mono", false, false, 0, 0, 0},
      {"", false, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto parsed = parseColorLine(c.line);
    ASSERT_EQ(parsed.has_value(), c.taken) << '"' << c.line << '"';
    if (!parsed) continue;
    EXPECT_EQ(parsed->mono, c.mono) << c.line;
    if (c.mono) continue;
    EXPECT_EQ(parsed->menuAttr, c.menu) << c.line;
    EXPECT_EQ(parsed->dataColor, c.data) << c.line;
    EXPECT_EQ(parsed->outlineColor, c.outline) << c.line;
  }
}

TEST(ColorFile, WrittenFormsAndReadBack) {
  test::DriveRig drives;
  DosServices dos(*drives.kernel);
  ColorSet colors;
  applyLetters(colors, adjustLetters({'A', 'B'}));
  writeColorFile(dos, colors, ColorFileForm::Colors);
  const auto path = drives.c / "vrnqdexc.clr";
  std::ifstream in(path, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "  18   2   1\r\n");

  ColorSet loaded = loadColors(dos, 0x0020);
  EXPECT_TRUE(loaded.colorMode);
  EXPECT_EQ(loaded.menuAttr, 18);
  EXPECT_EQ(loaded.dataColor, 2);
  EXPECT_EQ(loaded.outlineColor, 1);

  writeColorFile(dos, loaded, ColorFileForm::Mono);
  std::ifstream mono(path, std::ios::binary);
  std::string monoContent((std::istreambuf_iterator<char>(mono)), {});
  EXPECT_EQ(monoContent, "MONO\r\n");
  EXPECT_TRUE(loadColors(dos, 0x0020).monoRequested);
}

// A colour file that cannot be written whole (a full disk, a failing drive) leaves the
// colours chosen before, not a part of the new line that the next start could not read.
TEST(ColorFile, AFailedWriteLeavesTheOldFileWhole) {
  for (const FaultRule& fault : {FaultRule{DosCall::Write, 'C', Fault::ShortWrite, 0, 1},
                                 FaultRule{DosCall::Write, 'C', Fault::IoError, 0, 1},
                                 FaultRule{DosCall::Close, 'C', Fault::IoError, 0, 1},
                                 FaultRule{DosCall::Delete, 'C', Fault::WriteProtected, 0, 1}}) {
    test::DriveRig drives;
    DosServices dos(*drives.kernel);
    drives.c.write("vrnqdexc.clr", "  30  14   9\r\n");
    drives.kernel->injectFault(fault);
    ColorSet colors;
    applyLetters(colors, adjustLetters({'A', 'B'}));
    writeColorFile(dos, colors, ColorFileForm::Colors);
    EXPECT_EQ(drives.c.read("vrnqdexc.clr"), "  30  14   9\r\n") << static_cast<int>(fault.call);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drives.c.path()), {}), 1)
        << static_cast<int>(fault.call);
  }
}

TEST(ColorFile, MonochromeAdapterNeverReadsTheFile) {
  test::DriveRig drives;
  DosServices dos(*drives.kernel);
  drives.c.write("VRNQDEXC.CLR", "  18   2   1\r\n");
  ColorSet colors = loadColors(dos, 0x0030);
  EXPECT_FALSE(colors.colorMode);
  EXPECT_EQ(colors.menuAttr, 30);
  EXPECT_EQ(colors.dataColor, 14);
}

TEST(ColorChoice, AdjustmentsKeepTextVisible) {
  struct Case {
    char outline, data;
    int wantOutline, wantData, wantMenu;
  } cases[] = {
      {'A', 'B', 1, 2, 18},     // green on blue
      {'I', 'A', 9, 9, 16},     // data becomes the outline letter: black on blue
      {'O', 'G', 15, 15, 112},  // the same rule at the top of the range
      {'H', 'H', 15, 8, 120},   // dark grey on light grey
      {'H', 'O', 15, 8, 120},  {'O', 'O', 15, 15, 112},
      {'N', 'A', 14, 1, 97},  // A is not 8 before N: kept
  };
  for (const auto& c : cases) {
    ColorSet colors;
    applyLetters(colors, adjustLetters({c.outline, c.data}));
    EXPECT_EQ(colors.outlineColor, c.wantOutline) << c.outline << c.data;
    EXPECT_EQ(colors.dataColor, c.wantData) << c.outline << c.data;
    EXPECT_EQ(colors.menuAttr, c.wantMenu) << c.outline << c.data;
  }
}

TEST(ColorRoles, SameLetterWritesBlackOnTheOutline) {
  ColorSet colors;
  applyLetters(colors, adjustLetters({'I', 'A'}));
  ColorRoles roles = rolesOf(colors);
  EXPECT_EQ(roles.box.attr(), 0x10);  // black on light blue, shown as black on blue
  EXPECT_EQ(roles.panel.attr(), 0x09);
  EXPECT_EQ(roles.bar.attr(), 0x10);

  ColorSet defaults;
  EXPECT_EQ(rolesOf(defaults).box.attr(), 0x1E);
  EXPECT_EQ(rolesOf(defaults).panel.attr(), 0x0E);
  defaults.colorMode = false;
  ColorRoles mono = rolesOf(defaults);
  EXPECT_EQ(mono.box.attr(), 0x70);
  EXPECT_EQ(mono.panel.attr(), 0x07);
  EXPECT_EQ(mono.menuFrame, 0x70);
}

}  // namespace
}  // namespace vqx
