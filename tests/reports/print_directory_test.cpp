// Print Directory: the bytes of one directory, the tree walk, the page rule, Esc and the
// printer and disk prompts.

#include "reports/print_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "support/fileops_rig.h"
#include "support/printout.h"

namespace vqx::test {
namespace {

// These headings are compared with whole printed lines, so their leading blanks and inner gaps
// count. The blank that opens FILE_HEADING also matters in PageRule, which tells the two sections
// apart by the first 12 characters of a line.
const std::string TITLE = "                B R A M L E K  -  V O R N I Q U A D E X";
const std::string DIR_HEADING = "Directories           Date           Time         Attribute";
const std::string DIR_RULE = "------------        --------      -----------     ---------";
const std::string FILE_HEADING =
    " File Names              Size         Date         Time        Attribute";
const std::string FILE_RULE =
    "------------        ------------    --------    -----------    ---------";

// Gives the six lines that open a page; tests that look below the header start at index 6. The
// date is fixed text, so it holds only while the rig's clock stands at that day. Empty-looking
// lines are a single space, not empty strings.
std::vector<std::string> pageHeader(int page, const std::string& pathLine) {
  // Pads the page number to three characters: 7 gives "  7" and 12 gives " 12". The width holds up
  // to page 99.
  const std::string number = std::string(page < 10 ? "  " : " ") + std::to_string(page);
  return {TITLE,
          " ",
          "Date: 03-07-89             Print Of Directory                  Page: " + number,
          " ",
          pathLine,
          " "};
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct PrintDirectoryTest : testing::Test {
  // D: holds 1440K, so the drive's space is known to the byte.
  TempDir floppy;
  // Built from floppy's path, so floppy has to be declared above it: members are constructed in
  // declaration order and destroyed in reverse, which also keeps the directory there for as long
  // as the rig lives. The capacity, 1440 * 1024, is the 1,474,560 seen in the expected totals.
  FileOpsRig rig{{DriveMapping{'D', floppy.path().string(), false, 1440 * 1024}}};

  std::optional<Resume> print() { return rig.runDirItem(DirMenuItem::PrintDirectory); }
  // The operation itself, for how it ended.
  std::optional<ReportEnd> printDirectly() {
    // Going through the menu item yields only a Resume value, which does not tell a finished print
    // from a cancelled one. This opens the menu itself and runs the operation inside the rig to
    // get its ReportEnd.
    rig.openDirMenu();
    return rig.run([&] { return printDirectory(rig.browser, {rig.printer, rig.clock}); });
  }
  std::string printed() const {
    // A print given up at the questions starts no job, and then this is an empty string. Otherwise
    // it is the first job only, so a test that prints twice cannot see the second one here.
    return rig.printer.jobs().empty() ? std::string() : rig.printer.jobs()[0].bytes;
  }
  // Enter at the scope box (or F1 for the tree) and at the ready box.
  void confirm(Key scope = keys::ENTER) { rig.keys.press({scope, keys::ENTER}); }
};

TEST_F(PrintDirectoryTest, OneDirectoryPrintsItsEntriesCountsAndDriveSpace) {
  floppy.write("A.TXT", std::string(1234, 'a'));
  floppy.write("B.TXT", "bbbbbb");
  floppy.makeDir("DOCS");
  ASSERT_TRUE(stampHostFile(floppy / "A.TXT", 1988, 6, 3, 9, 5, 8));
  ASSERT_TRUE(stampHostFile(floppy / "B.TXT", 1989, 1, 5, 13, 5, 8));
  ASSERT_TRUE(stampHostFile(floppy / "DOCS", 1990, 12, 25, 23, 59, 58));
  rig.show("D:\\*.*");
  // 0x01 is the DOS read-only bit; it is what makes B.TXT print as "Read Only" below.
  rig.setAttributes("D:\\B.TXT", 0x01);
  rig.highlightDir(1);
  // Each check runs when the keys before it have been used up, so it sees the box then open. The
  // 'x' must leave the scope box standing: if it answered the box, the Enter after it would go to
  // the ready box and the second check would fail. No job may exist until the ready box is
  // answered.
  rig.keys
      .then([&] {
        EXPECT_EQ(rig.text(12, 10, 39), "TO PRINT THIS DIRECTORY ONLY PRESS  ◄─┘");
        EXPECT_EQ(rig.text(13, 10, 39), "OR PRESS 'F1' FOR ENTIRE TREE STRUCTURE");
        EXPECT_EQ(rig.text(14, 13, 33), "(PRESS 'Esc' TO CANCEL THE PRINT)");
      })
      .press({Key::ch('x'), keys::ENTER})
      .then([&] {
        EXPECT_EQ(rig.text(12, 10, 41), "  PLEASE READY YOUR PRINTER AND PRESS ◄─┘");
        EXPECT_EQ(rig.text(13, 10, 43), "PRESS 'Esc' AT ANY TIME TO CANCEL THE PRINT");
        EXPECT_TRUE(rig.printer.jobs().empty());
      })
      .press(keys::ENTER);
  EXPECT_EQ(print(), Resume::MenuKeys);

  // The order of the two files depends on how the host lists them, so the expected lines are kept
  // by name and then put in the order DOS reports. DOCS has no entry here and is skipped.
  std::map<std::string, std::string> fileLines{
      {"A.TXT", "A.TXT                      1,234     6/03/88     9:05:08 AM    Normal"},
      {"B.TXT", "B.TXT                          6     1/05/89     1:05:08 PM    Read Only"}};
  std::vector<std::string> files;
  for (const std::string& name : dosOrder(rig.dos, "D:\\*.*"))
    if (fileLines.count(name)) files.push_back(fileLines[name]);
  // A directory's attribute is padded to nine characters, the width of "Read Only", while a file's
  // is not. The sizes add up to 1,234 + 6 = 1,240, but used space is larger: 2,048 is what they
  // come to when each is rounded up to 512, 1,536 + 512. Taken from 1,474,560 that leaves
  // 1,472,512.
  const std::vector<std::string> want =
      joined({pageHeader(1, std::string(32, ' ') + "D:\\*.*"),
              {DIR_HEADING, DIR_RULE, "DOCS                12/25/90      11:59:58 PM     Normal   ",
               " ", "Number Of Directories -      1", " ", " ", FILE_HEADING, FILE_RULE},
              files,
              {" ", "Number Of Files -      2   Total Size -       1,240", " ", " ",
               "    Total Space On D: -   1,474,560", "     Total Space Used -       2,048",
               "Total Space Available -   1,472,512"}});
  const std::vector<std::string> lines = printedLines(printed());
  EXPECT_EQ(lines, want);
  EXPECT_EQ(printed().substr(printed().size() - 2), "\r\n");
  // The columns the report promises: a file's size, date, time and attribute.
  const auto a = std::find_if(lines.begin(), lines.end(),
                              [](const std::string& l) { return l.rfind("A.TXT ", 0) == 0; });
  ASSERT_NE(a, lines.end());
  const std::string& line = *a;
  // The size is right-aligned in columns 22 to 31: "1,234" takes the last five of the ten.
  EXPECT_EQ(line.substr(22, 10), "     1,234");
  EXPECT_EQ(line.substr(36, 8), " 6/03/88");
  EXPECT_EQ(line.substr(48, 11), " 9:05:08 AM");
  EXPECT_EQ(line.substr(63), "Normal");
  ASSERT_EQ(rig.printer.jobs().size(), 1u);
  EXPECT_TRUE(rig.printer.jobs()[0].ended);
  EXPECT_EQ(rig.boxes.depth(), 0);
}

// An empty section prints one notice in place of its entries and its count line, and drops the
// blank before the count too. The whole report is then 19 lines, a number the printer retry test
// relies on.
TEST_F(PrintDirectoryTest, AnEmptyRootHasNeitherDirectoriesNorFiles) {
  rig.show("D:\\*.*");
  rig.highlightDir(1);
  confirm();
  EXPECT_EQ(printDirectly(), ReportEnd::Completed);
  EXPECT_EQ(
      printedLines(printed()),
      joined({pageHeader(1, std::string(32, ' ') + "D:\\*.*"),
              {DIR_HEADING, DIR_RULE, "-- NO DIRECTORIES --", " ", " ", FILE_HEADING, FILE_RULE,
               "-- NO FILES --", " ", " ", "    Total Space On D: -   1,474,560",
               "     Total Space Used -           0", "Total Space Available -   1,474,560"}}));
}

// Giving up before a job has begun is Abandoned; once a job is under way it is Cancelled. The
// second run uses the same rig, so the first must have closed its box and left no key behind.
TEST_F(PrintDirectoryTest, EscAtEitherQuestionPrintsNothing) {
  rig.show("D:\\*.*");
  rig.highlightDir(1);
  rig.keys.press(keys::ESC);
  EXPECT_EQ(printDirectly(), ReportEnd::Abandoned);
  rig.keys.press({keys::F1, keys::ESC});
  EXPECT_EQ(printDirectly(), ReportEnd::Abandoned);
  EXPECT_TRUE(rig.printer.jobs().empty());
  EXPECT_EQ(rig.boxes.depth(), 0);
}

TEST_F(PrintDirectoryTest, TheTreeOfASubdirectoryPrintsItAndWhatIsBelowItOnly) {
  rig.c().write("TOP/T.TXT", "t");
  rig.c().write("TOP/X/X1.TXT", "xx");
  rig.c().makeDir("TOP/Y");
  rig.c().write("OTHER/O.TXT", "o");
  rig.show();
  rig.highlightDir(rig.dirPos("TOP"));
  confirm(keys::F1);
  EXPECT_EQ(print(), Resume::MenuKeys);

  std::vector<std::string> masks{"C:\\TOP\\*.*"};
  // The masks follow the order in which DOS lists X and Y, because the walk visits them in that
  // order and each directory starts a page of its own.
  for (const std::string& name : dosOrder(rig.dos, "C:\\TOP\\*.*"))
    if (name != "T.TXT") masks.push_back("C:\\TOP\\" + name + "\\*.*");
  const std::vector<std::string> pages = printedPages(printed());
  ASSERT_EQ(pages.size(), 3u) << printed();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::vector<std::string> lines = printedLines(pages[i]);
    ASSERT_GT(lines.size(), 6u);
    const int page = static_cast<int>(i) + 1;
    // The indent is 30 on each page, although the masks of X and Y are two characters longer than
    // TOP's: the path line is not centred afresh for a subdirectory.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
              pageHeader(page, std::string(30, ' ') + masks[i]))
        << "page " << page;
    // No line may begin with a dot, which keeps the "." and ".." entries of a subdirectory out of
    // the listing. Taking front() relies on blank lines holding a space.
    for (const std::string& line : lines) EXPECT_NE(line.front(), '.') << line;
  }
  EXPECT_EQ(printed().find("OTHER"), std::string::npos);
  EXPECT_EQ(printed().find("O.TXT"), std::string::npos);
  EXPECT_NE(pages[0].find("Number Of Directories -      2\r\n"), std::string::npos);
  // Pages and masks run in step, so the position of X's mask is also the index of its page,
  // whether X or Y comes first.
  const auto x = std::find(masks.begin(), masks.end(), "C:\\TOP\\X\\*.*") - masks.begin();
  EXPECT_NE(pages.at(x).find("X1.TXT"), std::string::npos);
  // The totals come once, after the last directory, then the drive's space.
  const std::vector<std::string> last = printedLines(pages[2]);
  // Three directories are TOP itself plus X and Y, though TOP's own page counts only the two below
  // it. The files are T.TXT and X1.TXT, 1 + 2 = 3 bytes.
  const auto totals =
      std::find(last.begin(), last.end(), "Total Directories In Structure -       3");
  ASSERT_NE(totals, last.end()) << pages[2];
  EXPECT_EQ(*(totals + 1), "      Total Files In Structure -       2");
  EXPECT_EQ(*(totals + 2), " Total File Bytes In Structure -           3");
  EXPECT_EQ((totals + 5)->substr(0, 24), "    Total Space On C: - ");
  EXPECT_EQ(*(totals - 1), " ");
  EXPECT_EQ(*(totals - 2), " ");
  // From the first total to the end there are eight lines: three totals, two blanks and three
  // lines of drive space. Anything printed after them would fail here.
  EXPECT_EQ(last.size(), static_cast<std::size_t>(totals - last.begin()) + 8);
  EXPECT_EQ(pages[0].find("In Structure"), std::string::npos);
  EXPECT_EQ(pages[1].find("In Structure"), std::string::npos);
}

// A directory without write permission prints as read-only, and its files are still listed.
TEST_F(PrintDirectoryTest, ADirectoryWithoutWritePermissionPrintsAsReadOnly) {
  floppy.write("LOCKED/IN.TXT", "i");
  ASSERT_TRUE(stampHostFile(floppy / "LOCKED", 1990, 12, 25, 23, 59, 58));
  // Permission is taken away last, since IN.TXT could not be created in the directory afterwards.
  ASSERT_EQ(chmod((floppy / "LOCKED").c_str(), 0555), 0);
  rig.show("D:\\*.*");
  rig.highlightDir(1);
  confirm(keys::F1);
  EXPECT_EQ(print(), Resume::MenuKeys);
  const std::vector<std::string> lines = printedLines(printed());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "LOCKED              12/25/90      11:59:58 PM     Read Only"),
            lines.end())
      << printed();
  EXPECT_NE(printed().find("IN.TXT "), std::string::npos);
  // Given back because files cannot ordinarily be unlinked from a directory without write
  // permission, which would get in the way of clearing the temporary tree.
  ASSERT_EQ(chmod((floppy / "LOCKED").c_str(), 0755), 0);
}

