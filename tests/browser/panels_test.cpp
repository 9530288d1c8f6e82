/*
 * Drives the file and directory panels against a scratch drive and checks the text, colours and
 * tones they produce. After filling the drive, a case calls open to read and paint it, then calls
 * the panel actions directly, with no key handling in between. Both panels show eleven lines, line
 * n on screen row 7 + n, and share one cursor line, while each has its own first shown entry.
 * Actions that load or sort return what must happen next, and the case does the repainting itself.
 */
#include <unistd.h>

#include "browser_fixture.h"

namespace vqx::test {
namespace {

using Panels = BrowserTest;

constexpr int BAR_COLUMNS[] = {33, 45, 56, 70};

// Whole rows are taken, so both panels and the bars between them are compared at once.
std::string windowText(const RunRig& r) {
  std::string out;
  for (int row = 8; row <= 18; ++row) out += r.row(row) + "\n";
  return out;
}

std::string windowAttrs(const RunRig& r) {
  std::string out;
  for (int row = 8; row <= 18; ++row) out += r.video.attrs(row, 1, 80);
  return out;
}

// The name shown on a window line of the file panel, or of the directory panel.
std::string fileAt(const RunRig& r, int line) { return r.text(7 + line, 20, 12); }
// The name starts one column inside the panel, past the cell that holds "<" when an entry is
// marked.
std::string dirAt(const RunRig& r, int line) { return r.text(7 + line, 3, 12); }

void press(Browser& b, void (*action)(Browser&), int times) {
  for (int i = 0; i < times; ++i) action(b);
}

TEST(CurrentDirectoryLine, DropsLeadingComponentsUntilItFits) {
  const std::string seven =
      "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\*.*";
  ASSERT_EQ(seven.size(), 69u);
  const std::string fits = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFF\\*.*";
  ASSERT_EQ(fits.size(), 58u);
  const std::string justOver = "C:\\B" + fits.substr(3);
  ASSERT_EQ(justOver.size(), 59u);
  // 58 is the room from column 22 to the frame's right bar. At 69 characters, dropping "C:" leaves
  // 67, so "\AAAAAAAA" goes too, which leaves exactly 58. At 59, losing "C:" is enough and gives
  // 57.
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\*.*", "C:\\*.*"},
      {fits, fits},
      {justOver, justOver.substr(2)},  // only "C:" goes
      {seven, seven.substr(11)},
  };
  for (const auto& [mask, shown] : cases) {
    EXPECT_EQ(currentDirectoryText(mask), shown) << mask;
    EXPECT_LE(currentDirectoryText(mask).size(), 58u) << mask;
  }
}

TEST_F(Panels, RepaintShowsListsCurrentDirectoryAndTotals) {
  // These 1,234 bytes fill three 512-byte clusters, so the free space checked below is 1,457,664
  // less 1,536, which is 1,456,128.
  rig.c().write("a.txt", std::string(1234, 'x'));
  ASSERT_TRUE(stampHostFile(rig.c() / "a.txt", 1988, 6, 3, 21, 5, 8));
  rig.c().makeDir("sub");
  ASSERT_EQ(open("C:\\*.*"), ReadResult::Completed);
  EXPECT_EQ(rig.text(4, 22, 7), "C:\\*.* ");
  EXPECT_EQ(rig.text(8, 2, 14), " (current)    ");
  EXPECT_EQ(rig.attr(8, 2), rig.roles.bar.attr());
  EXPECT_EQ(rig.attr(8, 15), rig.roles.bar.attr());
  EXPECT_EQ(rig.text(9, 2, 14), " SUB          ");
  EXPECT_EQ(rig.attr(9, 2), rig.roles.panel.attr());
  // The file line: name, then size, date, time and attribute between the frame's bars.
  EXPECT_EQ(rig.text(8, 19, 61), " A.TXT        │     1,234 │  6/03/88 │  9:05:08 PM │ Normal  ");
  EXPECT_EQ(rig.attr(8, 19), rig.roles.panel.attr());
  EXPECT_EQ(rig.text(20, 12, 3), "  1");
  EXPECT_EQ(rig.text(20, 29, 3), "  1");
  EXPECT_EQ(rig.text(20, 35, 10), "     1,234");
  EXPECT_EQ(rig.text(20, 66, 2), "C:");
  // The drive's set size less one 512-byte cluster rounded up for the file's 1,234 bytes.
  EXPECT_EQ(rig.text(20, 69, 11), "  1,456,128");
  EXPECT_NE(rig.text(20, 79, 1), " ");
  EXPECT_EQ(b.panel.activePanel, Panel::Directories);
  EXPECT_FALSE(b.messagePending);
}

// Sizes are the host's true sizes: a sparse 5 GiB file is too wide for the size column and
// the totals, which both show it scaled, not capped at 4 GiB.
TEST_F(Panels, SizesPastFourGibShowTrueAndScaled) {
  rig.c().write("small.txt", std::string(1234, 'x'));
  // The 5 is an off_t before the shift because 5 << 30 does not fit a 32-bit int. 5 GiB is 5 times
  // 1,024 M, shown as 5,120 M; the small file's bytes do not change the scaled total but do count
  // in totalBytes.
  ASSERT_EQ(truncate(rig.c().write("big.dat").c_str(), off_t{5} << 30), 0);
  ASSERT_EQ(open("C:\\*.*", true), ReadResult::Completed);
  ASSERT_EQ(fileAt(rig, 1), "BIG.DAT     ");
  EXPECT_EQ(rig.text(8, 34, 10), "   5,120 M");
  EXPECT_EQ(rig.text(9, 34, 10), "     1,234");
  EXPECT_EQ(m.totalBytes, (uint64_t{5} << 30) + 1234);
  EXPECT_EQ(rig.text(20, 35, 10), "   5,120 M");
}

TEST_F(Panels, NoFilesAndRightRefused) {
  rig.c().makeDir("sub");
  open("C:\\*.*");
  EXPECT_EQ(rig.text(8, 21, 10), "-NO FILES-");
  const std::string before = windowText(rig);
  // Both moves are refused, each with a half tick: there is no file to go to, and the directory
  // panel is active already.
  toFilePanel(b);
  toDirectoryPanel(b);
  EXPECT_EQ(tones(), (std::vector<Tone>{HALF_TICK, HALF_TICK}));
  EXPECT_EQ(b.panel.activePanel, Panel::Directories);
  EXPECT_EQ(windowText(rig), before);
}

TEST_F(Panels, UpAtFirstAndDownAtLastChangeNothing) {
  makeFiles(rig.c(), "", 3);
  makeDirs(rig.c(), "", 1);
  open("C:\\*.*");
  std::string before = windowText(rig);
  moveUp(b);
  moveDown(b);
  moveDown(b);  // "(current)" and one subdirectory
  EXPECT_EQ(tones(), (std::vector<Tone>{FULL_TICK, FULL_TICK}));
  EXPECT_EQ(b.panel.cursorLine, 2);
  toFilePanel(b);
  moveDown(b);
  before = windowText(rig);
  moveDown(b);
  EXPECT_EQ(tones().size(), 3u);
  EXPECT_EQ(tones().back(), FULL_TICK);
  EXPECT_EQ(windowText(rig), before);
  EXPECT_EQ(b.highlightedFile(), 3);
}

TEST_F(Panels, PageUpAtTopKeepsTheHighlight) {
  makeFiles(rig.c(), "", 15);
  open("C:\\*.*");
  toFilePanel(b);
  press(b, moveDown, 4);
  pageUp(b);
  EXPECT_EQ(tones(), std::vector<Tone>{HALF_TICK});
  EXPECT_EQ(b.panel.cursorLine, 5);
  EXPECT_EQ(rig.attr(12, 20), rig.roles.bar.attr());
}

TEST_F(Panels, PageDownShowsTheRestAndBlanksTheWindow) {
  makeFiles(rig.c(), "", 15);
  open("C:\\*.*", true);
  toFilePanel(b);
  press(b, moveDown, 2);
  pageDown(b);
  // Eleven lines fit, so the next page starts at file 12 and holds files 12 to 15 on rows 8 to 11;
  // the seven rows below must lose their old names but keep the dividers.
  EXPECT_EQ(b.panel.fileTop, 12);
  EXPECT_EQ(b.panel.cursorLine, 1);
  EXPECT_EQ(b.highlightedFile(), 12);
  for (int line = 1; line <= 4; ++line)
    EXPECT_EQ(fileAt(rig, line), numbered("F", 11 + line, ".TXT    "));
  EXPECT_EQ(rig.attr(8, 20), rig.roles.bar.attr());
  EXPECT_EQ(rig.attr(9, 20), rig.roles.panel.attr());
  for (int row = 12; row <= 18; ++row) {
    EXPECT_EQ(rig.text(row, 19, 61),
              "              │           │          │             │         ")
        << row;
  }
  pageDown(b);
  EXPECT_EQ(tones(), std::vector<Tone>{HALF_TICK});
  EXPECT_EQ(b.panel.fileTop, 12);
  pageUp(b);
  EXPECT_EQ(b.panel.fileTop, 1);
  EXPECT_EQ(fileAt(rig, 11), "F011.TXT    ");
  EXPECT_EQ(rig.attr(8, 20), rig.roles.bar.attr());
}

// The directory panel pages the same way; its empty lines are 14 blanks between the
// frame's double bars, and the file panel beside it is left as it was.
TEST_F(Panels, DirectoryPanelPagesAndBlanksItsOwnColumnsOnly) {
  makeDirs(rig.c(), "", 15);  // "(current)" + 15 entries
  makeFiles(rig.c(), "", 3);
  open("C:\\*.*", true);
  // Columns 17 to 79 are all that lies between the directory panel and the frame's right edge.
  auto filePanel = [&] {
    std::string out;
    for (int row = 8; row <= 18; ++row) out += rig.text(row, 17, 63);
    return out;
  };
  const std::string files = filePanel();
  m.markDirectoryErased(8);  // its "<" and ">" must go with the rest of the line
  paintDirLine(b, 8, 8, false);
  press(b, moveDown, 3);
  pageDown(b);
  EXPECT_EQ(b.panel.dirTop, 12);
  EXPECT_EQ(b.panel.cursorLine, 1);
  EXPECT_EQ(b.highlightedDir(), 12);
  for (int line = 1; line <= 5; ++line)
    EXPECT_EQ(dirAt(rig, line), numbered("D", 10 + line) + "        ") << line;
  EXPECT_EQ(rig.attr(8, 2), rig.roles.bar.attr());
  EXPECT_EQ(rig.attr(8, 15), rig.roles.bar.attr());
  EXPECT_EQ(rig.attr(9, 2), rig.roles.panel.attr());
  for (int row = 13; row <= 18; ++row) EXPECT_EQ(rig.text(row, 1, 16), "║              ║") << row;
  EXPECT_EQ(filePanel(), files);
  pageDown(b);
  EXPECT_EQ(tones(), std::vector<Tone>{HALF_TICK});
  EXPECT_EQ(b.panel.dirTop, 12);
  pageUp(b);
  EXPECT_EQ(b.panel.dirTop, 1);
  EXPECT_EQ(dirAt(rig, 1), "(current)   ");
  EXPECT_EQ(dirAt(rig, 11), "D010        ");
  EXPECT_EQ(rig.attr(8, 3), rig.roles.bar.attr());
  EXPECT_EQ(filePanel(), files);
  EXPECT_EQ(tones().size(), 1u);
}

// Scrolling moves the other ten lines' cells: what is left must read exactly as a fresh
// paint of the same window.
TEST_F(Panels, ScrollingByOneLineMatchesAFreshPaint) {
  // Sizes differ, so a line left over from the moved block would show.
  for (int i = 1; i <= 30; ++i) rig.c().write(numbered("f", i, ".txt"), std::string(i, 'x'));
  // With "(current)" this makes 30 entries, as many as there are files, so both passes can use the
  // same steps.
  makeDirs(rig.c(), "", 29);
  open("C:\\*.*", true);
  for (bool files : {false, true}) {
    if (files) toFilePanel(b);
    press(b, moveDown, 11);
    EXPECT_EQ(b.panel.cursorLine, 11) << files;
    EXPECT_EQ(files ? b.panel.fileTop : b.panel.dirTop, 2) << files;
    EXPECT_EQ(files ? fileAt(rig, 1) : dirAt(rig, 1), files ? "F002.TXT    " : "D001        ")
        << files;
    EXPECT_EQ(files ? fileAt(rig, 11) : dirAt(rig, 11), files ? "F012.TXT    " : "D011        ")
        << files;
    EXPECT_EQ(rig.attr(18, files ? 20 : 3), rig.roles.bar.attr()) << files;
    EXPECT_EQ(rig.attr(17, files ? 20 : 3), rig.roles.panel.attr()) << files;
    press(b, moveUp, 11);
    EXPECT_EQ(b.panel.cursorLine, 1) << files;
    EXPECT_EQ(files ? b.panel.fileTop : b.panel.dirTop, 1) << files;
  }
  EXPECT_TRUE(tones().empty());

  // Files 2-12 with the highlight on line 11, then the same window painted from scratch.
  press(b, moveDown, 11);
  const std::string text = windowText(rig);
  const std::string attrs = windowAttrs(rig);
  repaintPanels(b, frame);
  // Painting each line explicitly keeps the comparison independent of the page and highlight that
  // repaintPanels leaves. The file list starts at 2, hence line + 1, and the directory lines carry
  // no bar because the file panel is active.
  for (int line = 1; line <= 11; ++line) {
    paintFileLine(b, line + 1, line, line == 11, FileLineMode::Full);
    paintDirLine(b, line, line, false);
  }
  EXPECT_EQ(text, windowText(rig));
  EXPECT_EQ(attrs, windowAttrs(rig));
  for (int row = 8; row <= 18; ++row)
    for (int col : BAR_COLUMNS)
      EXPECT_EQ(rig.attr(row, col), rig.roles.outline) << row << " " << col;
}

TEST_F(Panels, SwitchingPanelsKeepsTheLineWithinTheShorterList) {
  makeFiles(rig.c(), "", 12);
  makeDirs(rig.c(), "", 3);
  open("C:\\*.*");
  toFilePanel(b);
  press(b, moveDown, 8);
  ASSERT_EQ(b.panel.cursorLine, 9);
  toDirectoryPanel(b);
  EXPECT_EQ(b.panel.cursorLine, 4);
  EXPECT_EQ(b.panel.activePanel, Panel::Directories);
  EXPECT_EQ(rig.attr(11, 3), rig.roles.bar.attr());
  EXPECT_EQ(rig.attr(16, 20), rig.roles.panel.attr());
  toFilePanel(b);
  EXPECT_EQ(b.highlightedFile(), 4);
  EXPECT_EQ(rig.attr(11, 20), rig.roles.bar.attr());
  EXPECT_EQ(rig.attr(11, 3), rig.roles.panel.attr());
  EXPECT_TRUE(tones().empty());
}

TEST_F(Panels, ParentFromThreeLevelsDeepAndRoot) {
  rig.c().makeDir("one/two/three");
  rig.c().write("one/two/x.txt");
  open("C:\\ONE\\TWO\\THREE\\*.*");
  EXPECT_EQ(openParent(b), Resume::RepaintPanels);
  EXPECT_EQ(m.searchMask, "C:\\ONE\\TWO\\*.*");
  repaintPanels(b, frame);
  EXPECT_EQ(dirAt(rig, 1), "(current)   ");
  EXPECT_EQ(dirAt(rig, 2), "THREE       ");
  EXPECT_EQ(rig.attr(8, 3), rig.roles.bar.attr());
  EXPECT_EQ(fileAt(rig, 1), "X.TXT       ");
  // The two blanks matter: the longer path painted before had the "EE" of THREE there.
  EXPECT_EQ(rig.text(4, 22, 16), "C:\\ONE\\TWO\\*.*  ");
  EXPECT_EQ(openRoot(b), Resume::RepaintPanels);
  EXPECT_EQ(m.searchMask, "C:\\*.*");
  EXPECT_EQ(m.dirName(2).field(), "ONE         ");
}

TEST_F(Panels, RootMessageWaitsForTheNextKey) {
  rig.c().write("a.txt");
  // The second round begins with the first message still up, so a depth of 1 there shows that
  // messages do not pile up. Tones are cleared because the first round's tick would be counted
  // again.
  for (auto action : {openParent, openRoot}) {
    open("C:\\*.*");
    rig.speaker.tones.clear();
    // The call does not wait for a key itself; it leaves the message on screen and flags it as
    // pending.
    EXPECT_EQ(action(b), Resume::PollKeys);
    EXPECT_EQ(rig.text(12, 13, 31), " YOU ARE AT THE ROOT DIRECTORY ");
    EXPECT_EQ(rig.text(13, 13, 28), "   PRESS ANY KEY TO CONTINUE");
    EXPECT_EQ(rig.attr(12, 13), rig.roles.box.attr());
    EXPECT_EQ(rig.text(11, 12, 1), "╔");
    EXPECT_EQ(rig.text(14, 44, 1), "╝");
    EXPECT_TRUE(b.messagePending);
    EXPECT_EQ(rig.boxes.depth(), 1);
    EXPECT_EQ(tones(), std::vector<Tone>{FULL_TICK});
    EXPECT_EQ(m.searchMask, "C:\\*.*");
  }
}

TEST_F(Panels, CancelledClimbReturnsToDriveSelection) {
  rig.c().makeDir("sub");
  open("C:\\SUB\\*.*");
  // Set after SUB has been read, so the climb is what meets the fault. Esc must be queued before
  // the call, since the prompt is answered inside it; afterwards no box may be left open.
  rig.drives.kernel->injectFault(FaultRule{DosCall::FindFirst, 'C', Fault::NotReady, 0, 1});
  rig.keys.press(keys::ESC);
  EXPECT_EQ(openParent(b), Resume::RestartDriveSelection);
  EXPECT_EQ(m.readResult, ReadResult::Cancelled);
  EXPECT_EQ(rig.boxes.depth(), 0);
}

TEST_F(Panels, DeletedFileAndErasedDirectoryAreMarked) {
  rig.c().write("a.txt", "123");
  rig.c().write("b.txt", "45");
  rig.c().makeDir("sub");
  open("C:\\*.*", true);
  m.markFileDeleted(1);
  m.markDirectoryErased(2);
  // Marking changes only the model, so the lines and totals are painted here by hand. The deleted
  // file still shows its size 3 but is off the totals: one file and 2 bytes remain, and no
  // directory.
  paintFileLine(b, 1, 1, false, FileLineMode::Full);
  paintDirLine(b, 2, 2, false);
  refreshTotals(b);
  EXPECT_EQ(rig.text(8, 19, 25), "<A.TXT       >│         3");
  EXPECT_EQ(rig.text(8, 72, 8), "Deleted ");
  EXPECT_EQ(rig.text(9, 2, 14), "<SUB         >");
  EXPECT_EQ(rig.text(20, 12, 3), "  0");
  EXPECT_EQ(rig.text(20, 29, 3), "  1");
  EXPECT_EQ(rig.text(20, 35, 10), "         2");
}

TEST_F(Panels, SortRepaintsInByteOrder) {
  for (const char* name : {"ab", "a1", "a.b", "a"}) rig.c().write(name);
  rig.c().makeDir("zz");
  rig.c().makeDir("aa");
  // Opened unsorted, so the order checked below is the work of the sort action.
  open("C:\\*.*");
  EXPECT_EQ(sortAndRepaint(b), Resume::RepaintPanels);
  repaintPanels(b, frame);
  const char* want[] = {"A           ", "A.B         ", "A1          ", "AB          "};
  for (int line = 1; line <= 4; ++line) EXPECT_EQ(fileAt(rig, line), want[line - 1]) << line;
  EXPECT_EQ(dirAt(rig, 1), "(current)   ");
  EXPECT_EQ(dirAt(rig, 2), "AA          ");
}

}  // namespace
}  // namespace vqx::test
