// The tree walks of Print Directory and Find File over trees the host makes hard: symbolic
// links that lead back into the tree, and a tree deeper than the host can name.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "reports/find_file.h"
#include "reports/print_directory.h"
#include "support/fileops_rig.h"
#include "support/host_time.h"
#include "support/printout.h"

namespace vqx::test {
namespace {

namespace fs = std::filesystem;

struct LinkedTreesTest : testing::Test {
  FileOpsRig rig;

  // Every directory of ring linked to the next one, the last one back to the first:
  // C:\A\LB -> ../B, C:\B\LC -> ../C, ... Each directory holds one file, F<name>.TXT.
  void ring(const std::vector<std::string>& dirs) {
    for (std::size_t i = 0; i < dirs.size(); ++i) {
      const std::string& next = dirs[(i + 1) % dirs.size()];
      rig.c().write(dirs[i] + "/F" + dirs[i] + ".TXT", "x");
      fs::create_directory_symlink("../" + next, rig.c() / (dirs[i] + "/L" + next));
    }
  }
  std::string printed() const { return rig.printer.jobs().at(0).bytes; }
  std::string printTree() {
    rig.show();
    rig.highlightDir(1);
    rig.keys.press({keys::F1, keys::ENTER});
    EXPECT_EQ(rig.runDirItem(DirMenuItem::PrintDirectory), Resume::MenuKeys);
    return printed();
  }
  std::string findPrinted(const std::string& mask) {
    rig.show();
    rig.highlightDir(1);
    rig.keys.type(mask).press({keys::ENTER, Key::ch('Y'), keys::ENTER});
    EXPECT_EQ(rig.runDirItem(DirMenuItem::FindFile), Resume::MenuKeys);
    return printed();
  }
};

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Directories linked in a ring: each is entered once, where the walk met it first; the link
// that leads back is listed as the directory it is, and the walk ends with its totals.
struct LinkedRing : LinkedTreesTest, testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(LinkedRing, FindFileFindsEachFileOnce) {
  std::vector<std::string> dirs = GetParam();
  ring(dirs);
  const std::string bytes = findPrinted("F*.TXT");
  // The walk enters the ring by the directory the root lists first, and directories made
  // within one clock tick of each other have no fixed order: the ring is followed from there.
  std::rotate(dirs.begin(),
              std::min_element(dirs.begin(), dirs.end(),
                               [&](auto& a, auto& b) { return rig.dirPos(a) < rig.dirPos(b); }),
              dirs.end());
  std::string linked = "C:\\" + dirs[0] + "\\";
  for (std::size_t i = 0; i < dirs.size(); ++i) {
    EXPECT_EQ(count(bytes, "Found File: F" + dirs[i] + ".TXT\r\n   At Path: " + linked + "\r\n"),
              1u)
        << bytes;
    if (i + 1 < dirs.size()) linked += "L" + dirs[i + 1] + "\\";
  }
  EXPECT_EQ(count(bytes, "Found File: "), dirs.size()) << bytes;
  EXPECT_TRUE(rig.printer.jobs()[0].ended);
}

TEST_P(LinkedRing, ThePrintedTreeEndsWithItsTotals) {
  const std::vector<std::string>& dirs = GetParam();
  ring(dirs);
  const std::string bytes = printTree();
  // The root, then the ring followed through its links once.
  EXPECT_EQ(printedPages(bytes).size(), 1 + dirs.size()) << bytes;
  for (const std::string& dir : dirs) EXPECT_EQ(count(bytes, "F" + dir + ".TXT "), 1u) << dir;
  // Every listed directory counts: the root's and one link in each directory of the ring.
  const std::string listed = std::to_string(1 + 2 * dirs.size());
  EXPECT_NE(bytes.find("Total Directories In Structure - " + std::string(7 - listed.size(), ' ') +
                       listed),
            std::string::npos)
      << bytes;
  EXPECT_NE(bytes.find("Total Files In Structure -       " + std::to_string(dirs.size())),
            std::string::npos);
  EXPECT_NE(bytes.find("Total Space Available - "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(TwoAndFour, LinkedRing,
                         testing::Values(std::vector<std::string>{"A", "B"},
                                         std::vector<std::string>{"A", "B", "C", "D"}));

// A chain of `levels` directories below dir, each with a 200-character name (shown under an
// alias), made one level at a time, since the host cannot name the deepest of them by path;
// a file N.TXT at each level in files.
void makeDeepChain(const fs::path& dir, int levels, const std::vector<int>& files) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  const std::string name(200, 'd');
  for (int level = 1; level <= levels; ++level) {
    ASSERT_EQ(mkdirat(fd, name.c_str(), 0755), 0) << level;
    const int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    close(fd);
    ASSERT_GE(next, 0) << level;
    fd = next;
    if (std::find(files.begin(), files.end(), level) != files.end()) {
      const std::string fileName = std::to_string(level) + ".txt";
      const int file = openat(fd, fileName.c_str(), O_WRONLY | O_CREAT, 0644);
      ASSERT_GE(file, 0) << level;
      close(file);
    }
  }
  close(fd);
  // What the test makes next is born later, so the walk meets the chain first.
  TempDir probes;
  waitForLaterBirths(dir / name, probes.path());
}

// 24 levels of 200 characters: somewhere down the chain the host can no longer open a directory by
// its path. That directory is one disk prompt; Enter tries it once more, then the walk goes on
// without it, with the next sibling of the top of the chain.
TEST_F(LinkedTreesTest, ADirectoryTooDeepForTheHostIsPassedOverAfterOneRetry) {
  rig.c().write("TOP.TXT", "x");
  makeDeepChain(rig.c().path(), 24, {10, 24});
  rig.c().write("zsib/SIB.TXT", "x");
  rig.show();
  rig.highlightDir(1);
  rig.keys.type("*.TXT").press({keys::ENTER, Key::ch('Y')});
  rig.keys
      .then(
          [&] { EXPECT_EQ(rig.text(12, 10, 45), "DISK NOT READY - PLEASE CORRECT AND PRESS ◄─┘"); })
      .press({Key::ch('x'), keys::ENTER})
      .then([&] { EXPECT_EQ(rig.text(17, 24, 15), "SEARCH COMPLETE"); })
      .press(keys::ENTER);
  EXPECT_EQ(rig.runDirItem(DirMenuItem::FindFile), Resume::MenuKeys);
  const std::string bytes = printed();
  EXPECT_EQ(count(bytes, "Found File: "), 3u) << bytes;
  for (const char* name : {"TOP.TXT", "10.TXT", "SIB.TXT"})
    EXPECT_EQ(count(bytes, std::string("Found File: ") + name + "\r\n"), 1u) << name;
}

// The printed tree: Enter goes on to the sibling and the totals; Esc at that prompt
// ends the print as any disk fault does, without them.
TEST_F(LinkedTreesTest, TheDeepDirectoryInAPrintedTree) {
  for (const Key answer : {keys::ENTER, keys::ESC}) {
    FileOpsRig r;
    makeDeepChain(r.c().path(), 24, {});
    r.c().write("zsib/SIB.TXT", "x");
    r.show();
    r.highlightDir(1);
    r.keys.press({keys::F1, keys::ENTER})
        .then(
            [&] { EXPECT_EQ(r.text(12, 10, 45), "DISK NOT READY - PLEASE CORRECT AND PRESS ◄─┘"); })
        .press(answer);
    EXPECT_EQ(r.runDirItem(DirMenuItem::PrintDirectory), Resume::MenuKeys);
    const std::string bytes = r.printer.jobs().at(0).bytes;
    const bool retried = answer == keys::ENTER;
    EXPECT_EQ(bytes.find("SIB.TXT ") != std::string::npos, retried);
    EXPECT_EQ(bytes.find("Total Files In Structure -       1") != std::string::npos, retried);
  }
}

}  // namespace
}  // namespace vqx::test
