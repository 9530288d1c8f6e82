// Copying a directory's files to a new path on another drive, in a real terminal.

#include <gtest/gtest.h>

#include <filesystem>

#include "copy_all_files.h"
#include "support/temp_dir.h"

namespace vqx::e2e {
namespace {

TEST(CopyEndToEnd, DirectoryFilesToANewPathOnAnotherDrive) {
  test::TempDir start;
  test::TempDir other;
  start.write("SRC/README.TXT", "read me");
  start.write("SRC/Long name.txt", std::string(50000, 'x'));
  start.write("SRC/EMPTY.DAT");
  auto t = startCopyAllFiles(start.path(), other.path(), "dNEW\\SUB");  // D:\NEW\SUB
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->waitForText(17, 15, " DO YOU WANT IT CREATED? (Y/N) ")) << dump(*t);
  t->send("y");
  ASSERT_TRUE(t->waitForText(18, 16, "PROCESS COMPLETE - NUMBER OF FILES COPIED = 3 ")) << dump(*t);
  EXPECT_EQ(t->text(14, 5, 25), "Target Path - D:\\NEW\\SUB\\");

  EXPECT_EQ(other.read("new/sub/README.TXT"), "read me");
  EXPECT_EQ(other.read("new/sub/Long name.txt"), std::string(50000, 'x'));
  EXPECT_TRUE(other.exists("new/sub/EMPTY.DAT"));
  EXPECT_EQ(start.read("SRC/README.TXT"), "read me");

  t->send(" ");  // back to the menu, then out of it and out of the program
  ASSERT_TRUE(t->waitForText(9, 16, " Copy All Files       ")) << dump(*t);
  t->send("\x1b");
  t->send("\x1b");
  ASSERT_TRUE(t->waitForText(12, 26, "  SURE YOU WISH TO QUIT (Y/N)?  ")) << dump(*t);
  t->send("y");
  auto status = t->waitExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

}  // namespace
}  // namespace vqx::e2e