// The report shows a file's true size past 4 GiB, scaled to its column, and counts all of it
// in the directory's and the tree's totals.
TEST_F(PrintDirectoryTest, SizesPastFourGibPrintTrueAndScaled) {
  // Extends the file to 5 GiB without writing the data. The 5 is made an off_t before the shift,
  // as 5 << 30 does not fit a 32-bit int.
  ASSERT_EQ(truncate(rig.c().write("TOP/BIG.DAT").c_str(), off_t{5} << 30), 0);
  rig.c().write("TOP/A.TXT", "a");
  rig.show();
  rig.highlightDir(rig.dirPos("TOP"));
  confirm(keys::F1);
  EXPECT_EQ(print(), Resume::MenuKeys);
  const std::vector<std::string> lines = printedLines(printed());
  const auto big = std::find_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.rfind("BIG.DAT ", 0) == 0; });
  ASSERT_NE(big, lines.end()) << printed();
  // In units of 1024 the size would be "5,242,880 K", 11 characters for a column of 10, so it goes
  // one unit further: 5,120 M.
  EXPECT_EQ(big->substr(22, 10), "   5,120 M");
  // 5,368,709,121 bytes: one digit too many for "###,###,###", so in units of 1024.
  const auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("Number Of Files -      2   Total Size - 5,242,880 K")) << printed();
  EXPECT_TRUE(has(" Total File Bytes In Structure - 5,242,880 K")) << printed();
}

