#include <sys/xattr.h>

#include <algorithm>
#include <cctype>

#include "browser_fixture.h"
#include "support/entry_text.h"

namespace vqx::test {
namespace {

using Reader = BrowserTest;

std::string names(const DirectoryModel& m, bool files) {
  std::string out;
  int count = files ? m.fileCount : m.dirCount;
  for (int i = 1; i <= count; ++i)
    out += (files ? m.fileName(i) : m.dirName(i)).str() +
           (files ? std::string{static_cast<char>(m.fileState(i))} : "") + " ";
  return out;
}

TEST(ReaderEmpty, EmptyRootAndEmptySubdirectoryLeaveOnlyCurrent) {
  struct Case {
    const char* mask;
    ReadResult want;
  };
  for (Case c :
       {Case{"C:\\*.*", ReadResult::Empty}, Case{"C:\\EMPTY\\*.*", ReadResult::Completed}}) {
    RunRig r;
    if (c.want == ReadResult::Completed) r.c().makeDir("empty");
    r.browser.model.searchMask = c.mask;
    EXPECT_EQ(readDirectory(r.browser, c.mask, ReadMode::Browse), c.want) << c.mask;
    const DirectoryModel& rm = r.browser.model;
    EXPECT_EQ(rm.dirCount, 1) << c.mask;
    EXPECT_EQ(rm.fileCount, 0) << c.mask;
    EXPECT_EQ(rm.shownDirCount, 0) << c.mask;
    EXPECT_EQ(rm.totalBytes, 0u) << c.mask;
    EXPECT_EQ(r.boxes.depth(), 0) << c.mask;
  }
}

TEST_F(Reader, ListsFilesAndDirectoriesInDirectoryOrderWithStates) {
  rig.c().write("plain.txt", "12345");
  rig.c().makeDir("sub");
  rig.c().write(".hidden", "ab");
  rig.c().makeDir(".secret");
  ASSERT_TRUE(rig.dos.setAttributes("C:\\PLAIN.TXT", 0x21).ok());
  EXPECT_EQ(open("C:\\*.*"), ReadResult::Completed);
  // Both lists keep directory order; states come from the attribute byte.
  const auto order = dosOrder(rig.dos, "C:\\*.*");
  auto before = [&](const char* x, const char* y) {
    return std::find(order.begin(), order.end(), x) < std::find(order.begin(), order.end(), y);
  };
  EXPECT_EQ(names(m, false),
            before("SUB", "SECRET~1") ? "(current) SUB SECRET~1 " : "(current) SECRET~1 SUB ");
  EXPECT_EQ(names(m, true),
            before("PLAIN.TXT", "HIDDEN~1") ? "PLAIN.TXT1 HIDDEN~14 " : "HIDDEN~14 PLAIN.TXT1 ");
  EXPECT_EQ(m.totalBytes, 7u);
  EXPECT_EQ(m.shownDirCount, 2);
  EXPECT_EQ(m.shownFileCount, 2);
  EXPECT_EQ(m.slotOf(before("PLAIN.TXT", "HIDDEN~1") ? 1 : 2).size, 5u);
}

// The search asks for read-only, hidden and directory entries only: a system file or
// directory never reaches the lists, whatever else its attribute byte holds.
TEST_F(Reader, SystemEntriesAreNotRequested) {
  rig.c().write("keep.txt", "1");
  const std::pair<const char*, uint8_t> hidden[] = {
      {"sys.bin", dosattr::SYSTEM},
      {"hidsys.bin", dosattr::SYSTEM | dosattr::HIDDEN},
      {"rosys.bin", dosattr::SYSTEM | dosattr::READ_ONLY | dosattr::ARCHIVE},
  };
  for (auto [name, attr] : hidden) {
    rig.c().write(name, "12345");
    std::string dosName = "C:\\" + std::string(name);
    for (char& ch : dosName) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    ASSERT_TRUE(rig.dos.setAttributes(dosName, attr).ok()) << name;
  }
  rig.c().makeDir("sysdir");
  ASSERT_TRUE(rig.dos.setAttributes("C:\\SYSDIR", dosattr::SYSTEM).ok());
  EXPECT_EQ(open("C:\\*.*"), ReadResult::Completed);
  EXPECT_EQ(names(m, true), "KEEP.TXT0 ");
  EXPECT_EQ(names(m, false), "(current) ");
  EXPECT_EQ(m.totalBytes, 1u);
}

// 300 files fit; the 301st is left out, its size not counted, and the user is told.
TEST_F(Reader, FileCapacity) {
  for (int count : {300, 301}) {
    RunRig r;
    makeFiles(r.c(), "", count);
    r.keys
        .then([&] {
          EXPECT_EQ(r.text(12, 16, 50), "TOO MANY DIRECTORIES OR FILES FOR MEMORY - NOT ALL");
          EXPECT_EQ(r.text(13, 16, 47), "  WILL BE DISPLAYED - PRESS ANY KEY TO CONTINUE");
        })
        .press(keys::ENTER);
    r.browser.model.searchMask = "C:\\*.*";
    EXPECT_EQ(readDirectory(r.browser, "C:\\*.*", ReadMode::Browse), ReadResult::Completed);
    const DirectoryModel& rm = r.browser.model;
    EXPECT_EQ(rm.fileCount, 300) << count;
    EXPECT_EQ(rm.totalBytes, 300u) << count;
    const auto order = dosOrder(r.dos, "C:\\*.*");
    for (int i = 1; i <= 300; ++i)
      ASSERT_EQ(rm.fileName(i).text(), order[i - 1]) << count << " " << i;
    EXPECT_EQ(rm.readOverflow, count == 301) << count;
    EXPECT_EQ(r.keys.delivered(), count == 301 ? 1 : 0) << count;
    EXPECT_EQ(r.speaker.tones, count == 301 ? std::vector<Tone>{HALF_TICK} : std::vector<Tone>{})
        << count;
    EXPECT_EQ(r.boxes.depth(), 0) << count;
  }
}

// "(current)" takes one of the hundred places in Browse mode; the picker keeps a root's
// drive entry in its first place and a subdirectory's hundred.
TEST_F(Reader, DirectoryCapacity) {
  struct Case {
    int dirs;
    const char* mask;
    ReadMode mode;
    int kept;
    bool overflow;
    int keysUsed;
  };
  const Case cases[] = {
      {99, "C:\\*.*", ReadMode::Browse, 100, false, 0},
      {100, "C:\\*.*", ReadMode::Browse, 100, true, 1},
      {100, "C:\\*.*", ReadMode::SubdirsOnly, 100, true, 0},
      {100, "C:\\TOP\\*.*", ReadMode::SubdirsOnly, 100, false, 0},
  };
  for (const Case& c : cases) {
    RunRig r;
    const bool below = std::string(c.mask).size() > 6;
    makeDirs(r.c(), below ? "top/" : "", c.dirs);
    r.c().write(below ? "top/file.txt" : "file.txt");
    r.keys.press(keys::ENTER);
    r.browser.model.searchMask = c.mask;
    readDirectory(r.browser, c.mask, c.mode);
    const DirectoryModel& rm = r.browser.model;
    const std::string where = std::to_string(c.dirs) + " " + c.mask;
    EXPECT_EQ(rm.readOverflow, c.overflow) << where;
    EXPECT_EQ(r.keys.delivered(), c.keysUsed) << where;
    // The subdirectories in directory order; FILE.TXT is not one of them.
    std::vector<std::string> dirs = dosOrder(r.dos, c.mask);
    std::erase(dirs, "FILE.TXT");
    const int first =
        c.mode == ReadMode::Browse || !below ? 2 : 1;  // after "(current)" or the drive
    std::vector<std::string> kept(dirs.begin(), dirs.begin() + (c.kept - first + 1));
    if (c.mode == ReadMode::SubdirsOnly) std::sort(kept.begin(), kept.end());
    std::vector<std::string> got;
    for (int i = first; i <= c.kept; ++i)
      got.push_back((c.mode == ReadMode::Browse ? rm.dirName(i) : rm.pickName(i)).str());
    EXPECT_EQ(got, kept) << where;
    if (c.mode == ReadMode::Browse) {
      EXPECT_EQ(rm.dirCount, c.kept) << where;
      EXPECT_EQ(rm.fileCount, 1) << where;
      continue;
    }
    EXPECT_EQ(rm.pickCount, c.kept) << where;
    EXPECT_EQ(rm.fileCount, 0) << where;  // the browser's lists are not touched
    if (!below) {
      EXPECT_EQ(entryText(rm.pickList[0]), "C:\\         0");
    }
  }
}

TEST_F(Reader, PickListIsSortedAndLeavesBrowserListsAlone) {
  rig.c().makeDir("zeta");
  rig.c().makeDir("alpha");
  rig.c().write("f.txt");
  EXPECT_EQ(open("C:\\*.*"), ReadResult::Completed);
  readDirectory(b, "C:\\*.*", ReadMode::SubdirsOnly);
  EXPECT_EQ(m.pickCount, 3);
  EXPECT_EQ(m.pickName(2).text(), "ALPHA");
  EXPECT_EQ(m.pickName(3).text(), "ZETA");
  // Unsorted: the directories in directory order, which the file may fall anywhere in.
  const std::vector<std::string> dirs = dosOrder(rig.dos, "C:\\*.");
  ASSERT_EQ(dirs.size(), 2u);
  EXPECT_EQ(names(m, false), "(current) " + dirs[0] + " " + dirs[1] + " ");
  EXPECT_EQ(m.fileCount, 1);
}

// Another program may store the archive bit on a directory (Samba writes 0x30); the DOS
// layer never shows it there, so the directory is listed as one.
TEST_F(Reader, DirectoryWithAStoredArchiveBitIsListedAsDirectory) {
  const std::filesystem::path arch = rig.c().makeDir("arch");
  ASSERT_EQ(setxattr(arch.c_str(), "user.DOSATTRIB", "0x30", 4, 0), 0);
  EXPECT_EQ(open("C:\\*.*"), ReadResult::Completed);
  EXPECT_EQ(names(m, false), "(current) ARCH ");
  EXPECT_EQ(m.fileCount, 0);
}

// A find error shows the read prompt over the reading box; Enter repeats the failed call,
// so nothing is lost or listed twice; Esc gives the read up.
TEST_F(Reader, DiskPromptOnFindErrors) {
  struct Case {
    DosCall call;
    int skip;
    Key answer;
    ReadResult want;
  };
  const Case cases[] = {
      {DosCall::FindFirst, 0, keys::ENTER, ReadResult::Completed},
      {DosCall::FindNext, 1, keys::ENTER, ReadResult::Completed},
      {DosCall::FindFirst, 0, keys::ESC, ReadResult::Cancelled},
      {DosCall::FindNext, 1, keys::ESC, ReadResult::Cancelled},
  };
  for (const Case& c : cases) {
    RunRig r;
    makeFiles(r.c(), "", 3);
    r.drives.kernel->injectFault(FaultRule{c.call, 'C', Fault::NotReady, c.skip, 1});
    std::string prompt;
    int depthAtPrompt = 0;
    r.keys
        .then([&] {
          prompt = r.text(12, 10, 45);
          depthAtPrompt = r.boxes.depth();
        })
        .press(Key::ch('x'))
        .press(c.answer);
    r.browser.model.searchMask = "C:\\*.*";
    const std::string where = std::to_string(int(c.call)) + " " + std::to_string(c.answer.code);
    EXPECT_EQ(readDirectory(r.browser, "C:\\*.*", ReadMode::Browse), c.want) << where;
    EXPECT_EQ(prompt, "DISK NOT READY - PLEASE CORRECT AND PRESS ◄─┘") << where;
    EXPECT_EQ(depthAtPrompt, 2) << where;       // over the reading box
    EXPECT_EQ(r.keys.delivered(), 2) << where;  // the stray key was not an answer
    EXPECT_EQ(r.boxes.depth(), 0) << where;
    EXPECT_EQ(r.row(12), std::string(80, ' ')) << where;
    if (c.want == ReadResult::Completed) {
      r.browser.model.sortLists();
      EXPECT_EQ(names(r.browser.model, true), "F001.TXT0 F002.TXT0 F003.TXT0 ") << where;
    }
  }
}

TEST_F(Reader, FreeSpaceOfTheDrive) {
  rig.c().write("one.txt", std::string(1000, 'x'));  // two 512-byte clusters
  m.searchMask = "C:\\*.*";
  updateFreeSpace(b);
  EXPECT_EQ(m.driveBytes, 1457664u);
  EXPECT_EQ(m.freeBytes, 1456640u);
  m.searchMask = "Q:\\*.*";
  updateFreeSpace(b);
  EXPECT_EQ(m.freeBytes, 0u);
  EXPECT_EQ(m.driveBytes, 0u);
}

}  // namespace
}  // namespace vqx::test
