// Peek: the window, paging by eleven lines, long lines, every byte as its glyph, the exact
// restore of the screen and the read prompt at the open and between lines.

#include "fileitem/peek.h"

#include <gtest/gtest.h>

#include <vector>

#include "config/color_set.h"
#include "file_item_rig.h"

namespace vqx::test {
namespace {

std::string line80(std::string_view text) {
  std::string line(text.substr(0, 80));
  line.resize(80, ' ');
  return line;
}

std::string repeat(std::string_view glyph, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}

struct PeekRun {
  ItemRig rig;
  FakeHost::Cells before{};

  void open(std::string_view content) {
    rig.c().write("F.TXT", content);
    rig.open("F.TXT");
    before = rig.video.cells();
  }
  std::optional<Resume> peek() { return rig.choose(FileMenuItem::Peek); }
  // Window line 1-11 of the page.
  std::string pageLine(int line) const { return rig.text(7 + line, 1, 80); }
  void expectPage(const std::vector<std::string>& lines, const std::string& what) const {
    for (int line = 1; line <= 11; ++line) {
      const std::string want = line <= static_cast<int>(lines.size()) ? lines[line - 1] : "";
      EXPECT_EQ(pageLine(line), line80(want)) << what << " line " << line;
    }
  }
};

struct PeekTest : testing::Test, PeekRun {};

const std::string NEXT_PAGE =
    std::string(19, ' ') + "PRESS ◄─┘ FOR NEXT PAGE OR 'Esc' TO QUIT" + std::string(19, ' ');
const std::string END_OF_FILE =
    std::string(20, ' ') + "END OF FILE PRESS ANY KEY TO CONTINUE" + std::string(21, ' ');

TEST_F(PeekTest, EmptyFileShowsTheWindowAndTheEndAtOnce) {
  open("");
  rig.keys
      .then([&] {
        EXPECT_EQ(rig.row(5), "╔" + repeat("═", 78) + "╗");
        EXPECT_EQ(rig.row(6), "║" + std::string(25, ' ') + "Peek Of File:  F.TXT       " +
                                  std::string(26, ' ') + "║");
        EXPECT_EQ(rig.row(7), "╙" + repeat("─", 78) + "╜");
        expectPage({}, "empty");
        EXPECT_EQ(rig.row(19), "┌" + repeat("─", 78) + "┐");
        EXPECT_EQ(rig.row(20), "│" + END_OF_FILE + "│");
        EXPECT_EQ(rig.row(21), "╘" + repeat("═", 78) + "╛");
        EXPECT_EQ(rig.attr(5, 40), rig.roles.outline);
        EXPECT_EQ(rig.attr(6, 1), rig.roles.outline);
        EXPECT_EQ(rig.attr(6, 40), rig.roles.box.attr());
        EXPECT_EQ(rig.attr(20, 40), rig.roles.box.attr());
        for (int row : {8, 13, 18}) EXPECT_EQ(rig.attr(row, 1), rig.roles.data) << row;
      })
      .press(Key::ch('x'));
  EXPECT_EQ(peek(), Resume::MenuKeys);
  EXPECT_TRUE(rig.rowsUnchanged(before, 1, 25));
}

TEST(Peek, PagesOfElevenLines) {
  const std::string longLine = [] {
    std::string s;
    for (int i = 0; i < 300; ++i) s += static_cast<char>('A' + i % 26);
    return s;
  }();
  std::vector<std::string> twelve;
  std::string twelveText;
  for (int i = 1; i <= 12; ++i) {
    twelve.push_back("line " + std::to_string(i));
    twelveText += twelve.back() + "\r\n";
  }
  const std::string elevenText = twelveText.substr(0, twelveText.find("line 12"));
  const std::vector<std::string> eleven(twelve.begin(), twelve.begin() + 11);
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::vector<std::string>> pages;  // the last one ends with the end of file
  };
  const Case cases[] = {
      {"11 lines", elevenText, {eleven}},
      {"12 lines", twelveText, {eleven, {"line 12"}}},
      {"100 characters", longLine.substr(0, 100) + "\n", {{longLine.substr(0, 80)}}},
      {"300 characters", longLine + "\r\n", {{longLine.substr(0, 80), longLine.substr(255)}}},
      {"no final line end", "first\nlast", {{"first", "last"}}},
      {"lone line feeds and an empty line", "a\n\nb\n", {{"a", "", "b"}}},
  };
  for (const Case& c : cases) {
    PeekRun t;
    t.open(c.content);
    for (std::size_t page = 0; page < c.pages.size(); ++page) {
      const bool last = page + 1 == c.pages.size();
      t.rig.keys.then([&t, &c, page, last] {
        t.expectPage(c.pages[page], std::string(c.what) + " page " + std::to_string(page + 1));
        EXPECT_EQ(t.rig.text(20, 2, 78), last ? END_OF_FILE : NEXT_PAGE) << c.what;
      });
      // Only Enter and Esc answer the next-page prompt.
      if (!last) t.rig.keys.press({Key::ch('x'), keys::F1});
      t.rig.keys.press(last ? Key::ch(' ') : keys::ENTER);
    }
    EXPECT_EQ(t.peek(), Resume::MenuKeys) << c.what;
    EXPECT_TRUE(t.rig.rowsUnchanged(t.before, 1, 25)) << c.what;
  }
}

// Control codes and the upper half go into video memory as they are; only CR and LF end lines.
TEST_F(PeekTest, EveryByteIsItsOwnGlyphCode) {
  std::vector<std::string> lines(4);
  int n = 0;
  for (int code = 0; code < 256; ++code) {
    if (code == '\r' || code == '\n') continue;
    lines[n++ / 64] += static_cast<char>(code);
  }
  open(lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3]);
  rig.keys
      .then([&] {
        for (int line = 0; line < 4; ++line)
          for (std::size_t col = 0; col < 80; ++col) {
            const uint8_t want =
                col < lines[line].size() ? static_cast<uint8_t>(lines[line][col]) : ' ';
            ASSERT_EQ(rig.video.at(8 + line, 1 + static_cast<int>(col)).ch, want)
                << "line " << line << " column " << col;
          }
        EXPECT_EQ(rig.text(8, 10, 1), "○");  // tab (9)
        EXPECT_EQ(rig.text(8, 12, 1), "♀");  // form feed (12)
        EXPECT_EQ(rig.text(8, 26, 1), "←");  // escape (27), after 10 and 13 were left out
      })
      .press(keys::ENTER);
  EXPECT_EQ(peek(), Resume::MenuKeys);
}

