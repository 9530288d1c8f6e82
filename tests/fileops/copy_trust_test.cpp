// Copy and Move touch only the files they were given: case twins stay two files, a link in
// the target is replaced rather than written through, a directory in the way refuses the
// target, an old target stays unless the file fits, a started target is gone on every way
// out, and a Move erases a source only under the target it wrote, as it wrote it.

#include <gtest/gtest.h>

#include "copy_rig.h"
#include "fileops/copy_walk.h"
#include "support/host_time.h"

namespace vqx::test {
namespace {

constexpr Key Y = Key::ch('Y');
// A key typed while the walk runs that is not Esc: it lets an action run between two files.
constexpr Key BETWEEN_FILES = Key::ch('x');

std::optional<Resume> copyAll(FileOpsRig& r) { return r.runDirItem(DirMenuItem::CopyAllFiles); }
std::optional<Resume> moveAll(FileOpsRig& r) { return r.runDirItem(DirMenuItem::MoveAllFiles); }

// Each born after the one before, so the walk meets them in this order or with OTHER.DAT
// first, never between the twins.
void writeTwins(FileOpsRig& r) {
  TempDir probes;
  r.c().write("SRC/Notes.txt", "alpha content");
  waitForLaterBirths(r.c() / "SRC/Notes.txt", probes.path());
  r.c().write("SRC/notes.txt", "beta content");
  waitForLaterBirths(r.c() / "SRC/notes.txt", probes.path());
  r.c().write("SRC/OTHER.DAT", "other");
}

// Notes.txt and notes.txt copied or moved together arrive as two files; nothing of either
// is lost.
TEST(CopyTrust, CaseTwinsAreTwoFiles) {
  for (const bool move : {false, true}) {
    TempDir other;
    FileOpsRig r({DriveMapping{'D', other.path().string(), false, 0}});
    writeTwins(r);
    openSource(r, "D:");
    r.keys.press(keys::ENTER);
    if (move) {
      r.keys.then([&] { EXPECT_EQ(r.text(18, 16, 36), copyComplete(3)); }).press(Y).then([&] {
        EXPECT_EQ(r.text(18, 12, 37), eraseComplete(3));
      });
    } else {
      r.keys.then([&] { EXPECT_EQ(r.text(18, 16, 46), processComplete(3)); });
    }
    r.keys.press(keys::ENTER);
    EXPECT_EQ(move ? moveAll(r) : copyAll(r), Resume::MenuKeys) << move;
    EXPECT_EQ(readHostFile(other.path() / "Notes.txt"), "alpha content") << move;
    EXPECT_EQ(readHostFile(other.path() / "notes.txt"), "beta content") << move;
    EXPECT_EQ(readHostFile(other.path() / "OTHER.DAT"), "other") << move;
  }
}

// The second twin copied alone, into a directory that holds the first, gets a file of its
// own; the first is not asked about and not touched.
TEST(CopyTrust, OneTwinBesideTheOtherIsANewFile) {
  FileOpsRig r;
  writeTwins(r);
  r.c().write("DST/Notes.txt", "kept");
  r.show("C:\\SRC\\*.*");
  r.highlightFile(r.filePos("NOTES~1.TXT"));
  r.ops.targetDir = "C:\\DST";
  r.keys.press({keys::ENTER, keys::ENTER})
      .then([&] {
        EXPECT_EQ(r.text(19, 17, 51), "   FILE HAS BEEN COPIED - PRESS ANY KEY TO CONTINUE");
      })
      .press(keys::ENTER);
  EXPECT_EQ(r.run([&] { return r.menus.chooseFileItem(FileMenuItem::Copy); }), Resume::MenuKeys);
  EXPECT_EQ(r.c().read("DST/Notes.txt"), "kept");
  EXPECT_EQ(r.c().read("DST/notes.txt"), "beta content");
}

// Where the target folds case, the second twin's name reaches the file this walk wrote for
// the first (made here with a hard link between the two files): it is skipped as if answered
// N, and a Move keeps its source.
TEST(CopyTrust, ATargetThisWalkWroteIsNeverOverwritten) {
  for (const bool move : {false, true}) {
    FileOpsRig r;
    writeTwins(r);
    openSource(r);
    const std::vector<std::string> order = dosOrder(r.dos, "C:\\SRC\\*.*");
    const std::string first = order[0] == "NOTES.TXT" ? "Notes.txt" : "notes.txt";
    const std::string second = first == "Notes.txt" ? "notes.txt" : "Notes.txt";
    const bool twinsFirst = order[2] == "OTHER.DAT";
    ASSERT_TRUE(twinsFirst || order[0] == "OTHER.DAT") << "the twins are made one after the other";
    const std::string firstBytes = r.c().read("SRC/" + first);
    const std::string secondBytes = r.c().read("SRC/" + second);
    r.keys.press(keys::ENTER).typedDuringWork(BETWEEN_FILES);
    if (!twinsFirst) r.keys.typedDuringWork(BETWEEN_FILES);
    r.keys
        .then([&] {
          std::filesystem::create_hard_link(r.c() / ("DST/" + first), r.c() / ("DST/" + second));
        })
        .typedDuringWork(BETWEEN_FILES);
    if (move) {
      r.keys.then([&] { EXPECT_EQ(r.text(18, 16, 36), copyComplete(2)); }).press(Y).then([&] {
        EXPECT_EQ(r.text(18, 12, 37), eraseComplete(2));
      });
    } else {
      r.keys.then([&] { EXPECT_EQ(r.text(18, 16, 46), processComplete(2)); });
    }
    r.keys.press(keys::ENTER);
    EXPECT_EQ(move ? moveAll(r) : copyAll(r), Resume::MenuKeys) << move;
    EXPECT_EQ(r.c().read("DST/" + first), firstBytes) << move;
    EXPECT_EQ(r.exists("SRC/" + first), !move) << move;
    EXPECT_EQ(r.c().read("SRC/" + second), secondBytes) << move;
  }
}

// A target that is a link to a file outside every drive is replaced by the copy; the file it
// pointed to keeps its bytes.
TEST(CopyTrust, ALinkInTheTargetIsReplacedNotWrittenThrough) {
  TempDir outside;
  const auto pointed = outside.write("A.TXT", "outside");
  TempDir d;
  FileOpsRig r({DriveMapping{'D', d.path().string(), false, 0}});
  r.c().write("SRC/A.TXT", "new contents");
  std::filesystem::create_symlink(pointed, d.path() / "A.TXT");
  openSource(r, "D:");
  r.keys.press(keys::ENTER)
      .then([&] { EXPECT_EQ(r.text(18, 16, 46), processComplete(1)); })
      .press(keys::ENTER);
  EXPECT_EQ(copyAll(r), Resume::MenuKeys);
  EXPECT_EQ(readHostFile(pointed), "outside");
  EXPECT_FALSE(std::filesystem::is_symlink(d.path() / "A.TXT"));
  EXPECT_EQ(readHostFile(d.path() / "A.TXT"), "new contents");
}

// Before its erase pass a Move looks at each target it wrote: one changed, replaced or gone
// since keeps its source.
TEST(CopyTrust, MoveErasesOnlyUnderTheTargetItWrote) {
  enum class Since { Untouched, Changed, Replaced, Removed };
  for (const Since since : {Since::Untouched, Since::Changed, Since::Replaced, Since::Removed}) {
    const int k = static_cast<int>(since);
    FileOpsRig r;
    r.c().write("SRC/F.TXT", "moved bytes");
    openSource(r);
    r.keys.press(keys::ENTER)
        .then([&] {
          EXPECT_EQ(r.text(18, 16, 36), copyComplete(1)) << k;
          const auto target = r.c() / "DST/F.TXT";
          if (since == Since::Changed) r.c().write("DST/F.TXT", "moved bytes, and more");
          if (since == Since::Replaced) {
            r.c().write("DST/NEW.TXT", "moved bytes");
            std::filesystem::rename(r.c() / "DST/NEW.TXT", target);
          }
          if (since == Since::Removed) std::filesystem::remove(target);
        })
        .press(Y)
        .then([&] {
          EXPECT_EQ(r.text(18, 12, 37), eraseComplete(since == Since::Untouched ? 1 : 0)) << k;
        })
        .press(keys::ENTER);
    EXPECT_EQ(moveAll(r), Resume::MenuKeys) << k;
    EXPECT_EQ(r.exists("SRC/F.TXT"), since != Since::Untouched) << k;
  }
}

// An old target is truncated only when the file fits in its place; the free space counts
// what the old version gives back.
TEST(CopyTrust, AnOldTargetStaysWhenTheFileDoesNotFit) {
  struct Case {
    std::size_t oldSize;
    std::size_t newSize;
    bool fits;
  };
  // The drive holds 8 clusters of 512 bytes, the old target 4 of them.
  const Case cases[] = {{2048, 6000, false}, {2048, 2000, true}};
  for (const Case& c : cases) {
    TempDir d;
    FileOpsRig r({DriveMapping{'D', d.path().string(), false, 4096}});
    r.c().write("SRC/F.DAT", patterned(c.newSize, 1));
    const auto old = d.write("F.DAT", patterned(c.oldSize, 2));
    d.write("OTHER.DAT", patterned(2048, 3));
    openSource(r, "D:");
    r.keys.press(keys::ENTER);
    if (!c.fits) {
      r.keys
          .then([&] {
            EXPECT_EQ(r.text(19, 14, 55), "TARGET DISK IS FULL - PRESS ANY KEY TO END COPY PROCESS")
                << c.newSize;
          })
          .press(keys::ENTER);
    }
    r.keys.then([&] { EXPECT_EQ(r.text(18, 16, 46), processComplete(c.fits ? 1 : 0)); })
        .press(keys::ENTER);
    EXPECT_EQ(copyAll(r), Resume::MenuKeys) << c.newSize;
    EXPECT_TRUE(readHostFile(old) == patterned(c.fits ? c.newSize : c.oldSize, c.fits ? 1 : 2))
        << c.newSize;
  }
}

// A file system that reports no capacity is never asked for its space before a file; only a
// short write would end the copy there. A file-size limit holds wherever the file goes.
TEST(CopyTrust, NoCapacityMeansNoTestBeforeAFile) {
  struct Case {
    DiskSpace space;
    uint64_t freed;
    uint64_t bytes;
    bool fits;
  };
  const Case cases[] = {
      {{0, 0}, 0, 6, true},          // reports nothing at all, as ramfs does
      {{1000, 0}, 0, 6, false},      // full
      {{1000, 10}, 0, 10, true},     // exactly
      {{1000, 10}, 512, 522, true},  // with what the old target gives back
      {{1000, 10}, 512, 523, false}, {{0, 0, 6}, 0, 6, true},  // a file-size limit of 6 bytes
      {{0, 0, 5}, 0, 6, false},      {{1000, 1000, 5}, 512, 6, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fitsOnTarget(c.space, c.freed, c.bytes), c.fits)
        << c.space.totalBytes << " " << c.space.freeBytes << " " << c.space.largestFile << " "
        << c.freed << " " << c.bytes;
}

// Input that closes while a disk prompt waits in the middle of a file ends the program run;
// the started target goes with it, and nothing else was touched.
TEST(CopyTrust, AStartedTargetGoesWhenTheRunEnds) {
  FileOpsRig r;
  r.c().write("SRC/F.DAT", patterned(COPY_FIRST_CHUNK + 61440, 1));
  r.c().write("DST/F.DAT", "old version");
  openSource(r);
  r.drives.kernel->injectFault(FaultRule{DosCall::Transfer, 'C', Fault::IoError, 1, 1});
  r.keys.press(keys::ENTER).then([&] {
    EXPECT_EQ(r.text(12, 15, 36), "DISK NOT READY OR IS WRITE PROTECTED");
  });
  EXPECT_FALSE(copyAll(r).has_value());
  EXPECT_FALSE(r.exists("DST/F.DAT"));
  EXPECT_TRUE(r.c().read("SRC/F.DAT") == patterned(COPY_FIRST_CHUNK + 61440, 1));
}

}  // namespace
}  // namespace vqx::test
