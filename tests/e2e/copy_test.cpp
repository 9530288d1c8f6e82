// Copying a directory's files to a new path on another drive, in a real terminal.

#include <gtest/gtest.h>

#include <filesystem>

#include "e2e_binary.h"
#include "pty_terminal.h"
#include "support/temp_dir.h"

namespace vqx::e2e {
namespace {

constexpr const char* DOWN = "\x1b[B";
constexpr const char* ENTER = "\r";

std::string dump(const PtyTerminal& t) {
  std::string out;
  for (int row = 1; row <= t.rows(); ++row) out += t.rowText(row) + "\n";
  return out;
}

TEST(CopyEndToEnd, DirectoryFilesToANewPathOnAnotherDrive) {
  test::TempDir start;
  test::TempDir other;
  start.write("SRC/README.TXT", "read me");
  start.write("SRC/Long name.txt", std::string(50000, 'x'));
  start.write("SRC/EMPTY.DAT");
  PtyOptions options;
  options.binary = programPath();
  options.args = {"--drive", "D=" + other.path().string(), "--quiet"};
  options.cwd = start.path().string();
  std::string error;
  auto t = PtyTerminal::start(options, error);
  ASSERT_TRUE(t) << error;
  ASSERT_TRUE(t->waitForText(8, 32, " Select Disk Drive ")) << dump(*t);

  t->send(std::string(DOWN) + DOWN + ENTER);  // C:
  ASSERT_TRUE(t->waitForText(9, 3, "SRC         ")) << dump(*t);
  t->send(std::string(DOWN) + ENTER);  // the directory menu on SRC
  ASSERT_TRUE(t->waitForText(9, 16, " Copy All Files       ")) << dump(*t);
  t->send(std::string(DOWN) + ENTER);
  ASSERT_TRUE(t->waitForText(13, 9, "C:\\ ")) << dump(*t);
  t->send(
      "\x7f"
      "dNEW\\SUB" +
      std::string(ENTER));  // over the drive letter: D:\NEW\SUB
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
