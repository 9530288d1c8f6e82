// Erase All Files / Erase Select Files, the single-file erase and the erase ending.

#include <gtest/gtest.h>

#include <algorithm>

#include "fileops/erase.h"
#include "support/fileops_rig.h"

namespace vqx::test {
namespace {

constexpr Key Y = Key::ch('Y');
constexpr Key N = Key::ch('N');

struct EraseFilesTest : testing::Test {
  FileOpsRig rig;
  std::optional<Resume> eraseAll(DirMenuItem item = DirMenuItem::EraseAllFiles) {
    return rig.runDirItem(item);
  }
};

TEST_F(EraseFilesTest, ProtectedFilesNeedTheirOwnYes) {
  for (const char* name : {"a.txt", "b.txt", "ro.txt", "c.txt", "hid.txt"})
    rig.c().write(name, "x");
  rig.c().makeDir("sub");
  rig.setAttributes("C:\\RO.TXT", 0x01);
  rig.setAttributes("C:\\HID.TXT", 0x02);
  rig.show();
  rig.highlightDir(1);

  rig.keys.then([&] { EXPECT_EQ(rig.text(12, 13, 39), "SURE YOU WISH TO ERASE THE FILES (Y/N)?"); })
      .press({Key::ch('x'), Y});
  // The questions come in directory order. The walk looks for a waiting key before each
  // file, which also runs a check placed there; so each check follows a key that the
  // question ignores (Esc among them).
  for (const std::string& name : dosOrder(rig.dos, "C:\\*.*")) {
    const bool readOnly = name == "RO.TXT";
    if (!readOnly && name != "HID.TXT") continue;
    rig.keys.press(keys::ESC)
        .then([&, name, readOnly] {
          EXPECT_EQ(rig.text(11, 26, 12), "Erasing File");
          EXPECT_EQ(rig.text(13, 26, 12), fitName(name));
          EXPECT_EQ(rig.text(18, 12, 38), readOnly ? "FILE IS READ ONLY - OK TO ERASE (Y/N)?"
                                                   : " FILE IS HIDDEN - OK TO ERASE (Y/N)?  ");
        })
        .press({Key::ch('x'), keys::ENTER, readOnly ? N : Key::ch('y')});
  }
  rig.keys
      .then([&] {
        EXPECT_EQ(rig.text(18, 12, 37), "ERASE COMPLETE - NUMBER OF FILES = 4 ");
        EXPECT_EQ(rig.text(19, 12, 33), "       PRESS ANY KEY TO CONTINUE ");
      })
      .press(keys::ENTER);

  EXPECT_EQ(eraseAll(), Resume::RepaintPanels);
  EXPECT_TRUE(rig.exists("ro.txt"));
  for (const char* gone : {"a.txt", "b.txt", "c.txt", "hid.txt"})
    EXPECT_FALSE(rig.exists(gone)) << gone;
  EXPECT_TRUE(rig.exists("sub"));
  // The open directory was read again: only the refused file is left.
  EXPECT_EQ(rig.browser.model.fileCount, 1);
  ASSERT_FALSE(rig.speaker.tones.empty());
  EXPECT_NE(rig.speaker.tones.front().hz, 600);  // the confirmation's own PC beep
}

TEST_F(EraseFilesTest, SelectFilesAsksHiddenReadOnlyAsHidden) {
  rig.c().write("keep.txt");
  rig.c().write("both.txt");
  rig.setAttributes("C:\\BOTH.TXT", 0x03);
  rig.show();
  rig.highlightDir(1);
  rig.keys.press(Y)
      .then([&] { EXPECT_EQ(rig.text(12, 16, 35), "ENTER FILE ERASE MASK AND PRESS ◄─┘"); })
      .type("B*.*")
      .press({keys::ENTER, keys::ESC})
      .then([&] { EXPECT_EQ(rig.text(18, 12, 36), " FILE IS HIDDEN - OK TO ERASE (Y/N)?"); })
      .press(Y)
      .then([&] { EXPECT_EQ(rig.text(18, 12, 37), "ERASE COMPLETE - NUMBER OF FILES = 1 "); })
      .press(keys::ENTER);
  EXPECT_EQ(eraseAll(DirMenuItem::EraseSelectFiles), Resume::RepaintPanels);
  EXPECT_FALSE(rig.exists("both.txt"));
  EXPECT_TRUE(rig.exists("keep.txt"));
}

TEST_F(EraseFilesTest, NoAtTheConfirmationErasesNothing) {
  rig.c().write("a.txt");
  rig.show();
  rig.highlightDir(1);
  rig.keys.press({keys::ESC, keys::ENTER, N});
  EXPECT_EQ(eraseAll(), Resume::MenuKeys);
  EXPECT_TRUE(rig.exists("a.txt"));
  EXPECT_EQ(rig.boxes.depth(), 0);
  EXPECT_EQ(rig.keys.delivered(), 3);
}

TEST_F(EraseFilesTest, EscBetweenFilesStopsTheWalkAndShowsTheCount) {
  rig.c().write("p.txt");
  rig.c().write("q.txt");
  rig.setAttributes("C:\\P.TXT", 0x01);
  rig.setAttributes("C:\\Q.TXT", 0x01);
  rig.show();
  rig.highlightDir(1);
  rig.keys.press(Y)
      .typedDuringWork(Key::ch('x'))  // dropped before the first file
      .press(Y)                       // the first read-only question
      .typedDuringWork(keys::ESC)
      .then([&] { EXPECT_EQ(rig.text(18, 12, 37), "ERASE COMPLETE - NUMBER OF FILES = 1 "); })
      .press(keys::ENTER);
  EXPECT_EQ(eraseAll(), Resume::RepaintPanels);
  EXPECT_EQ(rig.exists("p.txt") + rig.exists("q.txt"), 1);
}

TEST_F(EraseFilesTest, ASubdirectoryIsMenuKeysAfterTheCount) {
  rig.c().write("sub/a.txt");
  rig.setAttributes("C:\\SUB\\A.TXT", 0x01);
  rig.show();
  rig.highlightDir(2);
  rig.keys.press({Y, Y})
      .then([&] { EXPECT_EQ(rig.text(18, 12, 37), "ERASE COMPLETE - NUMBER OF FILES = 1 "); })
      .press(keys::ENTER);
  EXPECT_EQ(eraseAll(), Resume::MenuKeys);
  EXPECT_FALSE(rig.exists("sub/a.txt"));
  EXPECT_EQ(rig.boxes.depth(), 0);
}

// A failed delete: Enter retries exactly that file, Esc ends the walk; the count is shown
// whenever something was erased.
TEST_F(EraseFilesTest, DiskPromptDuringTheWalk) {
  struct Case {
    const char* what;
    int skip;
    int count;
    Key answer;
    int erased;  // -1: no count box
    Resume resume;
  };
  const Case cases[] = {
      {"Enter retries", 2, 1, keys::ENTER, 3, Resume::RepaintPanels},
      {"Esc before any erase", 0, -1, keys::ESC, -1, Resume::MenuKeys},
      {"Esc after one erase", 1, -1, keys::ESC, 1, Resume::RepaintPanels},
  };
  for (const Case& c : cases) {
    FileOpsRig r;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) r.c().write(name);
    r.show();
    r.highlightDir(1);
    r.drives.kernel->injectFault(
        FaultRule{DosCall::Delete, 'C', Fault::WriteProtected, c.skip, c.count});
    // The failing delete is the last before the count, so no look for a key comes between.
    r.keys.press({Y, Key::ch('x')})
        .then([&] {
          EXPECT_EQ(r.text(12, 15, 36), "DISK NOT READY OR IS WRITE PROTECTED") << c.what;
          EXPECT_EQ(r.text(17, 21, 23), "(Press 'Esc' To Cancel)") << c.what;
        })
        .press(c.answer);
    if (c.erased >= 0)
      r.keys
          .then([&] {
            EXPECT_EQ(r.text(18, 12, 37),
                      "ERASE COMPLETE - NUMBER OF FILES = " + std::to_string(c.erased) + " ")
                << c.what;
          })
          .press(keys::ENTER);
    EXPECT_EQ(r.runDirItem(DirMenuItem::EraseAllFiles), c.resume) << c.what;
    int left = 0;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) left += r.exists(name);
    EXPECT_EQ(left, c.erased < 0 ? 3 : 3 - c.erased) << c.what;
    EXPECT_EQ(r.boxes.depth(), 0) << c.what;
  }
}

