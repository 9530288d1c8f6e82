// Compare from the menus: the files of a directory against a typed target, all of them or
// those of a mask, and one file against another name.

#include <gtest/gtest.h>

#include "compare_rig.h"

namespace vqx::test {
namespace {

using Shown = std::vector<std::string>;

// Keys are queued before the item runs, so the script and the expected transcript are built in one
// loop and stay in step.
TEST(CompareItems, FilesOfADirectoryAgainstATypedTarget) {
  struct Case {
    DirMenuItem item;
    const char* mask;  // typed for Select Files
  };
  for (const Case& c :
       {Case{DirMenuItem::CompareAllFiles, ""}, Case{DirMenuItem::CompareSelectFiles, "D*.*"}}) {
    CompareRig r;
    r.c().write("src/same.txt", "same");
    r.c().write("src/diff.txt", "abcd");
    r.c().write("src/gone.txt", "here");
    r.c().makeDir("src/sub");
    r.c().write("dst/same.txt", "same");
    r.c().write("dst/diff.txt", "abXd");
    r.show();
    r.highlightDir(r.dirPos("SRC"));
    if (*c.mask) r.keys.type(c.mask).press(keys::ENTER);
    r.keys.type("DST").press(keys::ENTER);  // after the proposed "C:\"
    Shown expected;
    // The questions come in the order the directory lists the files, so the expectation follows
    // dosOrder rather than the order of the writes above.
    for (const std::string& name : dosOrder(r.dos, "C:\\SRC\\*.*")) {
      if (*c.mask && name != "DIFF.TXT") continue;
      // Positions count from 1: "abcd" against "abXd" first differs at byte 3.
      if (name == "DIFF.TXT") expected.push_back("at 3");
      if (name == "GONE.TXT") expected.push_back("missing");
      // Only a file that raises a message takes an Enter. SAME.TXT matches silently and SUB is a
      // directory, so a key queued for either would be left over for a later screen.
      if (name != "SAME.TXT" && name != "SUB") r.keys.press(keys::ENTER);
    }
    // Equal files come first, then different ones. A missing target counts in neither, so all
    // files give 1 and 1, while D*.* reaches DIFF.TXT alone and gives 0 and 1.
    expected.push_back(*c.mask ? "summary 0 1" : "summary 1 1");
    r.keys.press(keys::ENTER);
    EXPECT_EQ(r.runDirItem(c.item), Resume::MenuKeys) << c.mask;
    EXPECT_EQ(r.shown, expected) << c.mask;
    EXPECT_EQ(r.ops.targetDir, "C:\\DST");
    EXPECT_EQ(r.boxes.depth(), 0) << c.mask;
    // A compare must not create the target it found missing.
    EXPECT_FALSE(r.exists("dst/gone.txt"));
  }
}

TEST(CompareItems, AbandonedBeforeTheCompare) {
  struct Case {
    const char* what;
    DirMenuItem item;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"Esc at the mask", DirMenuItem::CompareSelectFiles, {keys::ESC}},
      {"Esc at the target", DirMenuItem::CompareAllFiles, {keys::ESC}},
  };
  for (const Case& c : cases) {
    CompareRig r;
    r.c().write("src/a.txt", "a");
    r.show();
    r.highlightDir(r.dirPos("SRC"));
    for (Key k : c.keys) r.keys.press(k);
    EXPECT_EQ(r.runDirItem(c.item), Resume::MenuKeys) << c.what;
    // The rig records only the compare's own messages, so an empty transcript means that neither a
    // difference nor a summary was shown.
    EXPECT_EQ(r.shown, Shown{}) << c.what;
    EXPECT_EQ(r.boxes.depth(), 0) << c.what;
  }
}

// In its own directory a file may be compared with another name, never with itself.
TEST(CompareItems, OneFileUnderAnotherName) {
  CompareRig r;
  r.c().write("a.txt", "abc");
  r.c().write("b.txt", "aXc");
  r.show();
  r.highlightFile(r.filePos("A.TXT"));
  // The name prompt opens with the source's name, checked before any key changes it. The five
  // backspaces then remove the five characters of A.TXT.
  r.keys.then([&] { EXPECT_EQ(r.text(14, 27, 12), "A.TXT       "); })
      .press({keys::BACKSPACE, keys::BACKSPACE, keys::BACKSPACE, keys::BACKSPACE, keys::BACKSPACE})
      .type("b.txt")
      .press(keys::ENTER)
      .press(keys::ENTER)  // the proposed "C:\"
      .typedDuringWork(Key::ch('x'))
      .then([&] {
        EXPECT_EQ(r.text(11, 24, 12), "A.TXT       ");
        EXPECT_EQ(r.text(11, 46, 12), "B.TXT       ");
        EXPECT_EQ(r.text(14, 5, 18), "Target Path - C:\\ ");
      })
      .press({keys::ENTER, keys::ENTER});
  EXPECT_EQ(r.run([&] { return r.menus.chooseFileItem(FileMenuItem::Compare); }), Resume::MenuKeys);
  // "abc" and "aXc" part at byte 2, and the single pair counts as one different file.
  EXPECT_EQ(r.shown, (Shown{"at 2", "summary 0 1"}));
  // The name was typed in lower case but is kept in upper case.
  EXPECT_EQ(r.ops.targetName.text(), "B.TXT");
  EXPECT_EQ(r.boxes.depth(), 0);
}

TEST(CompareItems, OneFileGivenUpAtEitherPrompt) {
  for (int escAt : {1, 2}) {
    CompareRig r;
    r.c().write("a.txt", "abc");
    r.show();
    r.highlightFile(r.filePos("A.TXT"));
    // For the second prompt, Enter first accepts the proposed name, so that Esc falls on the
    // target path instead.
    if (escAt == 2) r.keys.press(keys::ENTER);
    r.keys.press(keys::ESC);
    EXPECT_EQ(r.run([&] { return r.menus.chooseFileItem(FileMenuItem::Compare); }),
              Resume::MenuKeys)
        << escAt;
    EXPECT_EQ(r.shown, Shown{}) << escAt;
    EXPECT_EQ(r.boxes.depth(), 0) << escAt;
  }
}

}  // namespace
}  // namespace vqx::test
