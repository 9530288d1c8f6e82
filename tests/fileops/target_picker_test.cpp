// The target picker: its window, the list keys at nine and ten entries, opening and
// leaving directories, its messages, and the way back to the drive menu.

#include <gtest/gtest.h>

#include "fileops/target_dir.h"
#include "support/fileops_rig.h"

namespace vqx::test {
namespace {

constexpr Key TO_DRIVE_C[] = {keys::F1, keys::DOWN, keys::DOWN, keys::ENTER};

// List line n (1 to 9) as the picker paints it.
std::string line(std::string_view name) { return std::string(7, ' ') + fitName(name) + "        "; }
const std::string BLANK_LINE(27, ' ');

struct Picker : testing::Test {
  FileOpsRig r;
  void openOn(std::initializer_list<const char*> dirs) {
    for (const char* d : dirs) r.c().makeDir(d);
    r.show();
    r.ops.sourceDir = "C:\\SRC";
    for (Key k : TO_DRIVE_C) r.keys.press(k);
  }
  std::string listLine(int n) { return r.text(10 + n, 46, 27); }
  bool highlightedLine(int n) { return r.attr(10 + n, 50) == r.roles.bar.attr(); }
  std::optional<TargetChoice> choose(FilePurpose purpose = FilePurpose::Copy) {
    return r.run([&] { return chooseTargetDir(r.ops, purpose, CopyScope::DirectoryFiles); });
  }
  void beepsOnce(double ticks) {
    ASSERT_EQ(r.speaker.tones.size(), 1u);
    EXPECT_EQ(r.speaker.tones.back().ticks, ticks);
    r.speaker.tones.clear();
  }
};

TEST_F(Picker, WindowAndKeysAtTenEntries) {
  openOn({"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9"});
  r.keys
      .then([&] {
        EXPECT_EQ(r.text(7, 47, 25), "Highlight Directory Using");
        EXPECT_EQ(r.text(8, 47, 25), "↑↓ Keys And Press  ◄─┘ If");
        EXPECT_EQ(r.text(9, 47, 25), "  Target Or 'F1' To Open ");
        EXPECT_EQ(r.text(21, 47, 25), " Press 'F2' For Previous ");
        EXPECT_EQ(r.text(22, 47, 25), "Direct Or 'Esc' To Cancel");
        EXPECT_EQ(r.text(10, 45, 29), "╟───────────────────────────╢");
        EXPECT_EQ(r.text(20, 45, 29), "╟───────────────────────────╢");
        EXPECT_EQ(r.attr(10, 46), r.roles.panel.attr());
        EXPECT_EQ(r.attr(10, 45), r.roles.box.attr());
        EXPECT_EQ(listLine(1), line("C:\\"));
        EXPECT_TRUE(highlightedLine(1));
        EXPECT_EQ(listLine(2), line("D1"));
        EXPECT_EQ(listLine(9), line("D8"));
        EXPECT_TRUE(r.speaker.tones.empty());
      })
      .press(keys::UP)
      .then([&] { beepsOnce(1); })
      .press(keys::PGUP)
      .then([&] { beepsOnce(0.5); })
      .press(keys::PGDN)
      .then([&] {
        EXPECT_EQ(listLine(1), line("D9"));
        EXPECT_TRUE(highlightedLine(1));
        for (int n = 2; n <= 9; ++n) EXPECT_EQ(listLine(n), BLANK_LINE) << n;
      })
      .press(keys::PGDN)
      .then([&] { beepsOnce(0.5); })
      .press(keys::DOWN)
      .then([&] { beepsOnce(1); })
      .press(keys::PGUP)
      .then([&] {
        EXPECT_EQ(listLine(1), line("C:\\"));
        EXPECT_EQ(listLine(9), line("D8"));
      });
  // Down to the ninth line, then once more: the list scrolls by one.
  for (int i = 0; i < 9; ++i) r.keys.press(keys::DOWN);
  r.keys
      .then([&] {
        EXPECT_EQ(listLine(1), line("D1"));
        EXPECT_EQ(listLine(9), line("D9"));
        EXPECT_TRUE(highlightedLine(9));
        EXPECT_FALSE(highlightedLine(8));
        EXPECT_TRUE(r.speaker.tones.empty());
      })
      .press(keys::DOWN)
      .then([&] { beepsOnce(1); });
  // Up to the first line and once more: it scrolls back.
  for (int i = 0; i < 9; ++i) r.keys.press(keys::UP);
  r.keys
      .then([&] {
        EXPECT_EQ(listLine(1), line("C:\\"));
        EXPECT_EQ(listLine(2), line("D1"));
        EXPECT_TRUE(highlightedLine(1));
        EXPECT_FALSE(highlightedLine(2));
      })
      .press({keys::DOWN, keys::DOWN, keys::ENTER});
  EXPECT_EQ(choose(), TargetChoice::Chosen);
  EXPECT_EQ(r.ops.targetDir, "C:\\D2");
}

TEST_F(Picker, PageDownOnNineEntriesBeeps) {
  openOn({"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8"});
  r.keys.press(keys::PGDN)
      .then([&] {
        beepsOnce(0.5);
        EXPECT_EQ(listLine(1), line("C:\\"));
        EXPECT_EQ(listLine(9), line("D8"));
      })
      .press(keys::ENTER);
  EXPECT_EQ(choose(), TargetChoice::Chosen);
  EXPECT_EQ(r.ops.targetDir, "C:");
}

TEST_F(Picker, OpeningAndLeavingDirectories) {
  openOn({"DOS", "DOS/UTIL", "DOS/UTIL/DEEP", "EMPTY"});
  // Sorted after the drive entry: DOS, EMPTY.
  r.keys.then([&] { EXPECT_EQ(listLine(2), line("DOS")); })
      .press(keys::F1)
      .then([&] {
        EXPECT_EQ(r.text(14, 42, 27), "ROOT DIRECTORY ALREADY OPEN");
        EXPECT_EQ(r.text(15, 42, 27), " PRESS ANY KEY TO CONTINUE ");
        beepsOnce(0.5);
      })
      .press(Key::ch(' '))
      .press(keys::F2)
      .then([&] {
        EXPECT_EQ(r.text(14, 42, 29), "YOU ARE AT THE ROOT DIRCETORY");
        EXPECT_EQ(r.text(15, 42, 28), "  PRESS ANY KEY TO CONTINUE ");
        beepsOnce(0.5);
      })
      .press(Key::ch(' '))
      .press({keys::DOWN, keys::DOWN, keys::F1})
      .then([&] {
        EXPECT_EQ(r.text(14, 42, 32), "DIRECTORY HAS NO SUB-DIRECTORIES");
        EXPECT_EQ(r.text(15, 42, 32), "   PRESS ANY KEY TO CONTINUE    ");
        beepsOnce(1);
      })
      .press(Key::ch(' '))
      .then([&] {
        EXPECT_EQ(listLine(3), line("EMPTY"));
        EXPECT_TRUE(highlightedLine(3));
        EXPECT_EQ(r.browser.model.pickCount, 3);
      })
      .press({keys::UP, keys::F1})
      .then([&] {
        EXPECT_EQ(listLine(1), line("UTIL"));
        EXPECT_EQ(listLine(2), BLANK_LINE);
      })
      .press(keys::F1)
      .then([&] { EXPECT_EQ(listLine(1), line("DEEP")); })
      .press(keys::F2)
      .then([&] { EXPECT_EQ(listLine(1), line("UTIL")); })
      .press(keys::ENTER);
  EXPECT_EQ(choose(), TargetChoice::Chosen);
  EXPECT_EQ(r.ops.targetDir, "C:\\DOS\\UTIL");
}

// The source directory is refused in the list as in the path window; Esc leads back to the
// drive menu, and Esc there cancels the whole choice.
TEST_F(Picker, SourceRefusedAndTheWayBack) {
  openOn({"SRC"});
  r.ops.targetDir = "C:\\OLD";
  r.keys.press({keys::DOWN, keys::ENTER})
      .then([&] {
        EXPECT_EQ(r.text(16, 16, 48), "SOURCE AND TARGET DIRECTORIES CANNOT BE THE SAME");
        EXPECT_EQ(r.text(17, 16, 37), "           PRESS ANY KEY TO TRY AGAIN");
      })
      .press(Key::ch(' '))
      .then([&] { EXPECT_TRUE(highlightedLine(2)); })
      .press(keys::ESC)
      .then([&] {
        EXPECT_EQ(r.text(8, 32, 19), " Select Disk Drive ");
        EXPECT_EQ(r.text(14, 32, 19), "        C:         ");  // the highlight stayed on C:
        EXPECT_EQ(r.attr(14, 40), r.roles.bar.attr());
        EXPECT_EQ(r.text(11, 46, 5), "─────");  // the picker window is gone
      })
      .press(keys::ESC);
  EXPECT_EQ(choose(FilePurpose::Move), TargetChoice::Cancelled);
  EXPECT_EQ(r.ops.targetDir, "C:\\OLD");
  EXPECT_EQ(r.boxes.depth(), 0);
}

// A subdirectory read given up at its disk prompt leaves the list and its entries as they
// were, so Enter still takes the directory on the highlighted line.
TEST_F(Picker, CancelledSubdirectoryReadKeepsTheList) {
  openOn({"AAA", "AAA/X1", "AAA/X2", "BBB"});
  // The read of AAA fails after it has put X1 over the first entry.
  r.keys.then([&] {
    r.drives.kernel->injectFault(FaultRule{DosCall::FindNext, 'C', Fault::NotReady, 2, 1});
  });
  r.keys.press({keys::DOWN, keys::F1})
      .then([&] { EXPECT_EQ(r.text(12, 10, 14), "DISK NOT READY"); })
      .press(keys::ESC)
      .then([&] {
        EXPECT_EQ(listLine(2), line("AAA"));
        EXPECT_TRUE(highlightedLine(2));
        EXPECT_EQ(r.browser.model.pickName(1).field(), fitName("C:\\"));
        EXPECT_EQ(r.browser.model.pickName(2).field(), fitName("AAA"));
        EXPECT_EQ(r.browser.model.pickCount, 3);
      })
      .press({keys::F1, keys::ENTER});  // into AAA (the fault has passed), then take X1
  EXPECT_EQ(choose(), TargetChoice::Chosen);
  EXPECT_EQ(r.ops.targetDir, "C:\\AAA\\X1");
}

TEST_F(Picker, RootReadGivenUpReturnsToTheDriveMenu) {
  openOn({"AAA"});
  r.drives.kernel->injectFault(FaultRule{DosCall::FindFirst, 'C', Fault::NotReady, 0, 1});
  r.keys.then([&] { EXPECT_EQ(r.text(12, 10, 14), "DISK NOT READY"); })
      .press(keys::ESC)
      .then([&] { EXPECT_EQ(r.attr(14, 40), r.roles.bar.attr()); })
      .press(keys::ENTER)  // C: again: this time it is read
      .then([&] { EXPECT_EQ(listLine(2), line("AAA")); })
      .press({keys::DOWN, keys::ENTER});
  EXPECT_EQ(choose(), TargetChoice::Chosen);
  EXPECT_EQ(r.ops.targetDir, "C:\\AAA");
}

}  // namespace
}  // namespace vqx::test
