// The lines of a directory report on their own: attribute texts, the centred path and
// numbers too wide for their columns.

#include "reports/directory_lines.h"

#include <gtest/gtest.h>

namespace vqx::test {
namespace {

TEST(DirectoryLines, AttributeTexts) {
  struct Case {
    uint8_t attribute;
    bool directory;
    const char* text;
  };
  // Bit 1 is read-only, 2 hidden, 16 directory and 32 archive. "Modified" appears only when
  // neither of the first two is set: 33, 34 and 35 read the same as 1, 2 and 3.
  const Case cases[] = {
      {16, true, "Normal   "},  {17, true, "Read Only"},  {18, true, "Hidden   "},
      {19, true, "Hidden-RO"},  {0, false, "Normal"},     {1, false, "Read Only"},
      {33, false, "Read Only"}, {2, false, "Hidden"},     {34, false, "Hidden"},
      {3, false, "Hidden-RO"},  {35, false, "Hidden-RO"}, {32, false, "Modified "}};
  for (const Case& c : cases) {
    const DosDirEntry entry{"NAME", c.attribute, 0, 0, 0};
    // The attribute is the last column of both lines, so taking the rest of the line also compares
    // its trailing blanks.
    const std::string attributeText =
        c.directory ? directoryLine(entry).substr(50) : fileLine(entry).substr(63);
    EXPECT_EQ(attributeText, c.text) << int(c.attribute);
  }
}

TEST(DirectoryLines, PathLineIndentRoundsHalvesToEven) {
  struct Case {
    std::size_t length;
    std::size_t indent;
  };
  // (71 - length) / 2: 32.5 -> 32, 31.5 -> 32, 0.5 -> 0.
  const Case cases[] = {{5, 33}, {6, 32}, {7, 32}, {8, 32}, {9, 31},
                        {69, 1}, {70, 0}, {71, 0}, {90, 0}};
  for (const Case& c : cases) {
    // The length counts the "C:\" as well. Paths of 71 or more characters get no indent.
    const std::string mask = "C:\\" + std::string(c.length - 3, 'A');
    EXPECT_EQ(pathLine(mask), std::string(c.indent, ' ') + mask) << c.length;
  }
}

// Every line keeps its width and columns with numbers of any size.
TEST(DirectoryLines, TooWideNumbersKeepTheirColumns) {
  const DosDirEntry small{"BIG.DAT", 0, 1, 0, 0};
  // The largest 32-bit size. From column 32 on, the line must match the one for a single byte, so
  // a long number cannot push the later columns along.
  const DosDirEntry big{"BIG.DAT", 0, 4294967295u, 0, 0};
  EXPECT_EQ(fileLine(big).size(), fileLine(small).size());
  EXPECT_EQ(fileLine(big).substr(32), fileLine(small).substr(32));
  EXPECT_EQ(fileCountLine(123456, 5000000000000u).size(), fileCountLine(1, 1).size());
  EXPECT_EQ(fileCountLine(123456, 5000000000000u).find("   Total Size - "),
            fileCountLine(1, 1).find("   Total Size - "));
  EXPECT_EQ(directoryCountLine(1000000).size(), directoryCountLine(1).size());
  const TreeTotals huge{10000000, 10000000, 1u << 31};
  // The operands are made 64 bits wide before the shift, because shifting a plain int by 40 is
  // undefined.
  const DiskSpace terabytes{uint64_t{4} << 40, uint64_t{1} << 40};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(treeTotalLines(huge)[i].size(), treeTotalLines({})[i].size()) << i;
    EXPECT_EQ(driveSpaceLines('C', terabytes)[i].size(), driveSpaceLines('C', {})[i].size()) << i;
  }
}

}  // namespace
}  // namespace vqx::test
