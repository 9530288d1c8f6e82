// The callers of the copy engine: the Move questions and its erase pass, what the menus do
// afterwards, and Copy and Move of one file from the file menu.

#include <gtest/gtest.h>

#include "copy_rig.h"

namespace vqx::test {
namespace {

constexpr Key Y = Key::ch('Y');
constexpr Key N = Key::ch('N');

std::optional<Resume> moveAll(FileOpsRig& r) { return r.runDirItem(DirMenuItem::MoveAllFiles); }

// Every file a Move leaves behind stays where it is after "Y" to the erase question: one
// skipped at the hidden question, refused at the read-only question, left behind by a full
// disk, that is its own target, or that changed after its copy. The erase questions still
// come for what is erased.
TEST(Move, ErasesOnlyTheFilesItCopiedCompletely) {
  enum class LeftBehind { Hidden, ReadOnlyTarget, FullDisk, OwnTarget, ChangedSince };
  for (const LeftBehind how : {LeftBehind::Hidden, LeftBehind::ReadOnlyTarget, LeftBehind::FullDisk,
                               LeftBehind::OwnTarget, LeftBehind::ChangedSince}) {
    const int k = static_cast<int>(how);
    TempDir floppy;
    FileOpsRig r({DriveMapping{'A', floppy.path().string(), false, 4096}});
    for (const char* name : {"SRC/F1.TXT", "SRC/F2.TXT", "SRC/F3.TXT"}) r.c().write(name, name);
    // The last file in the walk is the one left behind, so a full disk ends the walk at it.
    const std::vector<std::string> order = dosOrder(r.dos, "C:\\SRC\\*.*");
    const std::string ro = order[0];
    const std::string go = order[1];
    const std::string keep = order[2];
    r.c().write("SRC/" + keep, patterned(how == LeftBehind::FullDisk ? 8000 : 10, 1));
    r.setAttributes("C:\\SRC\\" + ro, 0x01);
    std::string target = "C:\\DST";
    switch (how) {
      case LeftBehind::Hidden:
        r.setAttributes("C:\\SRC\\" + keep, 0x02);
        break;
      case LeftBehind::ReadOnlyTarget:
        r.c().write("DST/" + keep, "old");
        r.setAttributes("C:\\DST\\" + keep, 0x01);
        break;
      case LeftBehind::FullDisk:
        target = "A:";
        break;
      case LeftBehind::OwnTarget:
        r.c().makeDir("DST");
        std::filesystem::create_hard_link(r.c() / ("SRC/" + keep), r.c() / ("DST/" + keep));
        break;
      case LeftBehind::ChangedSince:
        break;
    }
    openSource(r, target);
    const std::string kept = r.c().read("SRC/" + keep);
    r.keys.press(keys::ENTER);
    if (how == LeftBehind::Hidden || how == LeftBehind::ReadOnlyTarget) r.keys.press(N);
    if (how == LeftBehind::FullDisk) r.keys.press(keys::ESC);  // no new disk
    r.keys
        .then([&] {
          EXPECT_EQ(r.text(18, 16, 36), copyComplete(how == LeftBehind::ChangedSince ? 3 : 2)) << k;
          EXPECT_EQ(r.text(19, 16, 37), "STILL OK TO ERASE SOURCE FILES (Y/N)?") << k;
          if (how == LeftBehind::ChangedSince) r.c().write("SRC/" + keep, "changed");
        })
        .press({keys::ESC, Key::ch('y')})
        .then([&] { EXPECT_EQ(r.text(18, 12, 38), "FILE IS READ ONLY - OK TO ERASE (Y/N)?") << k; })
        .press(Y)
        .then([&] { EXPECT_EQ(r.text(18, 12, 37), eraseComplete(2)) << k; })
        .press(keys::ENTER);
    EXPECT_EQ(moveAll(r), Resume::MenuKeys) << k;
    EXPECT_FALSE(r.exists("SRC/" + go)) << k;
    EXPECT_FALSE(r.exists("SRC/" + ro)) << k;
    const std::string after = how == LeftBehind::ChangedSince ? "changed" : kept;
    EXPECT_TRUE(r.c().read("SRC/" + keep) == after) << k;
  }
}

// Esc at a question during a Move still ends with the erase question; Esc between files,
// Esc at a disk prompt or N to the erase question erase nothing.
TEST(Move, EndsWithoutErasing) {
  struct Case {
    const char* what;
    std::vector<Key> keys;  // after the path window
    const char* shown;      // the text at row 18, column 16, before the last key
  };
  const Case cases[] = {
      {"N to the erase question", {N}, "COPY COMPLETE - NUMBER OF FILES = 2 "},
      {"Esc at the hidden question", {keys::ESC, N}, "COPY COMPLETE - NUMBER OF FILES = "},
      {"stopped between files", {keys::ENTER}, "PROCESS COMPLETE - NUMBER OF FILES COPIED = 0 "},
      {"cancelled at a disk prompt", {keys::ESC}, nullptr},
  };
  for (const Case& c : cases) {
    FileOpsRig r;
    r.c().write("SRC/A.TXT", "a");
    r.c().write("SRC/B.TXT", "b");
    if (c.keys.front() == keys::ESC && c.shown) r.setAttributes("C:\\SRC\\B.TXT", 0x02);
    if (!c.shown)
      r.drives.kernel->injectFault(FaultRule{DosCall::Create, 'C', Fault::NotReady, 0, 1});
    openSource(r);
    r.keys.press(keys::ENTER);
    if (c.keys.front() == keys::ENTER) r.keys.typedDuringWork(keys::ESC);
    for (std::size_t i = 0; i + 1 < c.keys.size(); ++i) r.keys.press(c.keys[i]);
    if (c.shown) {
      r.keys.then([&] {
        const std::string shown(c.shown);
        EXPECT_EQ(r.text(18, 16, static_cast<int>(shown.size())), shown) << c.what;
      });
    }
    r.keys.press(c.keys.back());
    EXPECT_EQ(moveAll(r), Resume::MenuKeys) << c.what;
    EXPECT_TRUE(r.exists("SRC/A.TXT") && r.exists("SRC/B.TXT")) << c.what;
    EXPECT_EQ(r.boxes.depth(), 0) << c.what;
  }
}

// The open directory is read again when files were copied into it or moved out of it.
TEST(Move, OpenDirectoryReadAgainWhenItsFilesChanged) {
  struct Case {
    const char* what;
    bool fromOpenDirectory;
    DirMenuItem item;
    const char* target;
    std::vector<Key> keysAfterPath;
    Resume resume;
  };
  const Case cases[] = {
      {"copy into the open directory",
       false,
       DirMenuItem::CopyAllFiles,
       "C:",
       {keys::ENTER},
       Resume::RepaintPanels},
      {"copy out of it",
       true,
       DirMenuItem::CopyAllFiles,
       "C:\\DST",
       {keys::ENTER},
       Resume::MenuKeys},
      {"move out of it",
       true,
       DirMenuItem::MoveAllFiles,
       "C:\\DST",
       {Y, keys::ENTER},
       Resume::RepaintPanels},
      {"move out of it, N", true, DirMenuItem::MoveAllFiles, "C:\\DST", {N}, Resume::MenuKeys},
  };
  for (const Case& c : cases) {
    FileOpsRig r;
    r.c().write(c.fromOpenDirectory ? "X.TXT" : "SRC/X.TXT", "x");
    openSource(r, c.target);
    if (c.fromOpenDirectory) r.highlightDir(1);
    r.keys.press(keys::ENTER);
    for (Key k : c.keysAfterPath) r.keys.press(k);
    EXPECT_EQ(r.runDirItem(c.item), c.resume) << c.what;
    if (c.resume == Resume::RepaintPanels) {
      EXPECT_EQ(r.browser.model.fileCount, c.fromOpenDirectory ? 0 : 1) << c.what;
    }
  }
}

struct SingleFileRig {
  FileOpsRig r;
  // C:\ with A.TXT (and others) open, A.TXT highlighted in the file panel.
  void openWith(std::initializer_list<const char*> names) {
    for (const char* name : names) r.c().write(name, std::string(name) + " bytes");
    r.c().makeDir("DST");
    r.show();
    r.highlightFile(r.filePos("A.TXT"));
    r.menus.drawFileMenu();
  }
  std::optional<Resume> choose(FileMenuItem item) {
    return r.run([&] { return r.menus.chooseFileItem(item); });
  }
  // Replaces the proposed name in the target-name prompt.
  void typeName(std::string_view name) {
    r.keys.then([&] { EXPECT_EQ(r.text(12, 16, 36), "ENTER TARGET FILE NAME AND PRESS ◄─┘"); });
    for (int i = 0; i < 12; ++i) r.keys.press(keys::BACKSPACE);
    r.keys.type(name).press(keys::ENTER);
  }
};

TEST(SingleFile, CopyIntoTheOpenDirectoryUnderANewName) {
  SingleFileRig t;
  t.openWith({"A.TXT", "B.TXT"});
  t.r.ops.targetDir = "C:";
  t.typeName("NEW.TXT");
  t.r.keys
      .press(keys::ENTER)  // the path window proposes C:\ .
      .then([&] {
        EXPECT_EQ(t.r.text(19, 17, 51), "   FILE HAS BEEN COPIED - PRESS ANY KEY TO CONTINUE");
      })
      .press(keys::ENTER);
  EXPECT_EQ(t.choose(FileMenuItem::Copy), Resume::MenuKeys);
  // A typed name becomes a lower-case host name.
  EXPECT_EQ(t.r.c().read("new.txt"), "A.TXT bytes");
  const DirectoryModel& m = t.r.browser.model;
  EXPECT_EQ(m.fileCount, 3);
  const int pos = t.r.filePos("NEW.TXT");
  EXPECT_EQ(m.slotOf(pos).size, m.slotOf(t.r.filePos("A.TXT")).size);
  EXPECT_TRUE(m.fileListChanged);
}

TEST(SingleFile, CopyOverAnExistingEntryReplacesItsFigures) {
  SingleFileRig t;
  t.openWith({"A.TXT", "LONGER.TXT"});
  t.r.ops.targetDir = "C:";
  const int before = t.r.browser.model.fileCount;
  t.typeName("LONGER.TXT");
  t.r.keys.press({keys::ENTER, keys::ENTER});
  EXPECT_EQ(t.choose(FileMenuItem::Copy), Resume::MenuKeys);
  const DirectoryModel& m = t.r.browser.model;
  EXPECT_EQ(m.fileCount, before);
  EXPECT_EQ(m.slotOf(t.r.filePos("LONGER.TXT")).size, 11u);
  EXPECT_EQ(t.r.c().read("LONGER.TXT"), "A.TXT bytes");
}

// The same name into the same directory is refused; a hidden file alone is copied without
// the hidden question.
TEST(SingleFile, SameNameRefusedAndHiddenCopiedWithoutAsking) {
  SingleFileRig t;
  t.openWith({"A.TXT"});
  t.r.setAttributes("C:\\A.TXT", 0x02);
  t.r.ops.targetDir = "C:";
  t.r.keys
      .press(keys::ENTER)  // the proposed name as it is
      .press(keys::ENTER)
      .then([&] {
        EXPECT_EQ(t.r.text(16, 16, 48), "SOURCE AND TARGET DIRECTORIES CANNOT BE THE SAME");
      })
      .type("DST")
      .press(keys::ENTER)
      .then([&] { EXPECT_EQ(t.r.text(19, 17, 24), "   FILE HAS BEEN COPIED "); })
      .press(keys::ENTER);
  EXPECT_EQ(t.choose(FileMenuItem::Copy), Resume::MenuKeys);
  EXPECT_EQ(t.r.c().read("DST/A.TXT"), "A.TXT bytes");
  EXPECT_EQ(t.r.dos.getAttributes("C:\\DST\\A.TXT").value, 0x02);
}

TEST(SingleFile, MoveAnsweredNOrY) {
  for (const Key answer : {N, Y}) {
    SingleFileRig t;
    t.openWith({"A.TXT"});
    t.r.ops.targetDir = "C:\\DST";
    t.r.keys.press({keys::ENTER, keys::ENTER})
        .then([&] {
          EXPECT_EQ(t.r.text(19, 17, 54), "FILE HAS BEEN COPIED - STILL OK TO ERASE SOURCE (Y/N)?");
        })
        .press({keys::ESC, answer});
    if (answer == Y) {
      t.r.keys
          .then([&] {
            EXPECT_EQ(t.r.text(18, 19, 46), "SOURCE FILE ERASED - PRESS ANY KEY TO CONTINUE");
          })
          .press(keys::ENTER);
    }
    EXPECT_EQ(t.choose(FileMenuItem::Move), answer == Y ? Resume::LeaveMenu : Resume::MenuKeys);
    EXPECT_EQ(t.r.c().read("DST/A.TXT"), "A.TXT bytes");
    EXPECT_EQ(t.r.exists("A.TXT"), answer == N);
    EXPECT_EQ(t.r.browser.model.fileState(1) == FileState::Deleted, answer == Y);
  }
}

// Nothing copied (Esc at the name, a file that is its own target), nothing said.
TEST(SingleFile, NothingCopiedReturnsSilently) {
  SingleFileRig t;
  t.openWith({"A.TXT"});
  std::filesystem::create_hard_link(t.r.c() / "A.TXT", t.r.c() / "DST/A.TXT");
  t.r.ops.targetDir = "C:\\DST";
  t.r.keys.press(keys::ESC);
  EXPECT_EQ(t.choose(FileMenuItem::Move), Resume::MenuKeys);
  t.r.keys.press({keys::ENTER, keys::ENTER});
  EXPECT_EQ(t.choose(FileMenuItem::Move), Resume::MenuKeys);
  EXPECT_EQ(t.r.c().read("A.TXT"), "A.TXT bytes");
  EXPECT_EQ(t.r.boxes.depth(), 0);
}

}  // namespace
}  // namespace vqx::test
