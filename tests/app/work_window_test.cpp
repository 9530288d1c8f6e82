// Long work puts its window on the terminal before its first step: a directory of a hundred
// thousand files is one search, and a window presented only after it would never be seen.

#include <gtest/gtest.h>

#include "support/fileops_rig.h"

namespace vqx::test {
namespace {

using Untouched = bool (*)(FileOpsRig&, const VideoMemory&);

bool blank(const VideoMemory& video, int row, int col) {
  return video.text(row, col, 12) == std::string(12, ' ');
}

struct Case {
  const char* what;
  DirMenuItem item;
  std::vector<Key> keys;  // the keys the operation asks for, typed text included
  int row, col;
  const char* title;  // the window's title, as presented
  // Nothing of the walk is done yet: no entry read, no name in the window, nothing found.
  Untouched untouched;
};

TEST(WorkWindows, AreOnTheTerminalBeforeTheFirstStep) {
  const auto typed = [](std::string_view text) {
    std::vector<Key> out;
    for (char c : text) out.push_back(Key::ch(c));
    return out;
  };
  std::vector<Key> find = typed("A.TXT");
  find.insert(find.end(), {keys::ENTER, Key::ch('N'), keys::ENTER, keys::ENTER});
  const Case cases[] = {
      {"open",
       DirMenuItem::Open,
       {},
       12,
       23,
       " READING DIRECTORY - PLEASE WAIT ",
       [](FileOpsRig& r, const VideoMemory&) { return r.browser.model.fileCount == 0; }},
      {"copy",
       DirMenuItem::CopyAllFiles,
       {keys::ENTER, keys::ENTER},
       9,
       35,
       "Copying File",
       [](FileOpsRig& r, const VideoMemory& v) {
         return !r.exists("DST/A.TXT") && blank(v, 11, 24);
       }},
      {"compare",
       DirMenuItem::CompareAllFiles,
       {keys::ENTER, keys::ENTER},
       9,
       34,
       "Comparing File",
       [](FileOpsRig&, const VideoMemory& v) { return blank(v, 11, 24); }},
      {"erase",
       DirMenuItem::EraseAllFiles,
       {Key::ch('Y'), keys::ENTER},
       11,
       26,
       "Erasing File",
       [](FileOpsRig& r, const VideoMemory& v) {
         return r.exists("SRC/A.TXT") && blank(v, 13, 26);
       }},
      {"find", DirMenuItem::FindFile, find, 12, 24, "SEARCHING FOR FILE: A.TXT",
       [](FileOpsRig&, const VideoMemory& v) {
         return blank(v, 14, 4) && v.text(17, 24, 15) != "SEARCH COMPLETE";
       }},
  };
  for (const Case& c : cases) {
    FileOpsRig rig;
    rig.c().write("SRC/A.TXT", "a");
    if (c.item == DirMenuItem::CompareAllFiles) rig.c().write("DST/A.TXT", "a");
    rig.c().makeDir("DST");
    rig.show();
    rig.highlightDir(rig.dirPos("SRC"));
    rig.ops.targetDir = "C:\\DST";
    bool early = false;
    rig.display.onPresent = [&](const VideoMemory& video) {
      const std::string_view title = c.title;
      early |= video.text(c.row, c.col, title.size()) == title && c.untouched(rig, video);
    };
    for (Key k : c.keys) rig.keys.press(k);
    EXPECT_TRUE(rig.runDirItem(c.item)) << c.what;
    EXPECT_TRUE(early) << c.what;
  }
}

}  // namespace
}  // namespace vqx::test
