// Make New Directory: taken names corrected in the open prompt, where the directory goes,
// when the panel shows it, and the disk prompts of the probes and of the creation.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fileops/erase.h"
#include "support/fileops_rig.h"

namespace vqx::test {
namespace {

// The checks read 61 cells for this text and 51 for CREATED, whose outer blanks count too, so a
// changed text needs its width changed with it.
constexpr std::string_view TAKEN = "DIRECTORY OR FILE WITH THIS NAME ALREADY EXISTS - TRY ANOTHER";
constexpr std::string_view CREATED = " NEW DIRECTORY CREATED - PRESS ANY KEY TO CONTINUE ";

std::optional<Resume> makeDir(FileOpsRig& r) { return r.runDirItem(DirMenuItem::MakeNewDirectory); }

TEST(MakeDirectory, TakenNameIsKeptForCorrection) {
  // A pipe is never listed, yet its name is as taken as a file's.
  enum class Kind { File, Directory, Pipe };
  for (const Kind kind : {Kind::File, Kind::Directory, Kind::Pipe}) {
    // A scoped enum cannot be streamed, so failures are labelled by number: 0 for the file, 1 for
    // the directory, 2 for the pipe.
    const int k = static_cast<int>(kind);
    FileOpsRig r;
    if (kind == Kind::Directory)
      r.c().makeDir("taken");
    else if (kind == Kind::File)
      r.c().write("taken");
    else
      ASSERT_EQ(mkfifo((r.c() / "taken").c_str(), 0666), 0);
    r.show();
    r.highlightDir(1);
    // The refused name stays in its twelve-cell field with the cursor behind it, so typing 2 makes
    // TAKEN2 and the second Enter accepts it. The last Enter only answers the message that reports
    // the creation.
    r.keys.type("TAKEN")
        .press(keys::ENTER)
        .then([&] {
          EXPECT_EQ(r.text(16, 8, 61), TAKEN) << k;
          EXPECT_EQ(r.text(14, 27, 12), "TAKEN       ") << k;
        })
        .type("2")
        .press(keys::ENTER)
        .then([&] { EXPECT_EQ(r.text(12, 9, 51), CREATED) << k; })
        .press(keys::ENTER);
    EXPECT_EQ(makeDir(r), Resume::PollKeys) << k;
    EXPECT_TRUE(std::filesystem::is_directory(r.c() / "taken2")) << k;
    // Compared with the kind in both directions, so the test also fails if the entry that held the
    // name was replaced by a directory.
    EXPECT_EQ(std::filesystem::is_directory(r.c() / "taken"), kind == Kind::Directory) << k;
    EXPECT_EQ(std::filesystem::is_fifo(r.c() / "taken"), kind == Kind::Pipe) << k;
    EXPECT_EQ(r.boxes.depth(), 0);
  }
}

TEST(MakeDirectory, EmptiedNameAfterTheMessageIsRefused) {
  FileOpsRig r;
  r.c().makeDir("old");
  r.show();
  // Three backspaces empty a three-letter name only because the first one both removes the message
  // and edits. If a key were spent on the message, the O would remain and be taken as a name.
  r.keys.type("OLD")
      .press(keys::ENTER)
      .press({keys::BACKSPACE, keys::BACKSPACE, keys::BACKSPACE, keys::ENTER})
      .then([&] { EXPECT_EQ(r.text(17, 21, 25), "SOMETHING MUST BE ENTERED"); })
      .press(keys::ESC);
  EXPECT_EQ(makeDir(r), Resume::MenuKeys);
  EXPECT_EQ(r.boxes.depth(), 0);
}

TEST(MakeDirectory, NewLineInTheOpenDirectory) {
  FileOpsRig r;
  r.c().makeDir("one");
  r.show();
  r.highlightDir(1);
  // Taken before the operation draws its menu. The columns start at 16 because the new panel line
  // checked below covers columns 2 to 15 and would differ from this copy.
  std::vector<std::string> underMenu;
  for (int row = 3; row <= 24; ++row) underMenu.push_back(r.text(row, 16, 23));
  r.keys.type("NEW").press(keys::ENTER).press(keys::ENTER);
  EXPECT_EQ(makeDir(r), Resume::PollKeys);
  EXPECT_TRUE(std::filesystem::is_directory(r.c() / "new"));
  // The open directory is itself entry 1, so ONE and NEW make three entries, while the count
  // painted in row 20 leaves it out and shows 2. Entry 1 is on row 8, which puts the third on row
  // 10.
  EXPECT_EQ(r.browser.model.dirCount, 3);
  EXPECT_EQ(r.text(10, 2, 14), " NEW          ");
  EXPECT_EQ(r.attr(10, 3), r.roles.panel.attr());
  EXPECT_EQ(r.text(20, 12, 3), "  2");
  // The menu is gone: its region is back.
  for (int row = 3; row <= 24; ++row) EXPECT_EQ(r.text(row, 16, 23), underMenu[row - 3]) << row;
}

TEST(MakeDirectory, InsideAHighlightedSubdirectoryLeavesThePanel) {
  FileOpsRig r;
  r.c().makeDir("sub");
  r.show();
  // Position 2 is SUB, so the new directory goes below it and the open directory's list has
  // nothing to add. The result is then MenuKeys, not the PollKeys of a newly painted line.
  r.highlightDir(2);
  const std::string panelBefore = r.text(10, 2, 13);
  r.keys.type("NEW").press(keys::ENTER).press(keys::ENTER);
  EXPECT_EQ(makeDir(r), Resume::MenuKeys);
  EXPECT_TRUE(std::filesystem::is_directory(r.c() / "sub" / "new"));
  EXPECT_FALSE(r.exists("new"));
  EXPECT_EQ(r.browser.model.dirCount, 2);
  EXPECT_EQ(r.text(10, 2, 13), panelBefore);
  EXPECT_EQ(r.text(20, 12, 3), "  1");
}

TEST(MakeDirectory, TwelfthEntryCountsButIsNotPainted) {
  FileOpsRig r;
  // Ten directories and the entry for the open one fill all eleven rows, 8 to 18. NEW becomes
  // entry 12: the model counts it and the painted total rises to 11, but no row is left for it.
  for (int i = 1; i <= 10; ++i) r.c().makeDir("d" + std::to_string(i));
  r.show();
  r.highlightDir(1);
  std::vector<std::string> panelBefore;
  for (int row = 8; row <= 18; ++row) panelBefore.push_back(r.text(row, 2, 13));
  r.keys.type("NEW").press(keys::ENTER).press(keys::ENTER);
  EXPECT_EQ(makeDir(r), Resume::MenuKeys);
  EXPECT_EQ(r.browser.model.dirCount, 12);
  EXPECT_EQ(r.text(20, 12, 3), " 11");
  for (int row = 8; row <= 18; ++row) EXPECT_EQ(r.text(row, 2, 13), panelBefore[row - 8]) << row;
}

TEST(MakeDirectory, DiskPrompts) {
  struct Case {
    const char* what;
    DosCall call;
    std::string_view promptLine;  // row 12
    int col;
    // Given in cells, since the arrow characters of the first prompt take several bytes each and
    // the string's size would be too large.
    int cells;
    Key answer;
    bool created;
  };
  const Case cases[] = {
      {"probe, Enter", DosCall::Open, "DISK NOT READY - PLEASE CORRECT AND PRESS ◄─┘", 10, 45,
       keys::ENTER, true},
      {"probe, Esc", DosCall::Open, "DISK NOT READY - PLEASE CORRECT AND PRESS ◄─┘", 10, 45,
       keys::ESC, false},
      {"make, Enter", DosCall::MakeDir, "DISK NOT READY OR IS WRITE PROTECTED", 15, 36, keys::ENTER,
       true},
      {"make, Esc", DosCall::MakeDir, "DISK NOT READY OR IS WRITE PROTECTED", 15, 36, keys::ESC,
       false},
  };
  for (const Case& c : cases) {
    FileOpsRig r;
    r.show();
    // Set after show so that the fault is left for the operation. It lets no call pass first and
    // fails just one, so the retry after Enter succeeds.
    r.drives.kernel->injectFault(FaultRule{c.call, 'C', Fault::NotReady, 0, 1});
    r.keys.type("NEW")
        .press(keys::ENTER)
        .then([&] { EXPECT_EQ(r.text(12, c.col, c.cells), c.promptLine) << c.what; })
        .press(c.answer);
    // Only a creation ends with a message to answer; a key queued for the Esc cases would be left
    // over in the script.
    if (c.created) r.keys.press(keys::ENTER);
    EXPECT_EQ(makeDir(r), c.created ? Resume::PollKeys : Resume::MenuKeys) << c.what;
    EXPECT_EQ(r.exists("new"), c.created) << c.what;
    EXPECT_EQ(r.boxes.depth(), 0) << c.what;
  }
}

}  // namespace
}  // namespace vqx::test
