// Names on screen may be stale: files change under the program. An alias once given in a run
// stays its host name's; acting on it after that file is gone must miss, never reach another.

#include <unistd.h>

#include <filesystem>

#include "platform/dos/directory_table.h"
#include "platform/dos_kernel_fixture.h"

namespace vqx {
namespace {

using Names = std::vector<std::string>;

class StaleNames : public DosKernelTest {
 protected:
  // Two aliases of one stem; the first file then vanishes and a third name of the same stem
  // appears, both behind the layer's back.
  void replaceTheFirstReport() {
    tmp.write("c/quarterly_report_2025.xlsx", "2025");
    tmp.write("c/quarterly_report_2026.xlsx", "2026");
    ASSERT_EQ(listSorted("C:\\*.*"), (Names{"QUARTE~1.XLS", "QUARTE~2.XLS"}));
    std::filesystem::remove(tmp.hostPath("c/quarterly_report_2025.xlsx"));
    tmp.write("c/quarterly_budget_FINAL.xlsx", "budget");
    ASSERT_EQ(listSorted("C:\\*.*"), (Names{"QUARTE~2.XLS", "QUARTE~3.XLS"}));
  }

  void expectBudgetUntouched() {
    EXPECT_EQ(tmp.read("c/quarterly_budget_FINAL.xlsx"), "budget");
    EXPECT_EQ(dos->getAttributes("C:\\QUARTE~3.XLS").value, 0);
  }
};

TEST_F(StaleNames, EveryCallOnAVanishedAliasMisses) {
  replaceTheFirstReport();
  const DosStatus notFound = fails(doserr::FILE_NOT_FOUND);
  EXPECT_EQ(dos->deleteFile("C:\\QUARTE~1.XLS"), notFound);
  EXPECT_EQ(dos->open("C:\\QUARTE~1.XLS", OpenMode::ReadWrite).status, notFound);
  EXPECT_EQ(dos->getAttributes("C:\\QUARTE~1.XLS").status, notFound);
  EXPECT_EQ(dos->setAttributes("C:\\QUARTE~1.XLS", dosattr::HIDDEN | dosattr::READ_ONLY), notFound);
  EXPECT_EQ(dos->rename("C:\\QUARTE~1.XLS", "C:\\RENAMED.XLS"), notFound);
  EXPECT_EQ(list("C:\\QUARTE~1.XLS"), Names{});
  EXPECT_FALSE(dos->sameFile("C:\\QUARTE~1.XLS", "C:\\QUARTE~3.XLS"));
  expectBudgetUntouched();
}

TEST_F(StaleNames, CreatingUnderAVanishedAliasMakesANewFile) {
  replaceTheFirstReport();
  put("C:\\QUARTE~1.XLS", "new");
  EXPECT_EQ(tmp.read("c/quarte~1.xls"), "new");
  expectBudgetUntouched();
}

TEST_F(StaleNames, TheLayersOwnDeletionsAndRenamesRetireAliasesToo) {
  tmp.write("c/first long name.txt", "1");
  tmp.write("c/second long name.txt", "2");
  ASSERT_EQ(listSorted("C:\\*.*"), (Names{"FIRSTL~1.TXT", "SECOND~1.TXT"}));
  ASSERT_TRUE(dos->deleteFile("C:\\FIRSTL~1.TXT").ok());
  ASSERT_TRUE(dos->rename("C:\\SECOND~1.TXT", "C:\\SHORT.TXT").ok());
  tmp.write("c/first long name again.txt", "again");
  tmp.write("c/second long name.txt", "back");
  EXPECT_EQ(listSorted("C:\\*.*"), (Names{"FIRSTL~2.TXT", "SECOND~2.TXT", "SHORT.TXT"}));
  EXPECT_EQ(dos->open("C:\\FIRSTL~1.TXT", OpenMode::Read).status, fails(doserr::FILE_NOT_FOUND));
  EXPECT_EQ(dos->open("C:\\SECOND~1.TXT", OpenMode::Read).status, fails(doserr::FILE_NOT_FOUND));
}

TEST_F(StaleNames, ADirectoryReplacedUnderItsNameGivesNoOldAliasAgain) {
  tmp.write("c/sub/old long name.txt", "old");
  ASSERT_EQ(list("C:\\SUB\\*.TXT"), (Names{"OLDLON~1.TXT"}));
  // A new directory, so the old one's inode cannot come back for it.
  tmp.write("c/next/old long name too.txt", "other");
  std::filesystem::remove_all(tmp.hostPath("c/sub"));
  std::filesystem::rename(tmp.hostPath("c/next"), tmp.hostPath("c/sub"));
  EXPECT_EQ(list("C:\\SUB\\*.TXT"), (Names{"OLDLON~2.TXT"}));
  EXPECT_EQ(dos->deleteFile("C:\\SUB\\OLDLON~1.TXT"), fails(doserr::FILE_NOT_FOUND));
  EXPECT_EQ(tmp.read("c/sub/old long name too.txt"), "other");
}

// A name the table holds from an earlier listing never decides a change: each call meets
// what the host has now, though nothing was listed again since the change outside.
TEST_F(StaleNames, TheHostsAnswerDecidesOverACachedName) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    void (*outside)(const test::TempDir& tmp);
    DosStatus (*call)(DosKernel& dos);
    const char* madeDirectory;  // host path expected to be a directory after the call
  };
  const Case cases[] = {
      {"a file gone: its name is made a directory",
       [](const test::TempDir& t) { fs::remove(t.hostPath("c/bak")); },
       [](DosKernel& d) { return d.makeDirectory("C:\\BAK"); }, "c/bak"},
      {"a file gone: a directory below its name is made",
       [](const test::TempDir& t) {
         fs::remove(t.hostPath("c/bak"));
         fs::create_directory(t.hostPath("c/bak"));
       },
       [](DosKernel& d) { return d.makeDirectory("C:\\BAK\\SUB"); }, "c/bak/sub"},
      {"a file gone: a rename takes its name",
       [](const test::TempDir& t) { fs::remove(t.hostPath("c/bak")); },
       [](DosKernel& d) { return d.rename("C:\\OTHER.TXT", "C:\\BAK"); }, nullptr},
      {"a file gone: creating it makes a new one",
       [](const test::TempDir& t) { fs::remove(t.hostPath("c/bak")); },
       [](DosKernel& d) {
         const DosResult<uint16_t> h = d.create("C:\\BAK", 0);
         return h.ok() ? d.close(h.value) : h.status;
       },
       nullptr},
  };
  for (const Case& c : cases) {
    tmp.write("c/bak", "a file");
    tmp.write("c/other.txt", "other");
    ASSERT_EQ(listSorted("C:\\*.*"), (Names{"BAK", "OTHER.TXT"})) << c.what;
    c.outside(tmp);
    EXPECT_EQ(c.call(*dos), DosStatus::success()) << c.what;
    if (c.madeDirectory) {
      EXPECT_TRUE(fs::is_directory(tmp.hostPath(c.madeDirectory))) << c.what;
    }
    fs::remove_all(tmp.hostPath("c"));
    fs::create_directory(tmp.hostPath("c"));
  }
}

TEST(DirectoryTableRetired, AliasesOnceGivenAreNeverGivenToAnotherName) {
  const auto listing = [](std::initializer_list<const char*> names) {
    HostListing out;
    for (const char* name : names) out.add(name, false);
    return out;
  };
  DirectoryTable table;
  table.rebuild(listing({"a long name.txt", "a long name 2.txt"}));
  ASSERT_EQ(table.findHost("a long name.txt")->dosName, "ALONGN~2.TXT");
  table.remove("a long name.txt");
  EXPECT_EQ(table.add("a long name 3.txt", false)->dosName, "ALONGN~3.TXT");
  table.rebuild(listing({"a long name 3.txt", "a long name 4.txt"}));
  EXPECT_EQ(table.findHost("a long name 4.txt")->dosName, "ALONGN~4.TXT");
  EXPECT_EQ(table.findDos("ALONGN~1.TXT"), std::nullopt);
  EXPECT_EQ(table.findDos("ALONGN~2.TXT"), std::nullopt);
  // A valid name is its file's own name, whatever alias it once was.
  EXPECT_EQ(table.add("alongn~2.txt", false)->dosName, "ALONGN~2.TXT");
}

}  // namespace
}  // namespace vqx