// A page holds 47 counted lines: the directory heading counts 2, each entry 1, the directory
// summary 4. An entry past the 47th starts a new page with its section's heading; after the
// summary a new page starts only above 47.
TEST(PrintDirectory, PageRule) {
  struct Case {
    int dirs, files;
    const char* page2;  // the first line after page 2's header, or nothing for one page
    int entry;          // the entry, counted within its section, that begins page 2
  };
  // Traced against 47: with no directories, 2 + 4 + 41 files is exactly 47, and the 42nd file goes
  // over. 41 directories give 2 + 41 + 4 = 47, which is not above the limit; 42 give 48, so the
  // file section opens page 2. With 46, the heading and 45 entries fill the page and the 46th
  // directory begins the next.
  const Case cases[] = {{0, 41, nullptr, 0},
                        {0, 42, " File Names ", 42},
                        {41, 0, nullptr, 0},
                        {42, 0, " File Names ", 0},
                        {46, 0, "Directories ", 46}};
  for (const Case& c : cases) {
    // A new rig for each case, so that drive C: holds just this case's entries and jobs() starts
    // empty.
    FileOpsRig r;
    for (int i = 1; i <= c.dirs; ++i) r.c().makeDir("D" + std::to_string(i));
    for (int i = 1; i <= c.files; ++i) r.c().write("F" + std::to_string(i) + ".TXT", "x");
    r.show();
    r.highlightDir(1);
    r.keys.press({keys::ENTER, keys::ENTER});
    ASSERT_EQ(r.runDirItem(DirMenuItem::PrintDirectory), Resume::MenuKeys);
    const std::vector<std::string> pages = printedPages(r.printer.jobs().at(0).bytes);
    const std::string where =
        std::to_string(c.dirs) + " dirs " + std::to_string(c.files) + " files";
    if (!c.page2) {
      EXPECT_EQ(pages.size(), 1u) << where;
      continue;
    }
    ASSERT_EQ(pages.size(), 2u) << where;
    const std::vector<std::string> lines = printedLines(pages[1]);
    ASSERT_GT(lines.size(), 8u) << where;
    EXPECT_EQ(lines[6].substr(0, 12), c.page2) << where;
    // Zero marks a page 2 that opens with a section without entries, so there is no name to
    // compare.
    if (c.entry == 0) continue;
    std::vector<std::string> section;
    for (const std::string& name : dosOrder(r.dos, "C:\\*.*"))
      if ((name.find('.') == std::string::npos) == (c.dirs > 0)) section.push_back(name);
    EXPECT_EQ(lines[8].substr(0, 12), fitName(section.at(c.entry - 1))) << where;
  }
}

