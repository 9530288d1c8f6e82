// Source file selection: which directory and mask, the probe for a matching file, and the
// no-files and read-disk messages.

#include "fileops/source_selection.h"

#include <gtest/gtest.h>

#include "support/fileops_rig.h"

namespace vqx::test {
namespace {

// The two ways a selection can end by itself; a script that runs out is reported apart from both,
// as an empty optional, so it cannot pass for an abandoned selection.
enum class Picked { Ready, Abandoned };

// Ready with the chosen files in *files; nothing when the script ran out first.
std::optional<Picked> select(FileOpsRig& r, FilePurpose purpose, FileChoice choice, int pos,
                             SourceFiles* files = nullptr) {
  const auto picked = r.run([&] { return selectSourceFiles(r.browser, purpose, choice, pos); });
  // The outer optional is empty when the script ran out, the inner one when the selection was
  // given up. Both must be tested before the double dereference below.
  if (!picked) return std::nullopt;
  if (!*picked) return Picked::Abandoned;
  if (files) *files = **picked;
  return Picked::Ready;
}

TEST(SelectSourceFiles, BuildsTheSearchFromEntryAndMask) {
  struct Case {
    const char* open;
    int pos;
    FilePurpose purpose;
    FileChoice choice;
    const char* typed;
    const char* wantSpec;
    const char* dir;
  };
  // Position 1 stands for the open directory and position 2 for its first subdirectory. With
  // C:\SUB open, position 2 adds DEEP and gives C:\SUB\DEEP\*.*, while position 1 with the typed
  // mask A*.* gives C:\SUB\A*.*.
  const Case cases[] = {
      {"C:\\*.*", 1, FilePurpose::Copy, FileChoice::AllFiles, "", "C:\\*.*", "C:"},
      {"C:\\*.*", 2, FilePurpose::Move, FileChoice::SelectFiles, "*.TXT", "C:\\SUB\\*.TXT",
       "C:\\SUB"},
      {"C:\\SUB\\*.*", 2, FilePurpose::Compare, FileChoice::AllFiles, "", "C:\\SUB\\DEEP\\*.*",
       "C:\\SUB\\DEEP"},
      {"C:\\SUB\\*.*", 1, FilePurpose::Erase, FileChoice::SelectFiles, "A*.*", "C:\\SUB\\A*.*",
       "C:\\SUB"},
  };
  for (const Case& c : cases) {
    FileOpsRig r;
    // Each directory holds a file that its case's mask matches, so the probe succeeds, and at most
    // one subdirectory, so position 2 does not depend on directory order.
    r.c().write("top.txt");
    r.c().write("sub/a.txt");
    r.c().write("sub/deep/x.bin");
    r.show(c.open);
    // A mask is asked for only with SelectFiles; keys queued for an AllFiles case would never be
    // read.
    if (*c.typed) r.keys.type(c.typed).press(keys::ENTER);
    SourceFiles files;
    EXPECT_EQ(select(r, c.purpose, c.choice, c.pos, &files), Picked::Ready) << c.wantSpec;
    EXPECT_EQ(files.searchSpec, c.wantSpec);
    EXPECT_EQ(files.dir, c.dir) << c.wantSpec;
    // The one added to the length skips the backslash: C:\SUB has six characters, so the mask of
    // C:\SUB\*.TXT starts at index 7.
    EXPECT_EQ(files.searchSpec.substr(files.dir.size() + 1), *c.typed ? c.typed : "*.*")
        << c.wantSpec;
    EXPECT_EQ(r.boxes.depth(), 0) << c.wantSpec;
  }
}

TEST(SelectSourceFiles, NoFilesMessages) {
  struct Case {
    const char* what;
    FilePurpose purpose;
    FileChoice choice;
    int pos;  // 1: "(current)" of an open directory without files; 2: SUB holds only a
              // directory; 3: TXT
    const char* typed;
    std::string_view text;
  };
  // COPY, MOVE and ERASE open with two blanks and COMPARE with one. The check reads as many cells
  // as the text is long, so these blanks are compared as well.
  constexpr std::string_view COPY = "  DIRECTORY HAS NO FILES TO COPY - PRESS ANY KEY TO CONTINUE";
  constexpr std::string_view MOVE = "  DIRECTORY HAS NO FILES TO MOVE - PRESS ANY KEY TO CONTINUE";
  constexpr std::string_view COMPARE =
      " DIRECTORY HAS NO FILES TO COMPARE - PRESS ANY KEY TO CONTINUE";
  constexpr std::string_view ERASE =
      "  DIRECTORY HAS NO FILES TO ERASE - PRESS ANY KEY TO CONTINUE";
  const Case cases[] = {
      {"only subdirectories", FilePurpose::Copy, FileChoice::AllFiles, 2, "", COPY},
      {"*.BAK matches nothing", FilePurpose::Copy, FileChoice::SelectFiles, 3, "*.BAK", COPY},
      {"current, copy select", FilePurpose::Copy, FileChoice::SelectFiles, 1, "", COPY},
      {"current, move all", FilePurpose::Move, FileChoice::AllFiles, 1, "", MOVE},
      {"current, move select", FilePurpose::Move, FileChoice::SelectFiles, 1, "", MOVE},
      {"current, compare all", FilePurpose::Compare, FileChoice::AllFiles, 1, "", COMPARE},
      {"current, compare select", FilePurpose::Compare, FileChoice::SelectFiles, 1, "", COMPARE},
      {"current, erase all", FilePurpose::Erase, FileChoice::AllFiles, 1, "", ERASE},
      {"current, erase select", FilePurpose::Erase, FileChoice::SelectFiles, 1, "", ERASE},
  };
  for (const Case& c : cases) {
    FileOpsRig r;
    // The root gets two directories and no file, which the position 1 cases rely on; the assertion
    // after show stops the test if that does not hold.
    r.c().makeDir("sub/inner");
    r.c().write("txt/a.txt");
    r.show();
    ASSERT_EQ(r.browser.model.fileCount, 0);
    // "(current)" without files needs no probe: a find would meet this fault.
    if (c.pos == 1)
      r.drives.kernel->injectFault(FaultRule{DosCall::FindFirst, 'C', Fault::NotReady, 0, -1});
    if (*c.typed) r.keys.type(c.typed).press(keys::ENTER);
    r.keys
        .then([&] { EXPECT_EQ(r.text(12, 9, static_cast<int>(c.text.size())), c.text) << c.what; })
        .press(keys::ENTER);
    // Directories made within one clock tick have no fixed order: found by name.
    const int pos = c.pos == 1 ? 1 : r.dirPos(c.pos == 2 ? "SUB" : "TXT");
    // The key count checked next is seven for *.BAK: five characters, the Enter that ends the mask
    // and the Enter that answers the message. Without a typed mask it is one.
    EXPECT_EQ(select(r, c.purpose, c.choice, pos), Picked::Abandoned) << c.what;
    // For "(current)" the one key was the message's: no mask prompt came first.
    EXPECT_EQ(r.keys.delivered(),
              static_cast<int>(std::string_view(c.typed).size()) + (*c.typed ? 2 : 1))
        << c.what;
    EXPECT_EQ(r.boxes.depth(), 0) << c.what;
  }
}

TEST(SelectSourceFiles, EscAtTheMaskPromptShowsNothing) {
  FileOpsRig r;
  r.c().write("a.txt");
  r.show();
  std::vector<std::string> before;
  // Row 2 holds the clock, which every wait keeps running.
  for (int row = 3; row <= 25; ++row) before.push_back(r.row(row));
  r.keys.press(keys::ESC);
  // Position 1 has a matching file here, so the selection is abandoned because of Esc and not for
  // want of files.
  EXPECT_EQ(select(r, FilePurpose::Copy, FileChoice::SelectFiles, 1), Picked::Abandoned);
  // Comparing whole rows shows that the prompt put back what it covered and that no message
  // followed it.
  for (int row = 3; row <= 25; ++row) EXPECT_EQ(r.row(row), before[row - 3]) << row;
  EXPECT_EQ(r.speaker.tones.size(), 1u);  // the prompt's own beep only
  EXPECT_EQ(r.boxes.depth(), 0);
}

// A failed probe: Enter repeats it (a find-first, or the find-next past a directory), Esc
// abandons.
TEST(SelectSourceFiles, ReadDiskPrompt) {
  struct Case {
    const char* what;
    DosCall call;
    Key answer;
  };
  // Each failing call is paired with both answers, since the retry has to resume at the call that
  // failed, whether that is the start of the search or a later step.
  const Case cases[] = {
      {"find-first, Enter", DosCall::FindFirst, keys::ENTER},
      {"find-first, Esc", DosCall::FindFirst, keys::ESC},
      {"find-next, Enter", DosCall::FindNext, keys::ENTER},
      {"find-next, Esc", DosCall::FindNext, keys::ESC},
  };
  for (const Case& c : cases) {
    FileOpsRig r;
    r.c().makeDir("sub/inner");
    r.c().write("sub/a.txt");
    r.show();
    // Set after show, so that reading the panels does not use it up. Just one call fails, which is
    // why a single Enter is enough to get through.
    r.drives.kernel->injectFault(FaultRule{c.call, 'C', Fault::NotReady, 0, 1});
    // The x pressed after these checks is no answer: the prompt has to stay until Enter or Esc
    // arrives, or the key after it would be left over.
    r.keys
        .then([&] {
          EXPECT_EQ(r.text(12, 9, 49), " CANNOT READ DISK - PLEASE CORRECT AND PRESS ◄─┘ ")
              << c.what;
          EXPECT_EQ(r.text(13, 9, 36), "             (PRESS 'Esc' TO CANCEL)") << c.what;
        })
        .press({Key::ch('x'), c.answer});
    const bool retried = c.answer == keys::ENTER;
    SourceFiles files;
    EXPECT_EQ(select(r, FilePurpose::Copy, FileChoice::AllFiles, 2, &files),
              retried ? Picked::Ready : Picked::Abandoned)
        << c.what;
    // An abandoned selection hands back no files, so the directory is compared only after a retry.
    if (retried) {
      EXPECT_EQ(files.dir, "C:\\SUB") << c.what;
    }
    EXPECT_EQ(r.boxes.depth(), 0) << c.what;
  }
}

}  // namespace
}  // namespace vqx::test