// Long work shows as it runs: the terminal is given each name while the walk is still
// going, not only the last one when the completion box waits for its key.
TEST_F(EraseFilesTest, EachNameIsPresentedWhileTheWalkRuns) {
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}) rig.c().write(name, "x");
  rig.show();
  rig.highlightDir(1);
  std::vector<std::string> presented;
  rig.display.onPresent = [&](const VideoMemory& video) {
    const std::string name = video.text(13, 26, 12);
    if (name != std::string(12, ' ') && (presented.empty() || presented.back() != name))
      presented.push_back(name);
  };
  rig.clock.setSteadyStep(Keyboard::PRESENT_INTERVAL_MS);
  rig.keys.press({Y, keys::ENTER});
  EXPECT_EQ(eraseAll(), Resume::RepaintPanels);
  std::vector<std::string> names;
  for (const std::string& shown : presented)
    if (shown.find(".TXT") != std::string::npos) names.push_back(DosName(shown).str());
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"A.TXT", "B.TXT", "C.TXT", "D.TXT", "E.TXT"}));
}

// A link shows what it points to, read-only included; erasing it removes the link alone, and
// the file outside the drive keeps its mode.
TEST_F(EraseFilesTest, ALinkIsErasedAsALinkAndItsTargetKeepsItsMode) {
  TempDir outside;
  const std::filesystem::path target = outside.write("config.cfg", "keep");
  std::filesystem::permissions(
      target, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  std::filesystem::create_symlink(target, rig.c() / "link.cfg");
  rig.show();
  rig.highlightDir(1);
  // Y to erase the files, Y at the read-only question, Enter at the count.
  rig.keys.press({Y, Y, keys::ENTER});
  EXPECT_EQ(eraseAll(), Resume::RepaintPanels);
  EXPECT_FALSE(std::filesystem::is_symlink(rig.c() / "link.cfg"));
  EXPECT_EQ(outside.read("config.cfg"), "keep");
  EXPECT_EQ(std::filesystem::status(target).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
}

TEST_F(EraseFilesTest, SingleFileOfReadOnlyAsksOnlyOnce) {
  rig.c().write("a.txt");
  rig.c().write("ro.txt", "12345");
  rig.setAttributes("C:\\RO.TXT", 0x01);
  rig.show();
  const int roPos = rig.filePos("RO.TXT");
  rig.highlightFile(roPos);
  rig.keys.then([&] { EXPECT_EQ(rig.text(15, 38, 39), "SURE YOU WISH TO ERASE THIS FILE (Y/N)?"); })
      .press({keys::ESC, Y})
      .then([&] { EXPECT_EQ(rig.text(18, 19, 43), "    FILE ERASED - PRESS ANY KEY TO CONTINUE"); })
      .press(keys::ENTER);
  EXPECT_EQ(rig.run([&] { return rig.menus.chooseFileItem(FileMenuItem::Erase); }),
            Resume::LeaveMenu);
  EXPECT_EQ(rig.keys.delivered(), 3);
  EXPECT_FALSE(rig.exists("ro.txt"));
  EXPECT_TRUE(rig.exists("a.txt"));
  EXPECT_EQ(rig.browser.model.fileState(roPos), FileState::Deleted);
  EXPECT_EQ(rig.boxes.depth(), 0);
}

TEST_F(EraseFilesTest, SingleFileRefusedOrGivenUpStaysListed) {
  for (Key answer : {N, keys::ESC}) {
    FileOpsRig r;
    r.c().write("a.txt");
    r.show();
    r.highlightFile(1);
    r.drives.kernel->injectFault(FaultRule{DosCall::Delete, 'C', Fault::NotReady, 0, -1});
    // N refuses at the question; Y then Esc gives up at the disk prompt.
    if (answer == N)
      r.keys.press(N);
    else
      r.keys.press({Y, keys::ESC});
    EXPECT_EQ(r.run([&] { return r.menus.chooseFileItem(FileMenuItem::Erase); }), Resume::MenuKeys);
    EXPECT_TRUE(r.exists("a.txt"));
    EXPECT_EQ(r.browser.model.fileState(1), FileState::Normal);
    EXPECT_EQ(r.boxes.depth(), 0);
  }
}

// A Move's erase step takes the source only as its copy found it, and only while the target
// that copy wrote stands as written: one the Move did not copy, one that changed since, or
// one whose target was changed or replaced since, stays.
TEST_F(EraseFilesTest, MoveErasesOnlyTheSourceItCopied) {
  enum class Since { Copied, NotCopied, Changed, TargetChanged, TargetReplaced };
  for (const Since since : {Since::Copied, Since::NotCopied, Since::Changed, Since::TargetChanged,
                            Since::TargetReplaced}) {
    FileOpsRig r;
    r.c().write("a.txt", "abc");
    r.c().write("DST/a.txt", "abc");
    r.show();
    r.highlightFile(1);
    FileJob job = singleFileJob("C:", DosName("A.TXT"));
    job.targetDir = "C:\\DST";
    const DosReply<CopyTargetState> target =
        r.dos.copyTargetState("C:\\A.TXT", job.targetDir, "A.TXT");
    ASSERT_TRUE(target.ok());
    if (since != Since::NotCopied)
      r.ops.copied.add(r.dos.findFirst("C:\\A.TXT", 0).value, 3, {"A.TXT", target.value.stamp});
    if (since == Since::Changed) r.c().write("a.txt", "abcd");
    if (since == Since::TargetChanged) r.c().write("DST/a.txt", "abcd");
    if (since == Since::TargetReplaced) {
      // Made before the old one goes, so it cannot take its inode number.
      r.c().write("DST/new.txt", "abc");
      std::filesystem::rename(r.c() / "DST/new.txt", r.c() / "DST/a.txt");
    }
    if (since == Since::Copied) {
      r.keys
          .then([&] {
            EXPECT_EQ(r.text(18, 19, 46), "SOURCE FILE ERASED - PRESS ANY KEY TO CONTINUE");
          })
          .press(keys::ENTER);
    }
    const OpEnd end = since == Since::Copied ? OpEnd::Done : OpEnd::Abandoned;
    EXPECT_EQ(r.run([&] { return eraseSingleFileStep(r.ops, job, SingleErase::CopiedSource); }),
              end);
    EXPECT_EQ(r.exists("a.txt"), since != Since::Copied);
    EXPECT_EQ(r.boxes.depth(), 0);
  }
}

}  // namespace
}  // namespace vqx::test