TEST_F(PrintDirectoryTest, EscBeforeALineEndsThePrintWithTheLinesAlreadySent) {
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) rig.c().write(name, "x");
  rig.show();
  rig.highlightDir(1);
  confirm();
  // Keys that arrive while lines are being printed, not at a box: 'x' must be swallowed without
  // effect, and Esc must stop the print before the next entry.
  rig.keys.typedDuringWork(Key::ch('x')).typedDuringWork(keys::ESC);
  EXPECT_EQ(printDirectly(), ReportEnd::Cancelled);
  const std::vector<std::string> lines = printedLines(printed());
  // Thirteen lines precede the first file: six of header, two of directory heading, the
  // no-directories notice, two blanks and two of file heading. A fourteenth means the first file
  // was still printed after 'x' and the second was stopped by Esc.
  ASSERT_EQ(lines.size(), 14u) << printed();
  EXPECT_EQ(lines[12], FILE_RULE);
  EXPECT_EQ(lines[13].substr(0, 12), fitName(dosOrder(rig.dos, "C:\\*.*")[0]));
  EXPECT_TRUE(rig.printer.jobs()[0].ended);
  EXPECT_EQ(rig.boxes.depth(), 0);
}

TEST_F(PrintDirectoryTest, PrinterNotReadyRetriesOnEnterWithoutPrintingTwice) {
  rig.show("D:\\*.*");
  rig.highlightDir(1);
  // The first print fails after taking five bytes, so a retry has to go on from the sixth; sending
  // the line again from its start would spoil the title checked below. The failing end of the job
  // then brings up the same prompt a second time, hence two rounds of keys.
  rig.printer.failNextPrints(1, 5);
  rig.printer.failNextEnds(1);
  confirm();
  for (int prompt = 0; prompt < 2; ++prompt)
    rig.keys
        .then([&] {
          EXPECT_EQ(rig.text(14, 8, 48), "PRINTER NOT READY - PLEASE CORRECT AND PRESS ◄─┘");
          EXPECT_EQ(rig.text(15, 16, 31), "PRESS 'Esc' TO CANCEL THE PRINT");
        })
        .press({Key::ch('x'), keys::ENTER});
  EXPECT_EQ(print(), Resume::MenuKeys);
  const std::vector<std::string> lines = printedLines(printed());
  // 19 lines is the full report of an empty root, so nothing was lost or doubled by either retry.
  ASSERT_EQ(lines.size(), 19u) << printed();
  EXPECT_EQ(lines[0], TITLE);
  EXPECT_EQ(lines[18], "Total Space Available -   1,474,560");
  EXPECT_TRUE(rig.printer.jobs()[0].ended);
}

