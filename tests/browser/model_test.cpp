/*
 * Tests the directory model alone, with no screen and no disk: entries are put in by hand, an
 * operation is applied, and the lists, counters and byte total are read back. Positions passed to
 * the methods count from 1 while the list arrays count from 0, so entry 2 is fileList[1]. A file
 * entry also carries a slot number that leads to its size and date, and a sort moves the entry but
 * leaves the slot where it is.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "browser/dir_model.h"
#include "support/entry_text.h"

namespace vqx {
namespace {

using test::entryText;

// A model holding the given files (size = position * 100) and subdirectories, as a read
// leaves it.
DirectoryModel modelWith(std::initializer_list<const char*> files,
                         std::initializer_list<const char*> dirs = {}) {
  DirectoryModel m;
  m.searchMask = "C:\\WORK\\*.*";
  for (const char* name : files) {
    // The counter goes up first, so the first file gets position 1, slot 1 and 100 bytes.
    int slot = ++m.fileCount;
    m.setFileEntry(slot, name, FileState::Normal, slot);
    m.slots[slot] = FileSlot{static_cast<uint32_t>(slot * 100), 0x1234, 0x5678};
    m.totalBytes += slot * 100;
  }
  // A new model already counts "(current)" as entry 1, so the first name given here becomes entry
  // 2. The shown count leaves "(current)" out, hence the minus 1.
  for (const char* name : dirs) m.setDirEntry(++m.dirCount, name);
  m.shownFileCount = m.fileCount;
  m.shownDirCount = m.dirCount - 1;
  return m;
}

TEST(DirectoryModel, StartsWithCurrentEntryAndBlankLists) {
  DirectoryModel m;
  EXPECT_EQ(entryText(m.dirList[0]), "(current)   0");
  EXPECT_EQ(m.dirList[1], DirEntry{});
  EXPECT_EQ(m.fileList[MAX_FILES - 1], FileEntry{});
}

TEST(DirectoryModel, MasksDerivedFromSearchMask) {
  struct Case {
    const char* mask;
    const char* prefix;
    const char* path;
    const char* child;  // of "SUB         "
    const char* parent;
    const char* root;
    bool isRoot;
  };
  // The parent is null for the root, which has none to compare. The blanks that pad "SUB" must not
  // reach the child's path.
  const Case cases[] = {
      {"C:\\*.*", "C:\\", "C:", "C:\\SUB\\*.*", nullptr, "C:\\*.*", true},
      {"C:\\DOS\\*.*", "C:\\DOS\\", "C:\\DOS", "C:\\DOS\\SUB\\*.*", "C:\\*.*", "C:\\*.*", false},
      {"D:\\DOS\\UTIL\\*.*", "D:\\DOS\\UTIL\\", "D:\\DOS\\UTIL", "D:\\DOS\\UTIL\\SUB\\*.*",
       "D:\\DOS\\*.*", "D:\\*.*", false},
  };
  for (const Case& c : cases) {
    DirectoryModel m;
    m.searchMask = c.mask;
    EXPECT_EQ(m.directoryPrefix(), c.prefix) << c.mask;
    EXPECT_EQ(m.openDirectoryPath(), c.path) << c.mask;
    EXPECT_EQ(m.childMask(DosName("SUB         ")), c.child) << c.mask;
    if (c.parent) {
      EXPECT_EQ(m.parentMask(), c.parent) << c.mask;
    }
    EXPECT_EQ(m.rootMask(), c.root) << c.mask;
    EXPECT_EQ(DirectoryModel::isRootMask(c.mask), c.isRoot) << c.mask;
    EXPECT_EQ(m.driveLetter(), c.mask[0]) << c.mask;
  }
}

TEST(DirectoryModel, StateCodeByExactAttributeByte) {
  // The archive bit 20h changes the code only when it stands alone: 01h and 21h both give '1', but
  // 00h gives '0' and 20h gives '2'. With the system bit 04h, even 07h and 27h fall back to '0'.
  const std::pair<uint8_t, char> cases[] = {{0x00, '0'}, {0x01, '1'}, {0x21, '1'}, {0x20, '2'},
                                            {0x02, '4'}, {0x22, '4'}, {0x03, '5'}, {0x23, '5'},
                                            {0x04, '0'}, {0x07, '0'}, {0x27, '0'}, {0x30, '0'}};
  for (auto [attr, code] : cases)
    EXPECT_EQ(static_cast<char>(fileStateOf(attr)), code) << int(attr);
}

TEST(DirectoryModel, SortIsByteOrderOfBlankPaddedNames) {
  DirectoryModel m = modelWith({"AB", "A1", "A.B", "A"}, {"ZED", "(A)", "B"});
  m.markFileDeleted(1);      // "AB" sorts with the others
  m.markDirectoryErased(2);  // "ZED" too
  m.sortLists();
  // A blank is 20h, "." 2Eh, "1" 31h and "B" 42h, so the second character alone settles this
  // order.
  const char* files[] = {"A", "A.B", "A1", "AB"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m.fileName(i + 1).text(), files[i]) << i;
  // Entries move with their slots: "AB" was read first and keeps slot 1 and its size.
  EXPECT_EQ(m.fileSlot(4), 1);
  EXPECT_EQ(m.slotOf(4).size, 100u);
  EXPECT_EQ(m.fileState(4), FileState::Deleted);
  // "(current)" stays first although "(A)" sorts before it.
  const char* dirs[] = {"(current)", "(A)", "B", "ZED"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m.dirName(i + 1).text(), dirs[i]) << i;
  EXPECT_TRUE(m.isDirErased(4));
}

// The entries sort as their fixed-width texts do byte by byte: code-page letters above 7Fh
// after "Z", a name before its longer twins even when they go on with "!", and the state and
// slot digits deciding between equal names ("12 " before "7  ").
TEST(DirectoryModel, EntryOrderIsByteOrderOfEntryText) {
  const FileEntry files[] = {
      {DosName("\x90TAT"), FileState::Normal, 3}, {DosName("ZZ"), FileState::Normal, 1},
      {DosName("A!"), FileState::Normal, 2},      {DosName("A"), FileState::Hidden, 4},
      {DosName("A"), FileState::Deleted, 5},      {DosName("A"), FileState::Hidden, 12},
      {DosName("A"), FileState::Hidden, 7},       {DosName("\xE1"), FileState::ReadOnly, 9},
  };
  // The entries' own order must agree with that of their texts on ties as well: the hidden "A"
  // entries come out as slots 12, 4, 7, because "1" precedes "4".
  std::vector<FileEntry> sorted(std::begin(files), std::end(files));
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> texts;
  for (const FileEntry& e : files) texts.push_back(entryText(e));
  std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
    // char may be signed, and then 90h would be negative and sort before "A".
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  });
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(entryText(sorted[i]), texts[i]) << i;

  DirectoryModel m = modelWith({}, {"\x90", "B", "A!", "A"});
  m.markDirectoryErased(4);
  m.sortLists();
  const char* dirs[] = {"(current)", "A", "A!", "B", "\x90"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(m.dirName(i + 1).text(), dirs[i]) << i;
}

TEST(DirectoryModel, PickListSortKeepsDriveEntryOfARoot) {
  DirectoryModel m;
  m.setPickEntry(++m.pickCount, "C:\\");
  m.setPickEntry(++m.pickCount, "ZZ");
  m.setPickEntry(++m.pickCount, "AA");
  m.sortPickList(true);
  EXPECT_EQ(entryText(m.pickList[0]), "C:\\         0");
  EXPECT_EQ(m.pickName(2).text(), "AA");
  m.sortPickList(false);
  EXPECT_EQ(m.pickName(1).text(), "AA");
  EXPECT_EQ(m.pickName(3).text(), "ZZ");
}

TEST(DirectoryModel, ErasedDirectoryStaysListedAndIsCountedOffOnce) {
  DirectoryModel m = modelWith({}, {"ONE", "TWO"});
  m.markDirectoryErased(3);
  // The repeated call has to leave the count alone: two shown directories less one gives 1, not 0.
  // dirCount stays 3, as the entry keeps its place.
  m.markDirectoryErased(3);
  m.markDirectoryErased(1);  // "(current)" is never erased
  EXPECT_EQ(m.dirCount, 3);
  EXPECT_EQ(m.shownDirCount, 1);
  EXPECT_EQ(entryText(m.dirList[2]), "TWO         1");
  EXPECT_FALSE(m.isDirErased(1));
}

TEST(DirectoryModel, AppendDirectoryUpToCapacity) {
  DirectoryModel m;
  m.appendDirectory("A_VERY_LONG_NAME");
  EXPECT_EQ(entryText(m.dirList[1]), "A_VERY_LONG_0");
  while (m.dirCount < MAX_DIR_ENTRIES) m.appendDirectory("X");
  // A full list drops the new name without moving either counter or overwriting the last entry.
  m.appendDirectory("ONEMORE");
  EXPECT_EQ(m.dirCount, MAX_DIR_ENTRIES);
  EXPECT_EQ(m.shownDirCount, MAX_DIR_ENTRIES - 1);
  EXPECT_EQ(m.dirName(MAX_DIR_ENTRIES).text(), "X");
}

TEST(DirectoryModel, DeletedFileLeavesTotalsOnce) {
  DirectoryModel m = modelWith({"A.TXT", "B.TXT"});
  m.markFileDeleted(2);
  // Only the first call may subtract: 300 less 200 leaves 100, and a second one would take 200
  // from that.
  m.markFileDeleted(2);
  EXPECT_EQ(m.fileState(2), FileState::Deleted);
  EXPECT_EQ(m.fileCount, 2);
  EXPECT_EQ(m.shownFileCount, 1);
  EXPECT_EQ(m.totalBytes, 100u);
  EXPECT_EQ(m.slotOf(2).size, 200u);  // the panel still shows the former size
}

TEST(DirectoryModel, RenameKeepsStateAndSlot) {
  DirectoryModel m = modelWith({"A.TXT", "B.TXT"});
  m.renameFile(2, "NEWNAME.DOC");
  EXPECT_EQ(entryText(m.fileList[1]), "NEWNAME.DOC 02  ");
}

TEST(DirectoryModel, PlaceCopiedFile) {
  {  // a new name is appended with its own slot
    DirectoryModel m = modelWith({"A.TXT", "B.TXT"});
    m.fileList[0].state = FileState::ReadOnly;
    // The copy takes state, size and date from entry 1, its source, and the new entry's position
    // is returned. "13  " is read-only, then slot 3. The total goes from 300 to 400.
    EXPECT_EQ(m.placeCopiedFile(1, "C.TXT"), 3);
    EXPECT_EQ(entryText(m.fileList[2]), "C.TXT       13  ");
    EXPECT_EQ(m.slots[3].size, 100u);
    EXPECT_EQ(m.slots[3].date, 0x1234);
    EXPECT_EQ(m.shownFileCount, 3);
    EXPECT_EQ(m.totalBytes, 400u);
    EXPECT_TRUE(m.fileListChanged);
  }
  {  // an existing name is overwritten in place: its old size leaves the total
    DirectoryModel m = modelWith({"A.TXT", "B.TXT"});
    // 300 less the old 200 plus the copied 100 gives 200.
    EXPECT_EQ(m.placeCopiedFile(1, "B.TXT"), 2);
    EXPECT_EQ(m.fileCount, 2);
    EXPECT_EQ(m.shownFileCount, 2);
    EXPECT_EQ(m.totalBytes, 200u);
    EXPECT_EQ(m.slotOf(2).size, 100u);
  }
  {  // a name deleted since the read comes back and is counted again
    DirectoryModel m = modelWith({"C.TXT", "B.TXT", "A.TXT"});
    m.markFileDeleted(2);
    m.sortLists();  // A (slot 3), B (slot 2), C (slot 1)
    m.fileList[2].state = FileState::Hidden;
    // Position 3 is "C.TXT" after the sort, so its hidden state and 100 bytes go to B, which keeps
    // slot 2. Deleting B already took its 200 bytes off, and they must not come off again.
    EXPECT_EQ(m.placeCopiedFile(3, "B.TXT"), 2);
    EXPECT_EQ(entryText(m.fileList[1]), "B.TXT       42  ");
    EXPECT_EQ(m.slots[2].size, 100u);
    EXPECT_EQ(m.shownFileCount, 3);
    EXPECT_EQ(m.totalBytes, 300u + 100u + 100u);
  }
  {  // a full list takes no new name
    DirectoryModel m;
    for (int i = 1; i <= MAX_FILES; ++i)
      m.setFileEntry(i, "F" + std::to_string(i), FileState::Normal, i);
    m.fileCount = m.shownFileCount = MAX_FILES;
    EXPECT_EQ(m.placeCopiedFile(1, "NEW.TXT"), std::nullopt);
    EXPECT_EQ(m.fileCount, MAX_FILES);
    // An existing name needs no new entry, so a full list still accepts it.
    EXPECT_EQ(m.placeCopiedFile(1, "F300"), MAX_FILES);
  }
}

TEST(DirectoryModel, SlotFieldReadsBackDecimal) {
  DirectoryModel m;
  const int slots[] = {1, 9, 10, 99, 100, 300};
  for (int s : slots) {
    m.setFileEntry(1, "X", FileState::Normal, s);
    EXPECT_EQ(m.fileSlot(1), s) << s;
  }
}

}  // namespace
}  // namespace vqx
