// Print of a file: page headers and the 51-line page, pieces of 80 characters, Esc between
// lines, and the one prompt for disk and printer faults.

#include "fileitem/print_file.h"

#include <gtest/gtest.h>

#include "support/fileops_rig.h"
#include "support/printout.h"

namespace vqx::test {
namespace {

const std::string PAGE_BREAK = "\f\r\n";

std::string header(int page) {
  const std::string first = "Date: 03-07-89       B R A M L E K    V O R N I Q U A D E X" +
                            std::string(12, ' ') + "Page:   " + std::to_string(page);
  EXPECT_EQ(first.size(), 80u);
  return first + "\r\n \r\nPrint of file: C:\\F.TXT       \r\n" + std::string(80, '\xC4') +
         "\r\n \r\n";
}

std::string printedAs(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// n characters, each telling its position, so a piece shows where it was cut.
std::string textOf(std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

std::vector<std::string> numbered(int from, int to) {
  std::vector<std::string> lines;
  for (int i = from; i <= to; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

// One print: a file, its print from the file menu, and what came of it.
struct PrintScene {
  FileOpsRig rig;
  // The end box as the program showed it while waiting for its key.
  std::string complete;

  PrintScene() {
    rig.display.onPresent = [this](const VideoMemory& video) {
      const std::string text = video.text(14, 27, 42);
      if (text.rfind("PRINT COMPLETE", 0) == 0) complete = text;
    };
  }
  // F.TXT in C:\, highlighted in the file panel.
  void file(const std::string& content) {
    rig.c().write("f.txt", content);
    rig.show();
    rig.highlightFile(rig.filePos("F.TXT"));
  }
  std::string print() {
    rig.menus.drawFileMenu();
    EXPECT_EQ(rig.run([&] { return rig.menus.chooseFileItem(FileMenuItem::Print); }),
              Resume::MenuKeys);
    EXPECT_EQ(complete, "PRINT COMPLETE - PRESS ANY KEY TO CONTINUE");
    EXPECT_EQ(rig.boxes.depth(), 0);
    if (rig.printer.jobs().empty()) return {};
    EXPECT_TRUE(rig.printer.jobs()[0].ended);
    return rig.printer.jobs()[0].bytes;
  }
};

struct PrintFileTest : testing::Test, PrintScene {};

TEST(PrintFile, APageHoldsFiftyOneLinesAndTheCheckComesBeforeASourceLine) {
  struct Case {
    std::vector<std::string> lines;
    std::size_t onPage1;  // printed lines of page 1; the rest start page 2
  };
  std::vector<std::string> withLong = numbered(1, 50);
  withLong.push_back(textOf(200));
  withLong.push_back("last");
  const Case cases[] = {{numbered(1, 51), 51}, {numbered(1, 52), 51}, {withLong, 51}};
  for (const Case& c : cases) {
    PrintScene t;
    t.file(printedAs(c.lines));
    t.rig.keys.press({keys::ENTER, keys::ENTER});
    std::vector<std::string> pieces;
    for (const std::string& line : c.lines)
      for (std::size_t at = 0; at == 0 || at < line.size(); at += 80)
        pieces.push_back(line.substr(at, 80));
    const std::size_t page1 = c.onPage1 == c.lines.size() ? pieces.size() : pieces.size() - 1;
    std::string want =
        header(1) + printedAs(std::vector<std::string>(pieces.begin(), pieces.begin() + page1));
    if (page1 < pieces.size())
      want += PAGE_BREAK + header(2) + printedAs({pieces.begin() + page1, pieces.end()});
    EXPECT_EQ(t.print(), want) << c.lines.size() << " lines";
  }
}

TEST(PrintFile, LongLinesPrintInPiecesOfEighty) {
  struct Case {
    std::size_t length;
    std::vector<std::pair<std::size_t, std::size_t>> pieces;  // offset, length
  };
  // A line reaches the printer in pieces of 255 read, every character of each printed: a
  // long line loses nothing on paper.
  const Case cases[] = {{0, {{0, 0}}},
                        {80, {{0, 80}}},
                        {81, {{0, 80}, {80, 1}}},
                        {200, {{0, 80}, {80, 80}, {160, 40}}},
                        {300, {{0, 80}, {80, 80}, {160, 80}, {240, 15}, {255, 45}}}};
  for (const Case& c : cases) {
    PrintScene t;
    const std::string line = textOf(c.length);
    t.file("before\r\n" + line + "\r\nafter\r\n");
    t.rig.keys.press({keys::ENTER, keys::ENTER});
    std::vector<std::string> want{"before"};
    for (auto [offset, length] : c.pieces) want.push_back(line.substr(offset, length));
    want.push_back("after");
    EXPECT_EQ(t.print(), header(1) + printedAs(want)) << c.length;
  }
}

// A print that runs past midnight dates each page by the day it was printed on.
TEST_F(PrintFileTest, EveryPageTakesTheDateAgain) {
  struct NextDayAfterFirstPage final : Clock {
    LocalTime now() const override {
      return LocalTime{1989, 3, reads++ == 0 ? 7 : 8, 23, 59, 59, 0};
    }
    uint64_t steadyMs() const override { return 0; }
    mutable int reads = 0;
  } clock;
  const std::vector<std::string> lines = numbered(1, 52);
  file(printedAs(lines));
  rig.keys.press({keys::ENTER, keys::ENTER});
  ASSERT_TRUE(rig.run([&] { return printFile(rig.browser, PrintServices{rig.printer, clock}); }));
  std::string secondHeader = header(2);
  secondHeader.replace(secondHeader.find("03-07-89"), 8, "03-08-89");
  EXPECT_EQ(rig.printer.jobs().at(0).bytes, header(1) + printedAs(numbered(1, 51)) + PAGE_BREAK +
                                                secondHeader + printedAs({"line 52"}));
}

TEST_F(PrintFileTest, AnEmptyFilePrintsItsHeaderOnly) {
  file("");
  rig.keys.press({keys::ENTER, keys::ENTER});
  EXPECT_EQ(print(), header(1));
}

TEST_F(PrintFileTest, EscBeforeTheFirstLineStillCompletes) {
  file("one\r\ntwo\r\n");
  rig.keys.press(keys::ENTER).typedDuringWork(keys::ESC).press(keys::ENTER);
  EXPECT_EQ(print(), header(1));
}

// A read that fails goes to the prompt, which tells only a drive that is not ready apart;
// Enter reads the same line again.
TEST(PrintFile, ReadFaultsPromptAndEnterReadsAgain) {
  struct Case {
    Fault fault;
    const char* cause;
  };
  for (const Case& c :
       {Case{Fault::NotReady, " DISK NOT READY  "}, Case{Fault::IoError, "PRINTER NOT READY"}}) {
    PrintScene t;
    t.file("one\r\ntwo\r\n");
    t.rig.drives.kernel->injectFault(FaultRule{DosCall::Read, 'C', c.fault, 1, 1});
    // The ignored key first: the check then runs while the prompt waits.
    t.rig.keys.press({keys::ENTER, Key::ch('x')})
        .then([&] {
          EXPECT_EQ(t.rig.text(14, 36, 17), c.cause);
          EXPECT_EQ(t.rig.text(15, 27, 45), "PLEASE CORRECT AND PRESS ◄─┘ OR 'Esc' TO QUIT");
        })
        .press({keys::ENTER, keys::ENTER});
    EXPECT_EQ(t.print(), header(1) + "one\r\ntwo\r\n") << c.cause;
  }
}

TEST(PrintFile, PrinterFaultRetriesWithoutPrintingTwiceAndEscStillCompletes) {
  for (const Key answer : {keys::ENTER, keys::ESC}) {
    PrintScene t;
    t.file("one\r\n");
    t.rig.printer.failNextPrints(1, 10);
    t.rig.keys.press(keys::ENTER)
        .then([&] { EXPECT_EQ(t.rig.text(14, 36, 17), "PRINTER NOT READY"); })
        .press({answer, keys::ENTER});
    EXPECT_EQ(t.print(), answer == keys::ENTER ? header(1) + "one\r\n" : header(1).substr(0, 10));
  }
}

}  // namespace
}  // namespace vqx::test