TEST_F(PrintDirectoryTest, EscAtThePrinterPromptEndsThePrint) {
  rig.show("D:\\*.*");
  rig.highlightDir(1);
  rig.printer.failNextPrints(1, 5);
  confirm();
  rig.keys.press(keys::ESC);
  EXPECT_EQ(printDirectly(), ReportEnd::Cancelled);
  // What the printer took before it failed stays in the job; Esc adds nothing to it, yet the job
  // is still ended.
  EXPECT_EQ(printed(), TITLE.substr(0, 5));
  EXPECT_TRUE(rig.printer.jobs()[0].ended);
  EXPECT_EQ(rig.boxes.depth(), 0);
}

// A search that fails at the disk prompt: Enter asks for the same entry again, Esc ends the
// print without totals.
TEST(PrintDirectory, ADiskFaultWhileSearchingRetriesOrEnds) {
  for (const Key answer : {keys::ENTER, keys::ESC}) {
    FileOpsRig r;
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) r.c().write(name, "x");
    r.show();
    r.highlightDir(1);
    // Set after the screen has been shown, so that nothing read for the display can use the fault
    // up before the print starts its own search.
    r.drives.kernel->injectFault(FaultRule{DosCall::FindNext, 'C', Fault::NotReady, 1, 1});
    r.keys.press({keys::ENTER, keys::ENTER})
        .then(
            [&] { EXPECT_EQ(r.text(12, 10, 45), "DISK NOT READY - PLEASE CORRECT AND PRESS ◄─┘"); })
        .press(answer);
    ASSERT_EQ(r.runDirItem(DirMenuItem::PrintDirectory), Resume::MenuKeys);
    const std::string bytes = r.printer.jobs().at(0).bytes;
    if (answer == keys::ENTER) {
      const std::vector<std::string> lines = printedLines(bytes);
      // Exactly one line per name: a retry that moved on would lose an entry, and one that started
      // the search over would print an entry twice.
      for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.rfind(fitName(name), 0) == 0; }),
            1)
            << name;
      EXPECT_NE(bytes.find("Number Of Files -      3"), std::string::npos) << bytes;
      EXPECT_NE(bytes.find("Total Space Available - "), std::string::npos);
    } else {
      // The fault strikes within the file list, so the file count is missing as well as the
      // drive's space. The directory section has no count line either, as C: holds no directories.
      EXPECT_EQ(bytes.find("Number Of"), std::string::npos) << bytes;
      EXPECT_EQ(bytes.find("Total Space"), std::string::npos);
    }
  }
}