TEST_F(PeekTest, EscOnAFullPageRestoresTheScreenExactly) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "row " + std::to_string(i) + "\n";
  open(text);
  rig.keys.then([&] { EXPECT_EQ(pageLine(11), line80("row 11")); }).press(keys::ESC);
  EXPECT_EQ(peek(), Resume::MenuKeys);
  EXPECT_TRUE(rig.rowsUnchanged(before, 1, 25));
  EXPECT_EQ(rig.boxes.depth(), 0);
}

// Nothing was written, so a failed close is no cause for a prompt.
TEST_F(PeekTest, AFailedCloseIsIgnored) {
  open("one line");
  rig.drives.kernel->injectFault(FaultRule{DosCall::Close, 'C', Fault::IoError, 0, -1});
  rig.keys.press(Key::ch(' '));
  EXPECT_EQ(peek(), Resume::MenuKeys);
  EXPECT_TRUE(rig.rowsUnchanged(before, 1, 25));
  EXPECT_EQ(rig.speaker.tones.size(), 0u);
}

// A fault opening or reading the file: the read prompt over the window; Enter repeats the
// failed call and reading goes on where it stopped, Esc ends the peek.
TEST(Peek, DiskFaults) {
  struct Case {
    const char* what;
    DosCall call;
    int skip;
    Key answer;
  };
  const Case cases[] = {
      {"open, Enter", DosCall::Open, 0, keys::ENTER},
      {"open, Esc", DosCall::Open, 0, keys::ESC},
      {"fourth line, Enter", DosCall::Read, 3, keys::ENTER},
      {"fourth line, Esc", DosCall::Read, 3, keys::ESC},
  };
  std::vector<std::string> lines;
  std::string text;
  for (int i = 1; i <= 6; ++i) {
    lines.push_back("text " + std::to_string(i));
    text += lines.back() + "\r\n";
  }
  for (const Case& c : cases) {
    PeekRun t;
    t.open(text);
    t.rig.drives.kernel->injectFault(FaultRule{c.call, 'C', Fault::NotReady, c.skip, 1});
    t.rig.keys
        .then([&] {
          EXPECT_EQ(t.rig.text(12, 10, 45), "DISK NOT READY - PLEASE CORRECT AND PRESS ◄─┘")
              << c.what;
          EXPECT_EQ(t.rig.text(6, 27, 13), "Peek Of File:") << c.what;
        })
        .press(c.answer);
    if (c.answer == keys::ENTER)
      t.rig.keys.then([&] { t.expectPage(lines, c.what); }).press(keys::ENTER);
    EXPECT_EQ(t.peek(), Resume::MenuKeys) << c.what;
    EXPECT_TRUE(t.rig.rowsUnchanged(t.before, 1, 25)) << c.what;
    EXPECT_EQ(t.rig.boxes.depth(), 0) << c.what;
  }
}

// On a monochrome screen the text is normal light grey like every other text in a frame,
// whatever colour number the colour set holds for colour screens.
TEST_F(PeekTest, MonochromeTextIsLightGrey) {
  ColorSet mono;
  mono.dataColor = 1;  // on a monochrome adapter attribute 1 would underline
  mono.colorMode = false;
  rig.roles = rolesOf(mono);
  open("abc");
  rig.keys
      .then([&] {
        EXPECT_EQ(rig.attr(8, 1), 0x07);
        EXPECT_EQ(rig.attr(5, 1), 0x07);
        EXPECT_EQ(rig.attr(6, 40), 0x70);
      })
      .press(keys::ENTER);
  EXPECT_EQ(peek(), Resume::MenuKeys);
}

}  // namespace
}  // namespace vqx::test
