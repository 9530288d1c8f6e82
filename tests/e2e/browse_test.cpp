// Browsing real directories on a real (emulated) terminal, as a user would.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "e2e_binary.h"
#include "pty_terminal.h"
#include "screen_texts.h"
#include "support/screen_rig.h"

namespace vqx::e2e {
namespace {

class Browse : public ::testing::Test {
 protected:
  std::unique_ptr<PtyTerminal> start(std::vector<std::string> args = {}) {
    PtyOptions options;
    options.args = std::move(args);
    options.cwd = dir.path().string();
    auto t = startProgram(options);
    if (t) {
      EXPECT_TRUE(t->waitForText(8, 32, " Select Disk Drive ")) << dump(*t);
    }
    return t;
  }

  test::TempDir dir;
};

TEST_F(Browse, OpensADriveEntersASubdirectoryAndErasesAFile) {
  dir.write("README.TXT", "hello!");
  dir.write("CMakeLists.txt", "x");
  dir.write("DOS/UTIL/X.COM", "abc");
  dir.write("DOS/KEEP.ME", "keep");
  auto t = start();
  ASSERT_TRUE(t);

  t->send(std::string(DOWN) + DOWN + ENTER);  // C:
  ASSERT_TRUE(t->waitForText(4, 22, "C:\\*.*")) << dump(*t);
  ASSERT_TRUE(t->waitForText(9, 3, "DOS         ")) << dump(*t);
  // The totals row comes last: once it is there, both panels are too.
  ASSERT_TRUE(t->waitForText(20, 66, "C:")) << dump(*t);
  EXPECT_EQ(t->text(8, 3, 12), "(current)   ");
  // Files in directory order; a long host name shows under its alias.
  const std::string files = t->text(8, 20, 12) + "|" + t->text(9, 20, 12);
  EXPECT_NE(files.find("README.TXT"), std::string::npos) << files;
  EXPECT_NE(files.find("CMAKEL~1.TXT"), std::string::npos) << files;
  EXPECT_EQ(t->text(20, 12, 3), "  1");
  EXPECT_EQ(t->text(20, 29, 3), "  2");
  EXPECT_EQ(t->text(20, 35, 10), "         7");

  t->send(std::string(DOWN) + ENTER);  // the directory menu on DOS
  ASSERT_TRUE(t->waitForText(8, 16, " Open                 ")) << dump(*t);
  t->send(ENTER);
  ASSERT_TRUE(t->waitForText(4, 22, "C:\\DOS\\*.*")) << dump(*t);
  ASSERT_TRUE(t->waitForText(9, 3, "UTIL        ")) << dump(*t);
  EXPECT_EQ(t->text(8, 20, 12), "KEEP.ME     ");

  // Erase the file from the file menu, answering the question.
  t->send(std::string(RIGHT) + ENTER);
  ASSERT_TRUE(t->waitForText(8, 34, " Copy              ")) << dump(*t);
  t->send(std::string(DOWN) + DOWN + DOWN + ENTER);
  ASSERT_TRUE(t->waitForText(15, 38, "SURE YOU WISH TO ERASE THIS FILE (Y/N)?")) << dump(*t);
  EXPECT_TRUE(std::filesystem::exists(dir / "DOS/KEEP.ME"));
  t->send("y");
  ASSERT_TRUE(t->waitForText(18, 19, "    FILE ERASED - PRESS ANY KEY TO CONTINUE")) << dump(*t);
  EXPECT_FALSE(std::filesystem::exists(dir / "DOS/KEEP.ME"));
  t->send(" ");
  ASSERT_TRUE(t->waitForText(8, 19, "<KEEP.ME     >")) << dump(*t);
  // The row may reach the terminal in more than one piece.
  EXPECT_TRUE(t->waitForText(8, 72, "Deleted ")) << dump(*t);

  t->send("\x1b");
  ASSERT_TRUE(t->waitForText(12, 26, "  SURE YOU WISH TO QUIT (Y/N)?  ")) << dump(*t);
  t->send("y");
  auto status = t->waitExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

TEST_F(Browse, ADriveWithoutItsDiskPromptsAndEscReturnsToTheDriveMenu) {
  const auto floppy = dir / "floppy";  // not there yet: no disk in the drive
  auto t = start({"--drive", "A=" + floppy.string()});
  ASSERT_TRUE(t);
  t->send(ENTER);  // A:
  ASSERT_TRUE(t->waitForText(12, 10, "DISK NOT READY - PLEASE CORRECT AND PRESS ◄─┘")) << dump(*t);
  t->send("x");  // other keys do nothing
  t->send("\x1b");
  ASSERT_TRUE(t->waitForText(12, 32, "        A:         ")) << dump(*t);
  // Insert the disk and try again.
  std::filesystem::create_directory(floppy);
  dir.write("floppy/DISK1.TXT", "1");
  t->send(ENTER);
  ASSERT_TRUE(t->waitForText(8, 20, "DISK1.TXT   ")) << dump(*t);
  EXPECT_EQ(t->text(4, 22, 6), "A:\\*.*");
}

// A directory of 60,000 files is read in one search: the reading box reaches the terminal
// before that search, not after it, and the full lists are reported when it is done.
TEST_F(Browse, TheReadingBoxShowsWhileAHugeDirectoryIsRead) {
  char name[16];
  for (int i = 0; i < 60000; ++i) {
    std::snprintf(name, sizeof name, "F%05d.TXT", i);
    const int fd = ::open((dir / name).c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0) << name;
    ::close(fd);
  }
  auto t = start();
  ASSERT_TRUE(t);
  t->send(std::string(DOWN) + DOWN + ENTER);  // C:
  ASSERT_TRUE(t->waitForText(12, 23, " READING DIRECTORY - PLEASE WAIT ", 30000)) << dump(*t);
  ASSERT_TRUE(t->waitForText(12, 16, "TOO MANY DIRECTORIES OR FILES FOR MEMORY - NOT ALL", 60000))
      << dump(*t);
  t->send(" ");
  ASSERT_TRUE(t->waitForText(20, 29, "300")) << dump(*t);
  EXPECT_EQ(t->text(8, 20, 1), "F");
}

}  // namespace
}  // namespace vqx::e2e