// A printer that holds its output is given what it holds before any prompt, so the lines
// printed so far are on paper while the user is asked.
TEST_F(PrintDirectoryTest, AHeldPrintoutIsSentBeforeAPrompt) {
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) rig.c().write(name, "x");
  // Used in place of rig.printer, which is why this test calls printDirectory itself rather than
  // through printDirectly().
  RecordingPrinter held(PrinterDevice::HOST_BUFFER_BYTES);
  rig.show();
  rig.highlightDir(1);
  rig.drives.kernel->injectFault(FaultRule{DosCall::FindNext, 'C', Fault::NotReady, 1, 1});
  confirm();
  rig.keys
      .then([&] {
        // Runs while the disk prompt is open. The job is not finished yet, so finding the title
        // and the file rule in it shows that the held bytes were sent on before the question.
        ASSERT_EQ(held.jobs().size(), 1u);
        EXPECT_EQ(printedLines(held.jobs()[0].bytes).at(0), TITLE);
        EXPECT_NE(held.jobs()[0].bytes.find(FILE_RULE), std::string::npos);
      })
      .press(keys::ENTER);
  rig.openDirMenu();
  EXPECT_EQ(rig.run([&] {
    return printDirectory(rig.browser, {held, rig.clock});
  }),
            ReportEnd::Completed);
  EXPECT_NE(held.jobs().at(0).bytes.find("Number Of Files -      3"), std::string::npos);
  EXPECT_TRUE(held.jobs()[0].ended);
}

// A printer off line that waits for as long as its watch lets it, as a stalled print command
// does, and takes nothing.
struct WaitingPrinter final : Printer {
  // Borrowed, not owned; null while nobody watches, and print() then reports NotReady without
  // waiting.
  PrinterWatch* watch = nullptr;
  int waits = 0;
  bool abandoned = false;
  void beginJob() override {}
  void setLineWidth(int) override {}
  void setWatch(PrinterWatch* w) override { watch = w; }
  PrinterStatus print(std::string_view) override {
    ++waits;
    // Only the watch can end this loop, by answering false. A watch that did not notice Esc would
    // leave the test hanging here.
    while (watch && watch->keepWaiting()) {
    }
    return PrinterStatus::NotReady;
  }
  PrinterStatus flush() override { return PrinterStatus::Ok; }
  PrinterStatus endJob() override { return PrinterStatus::Ok; }
  void abandonJob() override { abandoned = true; }
};

// Esc typed while the printer waits gives the job up there and then, with no prompt.
TEST_F(PrintDirectoryTest, EscWhileThePrinterWaitsGivesTheJobUp) {
  WaitingPrinter waiting;
  rig.show();
  rig.highlightDir(1);
  confirm();
  // Both keys arrive during the wait: 'x' has to let it go on, Esc has to end it. No key is queued
  // for a prompt, as none should appear.
  rig.keys.typedDuringWork(Key::ch('x')).typedDuringWork(keys::ESC);
  rig.openDirMenu();
  EXPECT_EQ(rig.run([&] {
    return printDirectory(rig.browser, {waiting, rig.clock});
  }),
            ReportEnd::Cancelled);
  // One wait means the line was not offered again after Esc. The watch must also be taken back
  // before the report returns, or the printer would be left holding a pointer to something that
  // may be gone.
  EXPECT_EQ(waiting.waits, 1);
  EXPECT_EQ(waiting.watch, nullptr);
  EXPECT_EQ(rig.boxes.depth(), 0);
}

}  // namespace
}  // namespace vqx::test
