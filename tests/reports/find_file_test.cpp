// Find File on screen and on the printer: walk order, the pause at each find, Esc, the
// summary, and which files count as finds.

#include "reports/find_file.h"

#include <gtest/gtest.h>

#include "support/fileops_rig.h"

namespace vqx::test {
namespace {

constexpr Key Y = Key::ch('Y');
constexpr Key N = Key::ch('N');

struct FindFileTest : testing::Test {
  FileOpsRig rig;

  std::optional<Resume> find() { return rig.runDirItem(DirMenuItem::FindFile); }
  // The operation itself, for how it ended.
  std::optional<ReportEnd> findDirectly() {
    rig.openDirMenu();
    return rig.run([&] { return findFile(rig.browser, {rig.printer, rig.clock}); });
  }
  // The mask typed and accepted, and the answer to the printing question.
  void ask(const std::string& mask, Key print) {
    rig.keys.type(mask).press(keys::ENTER);
    rig.keys.then([&] { EXPECT_EQ(rig.text(12, 11, 34), "PRINT FILE PATHS ON PRINTER (Y/N)?"); })
        .press({Key::ch('x'), print});
  }
  // The summary box as the program showed it while waiting for its key.
  std::string summary;
  void SetUp() override {
    rig.display.onPresent = [this](const VideoMemory& video) {
      if (video.text(17, 24, 15) == "SEARCH COMPLETE")
        summary =
            video.text(18, 24, 28) + "|" + video.text(19, 24, 25) + "|" + video.text(14, 3, 19);
    };
  }
  static std::string summaryOf(int finds) {
    return "NUMBER OF FINDS ON FILE:  " + std::to_string(finds) + " |PRESS ANY KEY TO CONTINUE|" +
           std::string(19, ' ');
  }
  // A check of the find on screen: the key before it is one the pause ignores, so the check
  // runs while the pause waits, never at a look at the keyboard during the search.
  void atFind(std::function<void()> check) {
    rig.keys.press(Key::ch('x')).then(std::move(check)).press(keys::ENTER);
  }
  // The subdirectories of a directory in DOS order.
  std::vector<std::string> subdirs(const std::string& dir) {
    std::vector<std::string> names;
    for (const std::string& name : dosOrder(rig.dos, dir + "*.*"))
      if (std::filesystem::is_directory(rig.c() / (dir.substr(3) + name))) names.push_back(name);
    return names;
  }
};

TEST_F(FindFileTest, EachFindIsShownInWalkOrderAndWaitsForEnter) {
  for (const char* path : {"NOTE.TXT", "X/NOTE.TXT", "X/DEEP/NOTE.TXT", "Y/NOTE.TXT", "Y/NOTE.DAT"})
    rig.c().write(path, "n");
  rig.show();
  rig.highlightDir(1);
  std::vector<std::string> paths{"C:\\"};
  for (const std::string& name : subdirs("C:\\")) {
    paths.push_back("C:\\" + name + "\\");
    if (name == "X") paths.push_back("C:\\X\\DEEP\\");
  }
  ask("NOTE.TXT", N);
  for (const std::string& path : paths)
    atFind([&, path] {
      EXPECT_EQ(rig.text(12, 24, 28), "SEARCHING FOR FILE: NOTE.TXT");
      EXPECT_EQ(rig.text(14, 3, 22), " Found File: NOTE.TXT ");
      EXPECT_EQ(rig.text(15, 3, 16 + static_cast<int>(path.size())),
                "    At Path: " + path + "   ");
      EXPECT_EQ(rig.text(17, 17, 45), "Press ◄─┘ To Continue Search Or 'Esc' To Quit");
    });
  rig.keys.press(Key::ch('z'));
  EXPECT_EQ(find(), Resume::MenuKeys);
  EXPECT_EQ(summary, summaryOf(4));
  EXPECT_EQ(rig.boxes.depth(), 0);
  EXPECT_TRUE(rig.printer.jobs().empty());
  EXPECT_EQ(rig.speaker.tones.size(), 2u + paths.size() + 1);  // prompt, question, finds, end
}

TEST_F(FindFileTest, EscWhileAFindIsShownStopsWithTheCountSoFar) {
  rig.c().write("A.TXT");
  rig.c().write("SUB/A.TXT");
  rig.show();
  rig.highlightDir(1);
  ask("A.TXT", N);
  rig.keys.press({keys::ESC, keys::ENTER});
  EXPECT_EQ(findDirectly(), ReportEnd::Cancelled);
  EXPECT_EQ(summary, summaryOf(1));
}

TEST_F(FindFileTest, NoFindsShowsZero) {
  rig.c().write("SUB/A.TXT");
  rig.show();
  rig.highlightDir(1);
  ask("*.DOC", N);
  rig.keys.press(keys::ENTER);
  EXPECT_EQ(findDirectly(), ReportEnd::Completed);
  EXPECT_EQ(summary, summaryOf(0));
}

// Printed: no pause, and only the subdirectory's own tree; hidden and read-only files are
// finds, system files and directories are not.
TEST_F(FindFileTest, PrintedFindsOfASubdirectoryTree) {
  for (const char* path : {"A.TXT", "TOP/A.TXT", "TOP/HID.TXT", "TOP/RO.TXT", "TOP/SYS.TXT",
                           "TOP/SUB/A.TXT", "OTHER/A.TXT"})
    rig.c().write(path, "x");
  rig.c().makeDir("TOP/DIR.TXT");
  rig.setAttributes("C:\\TOP\\HID.TXT", 0x22);
  rig.setAttributes("C:\\TOP\\RO.TXT", 0x01);
  rig.setAttributes("C:\\TOP\\SYS.TXT", 0x04);
  rig.show();
  rig.highlightDir(rig.dirPos("TOP"));
  std::string want = "Search Of File: *.TXT\r\n \r\n";
  for (const std::string& name : dosOrder(rig.dos, "C:\\TOP\\*.*"))
    if (name != "SUB" && name != "DIR.TXT")
      want += "Found File: " + name + "\r\n   At Path: C:\\TOP\\\r\n \r\n";
  want += "Found File: A.TXT\r\n   At Path: C:\\TOP\\SUB\\\r\n \r\n";
  ask("*.TXT", Y);
  rig.keys.press(keys::ENTER);
  EXPECT_EQ(find(), Resume::MenuKeys);
  EXPECT_EQ(summary, summaryOf(4));
  ASSERT_EQ(rig.printer.jobs().size(), 1u);
  EXPECT_EQ(rig.printer.jobs()[0].bytes, want);
  EXPECT_EQ(want.find("SYS.TXT"), std::string::npos);
  EXPECT_TRUE(rig.printer.jobs()[0].ended);
}

TEST_F(FindFileTest, EscAtThePrinterPromptEndsTheFindWithoutTheSummary) {
  rig.c().write("A.TXT");
  rig.show();
  rig.highlightDir(1);
  rig.printer.failNextPrints(1, 3);
  ask("A.TXT", Y);
  rig.keys
      .then([&] {
        EXPECT_EQ(rig.text(14, 8, 48), "PRINTER NOT READY - PLEASE CORRECT AND PRESS ◄─┘");
      })
      .press(keys::ESC);
  EXPECT_EQ(findDirectly(), ReportEnd::Cancelled);
  EXPECT_EQ(summary, "");
  EXPECT_EQ(rig.boxes.depth(), 0);
  EXPECT_EQ(rig.printer.jobs()[0].bytes, "Sea");
  EXPECT_TRUE(rig.printer.jobs()[0].ended);
}

TEST_F(FindFileTest, EscDuringAPrintedSearchStillShowsTheSummary) {
  rig.c().write("A.TXT");
  rig.show();
  rig.highlightDir(1);
  ask("A.TXT", Y);
  rig.keys.typedDuringWork(keys::ESC).press(keys::ENTER);
  EXPECT_EQ(find(), Resume::MenuKeys);
  EXPECT_EQ(summary, summaryOf(0));
  EXPECT_EQ(rig.printer.jobs()[0].bytes, "Search Of File: A.TXT\r\n \r\n");
}

// The listing of the start directory for its subdirectories fails: Enter lists it again and
// the search goes on, Esc ends it with the summary.
struct FindFileDiskFault : FindFileTest, testing::WithParamInterface<bool> {};

TEST_P(FindFileDiskFault, RetriesOrEndsTheSearch) {
  const bool retry = GetParam();
  rig.c().write("A.TXT");
  rig.c().write("SUB/A.TXT");
  rig.show();
  rig.highlightDir(1);
  rig.drives.kernel->injectFault(FaultRule{DosCall::FindFirst, 'C', Fault::NotReady, 1, 1});
  ask("A.TXT", N);
  atFind([] {});
  rig.keys
      .then(
          [&] { EXPECT_EQ(rig.text(12, 10, 45), "DISK NOT READY - PLEASE CORRECT AND PRESS ◄─┘"); })
      .press(retry ? keys::ENTER : keys::ESC);
  if (retry) atFind([&] { EXPECT_EQ(rig.text(15, 7, 16), "At Path: C:\\SUB\\"); });
  rig.keys.press(keys::ENTER);
  EXPECT_EQ(find(), Resume::MenuKeys);
  EXPECT_EQ(summary, summaryOf(retry ? 2 : 1));
}

INSTANTIATE_TEST_SUITE_P(EnterOrEsc, FindFileDiskFault, testing::Bool());

}  // namespace
}  // namespace vqx::test
