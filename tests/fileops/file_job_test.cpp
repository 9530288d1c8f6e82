// The job of one file: the directory it is in, the search pattern that finds just that file, and
// its own name at the target until the user gives another.

#include <gtest/gtest.h>

#include "fileops/file_ops.h"

namespace vqx::test {
namespace {

TEST(FileJob, OneFileOfADirectory) {
  struct Case {
    const char* dir;
    const char* name;
    const char* searchSpec;
  };
  const Case cases[] = {
      {"C:", "A.TXT", "C:\\A.TXT"},
      {"C:\\SUB", "README", "C:\\SUB\\README"},
      {"A:\\X\\Y", "12345678.ABC", "A:\\X\\Y\\12345678.ABC"},
  };
  for (const Case& c : cases) {
    const FileJob job = singleFileJob(c.dir, DosName(c.name));
    EXPECT_EQ(job.source.dir, c.dir) << c.searchSpec;
    EXPECT_EQ(job.source.searchSpec, c.searchSpec);
    ASSERT_TRUE(job.single) << c.searchSpec;
    EXPECT_EQ(job.single->sourceName.text(), c.name) << c.searchSpec;
    EXPECT_EQ(job.single->targetName.text(), c.name) << c.searchSpec;
    EXPECT_EQ(job.scope(), CopyScope::SingleFile) << c.searchSpec;
    EXPECT_EQ(job.targetDir, "") << c.searchSpec;
  }
  EXPECT_EQ((FileJob{{"C:", "C:\\*.*"}, "D:", std::nullopt}).scope(), CopyScope::DirectoryFiles);
}

}  // namespace
}  // namespace vqx::test
