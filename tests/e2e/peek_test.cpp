// Peek on a real (emulated) terminal: a file full of terminal control sequences shows them
// as glyphs and leaves the terminal's own screen as the program drew it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "e2e_binary.h"
#include "pty_terminal.h"
#include "support/temp_dir.h"

namespace vqx::e2e {
namespace {

TEST(PeekOnATerminal, ControlSequencesInAFileAreOnlyGlyphs) {
  test::TempDir dir;
  // Clear screen and home, a window title ended by a bell, red text, an 8-bit CSI, a tab.
  dir.write("ESC.TXT",
            "\x1b[2J\x1b[H\x1b]0;x\x07\x1b[31mred\x9b"
            "5m\tend\r\nnext\r\n");
  PtyOptions options;
  options.cwd = dir.path().string();
  auto t = startProgram(options);
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->waitForText(8, 32, " Select Disk Drive ")) << dump(*t);
  t->send("\x1b[B\x1b[B\r");  // C:
  ASSERT_TRUE(t->waitForText(8, 20, "ESC.TXT     ")) << dump(*t);
  const std::string title = t->rowText(1);
  t->send("\x1b[C\r\x1b[B\x1b[B\x1b[B\x1b[B\r");  // the file menu, Peek
  ASSERT_TRUE(t->waitForText(20, 22, "END OF FILE PRESS ANY KEY TO CONTINUE")) << dump(*t);
  ASSERT_TRUE(t->waitForText(8, 1, "←[2J←[H←]0;x•←[31mred¢5m○end")) << dump(*t);
  EXPECT_TRUE(t->waitForText(9, 1, "next")) << dump(*t);
  EXPECT_TRUE(t->waitForText(5, 1, "╔═")) << dump(*t);
  EXPECT_TRUE(t->waitForText(6, 27, "Peek Of File:  ESC.TXT")) << dump(*t);
  EXPECT_EQ(t->rowText(1), title);  // nothing cleared or moved the terminal's screen

  t->send(" ");
  ASSERT_TRUE(t->waitForText(12, 34, " Peek              ")) << dump(*t);
  t->send("\x1b");
  t->send("\x1b");
  ASSERT_TRUE(t->waitForText(12, 26, "  SURE YOU WISH TO QUIT (Y/N)?  ")) << dump(*t);
  t->send("y");
  const std::optional<int> status = t->waitExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

}  // namespace
}  // namespace vqx::e2e
