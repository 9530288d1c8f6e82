/*
 * Builds the rig that the file operation tests run on: a fixed menu, a directory read and painted
 * as panels, a highlight and a scripted run. Entries must be on the scratch drive before show,
 * because the positions that dirPos and filePos look up come from the model its read fills. Keys
 * and checks are queued before run, which hands the operation to the screen rig and then demands
 * that the script is used up.
 */
#include "fileops_rig.h"

#include <gtest/gtest.h>

#include "browser/directory_reader.h"

namespace vqx::test {

namespace {

// The directory process menu's position and size, with its item texts.
ListMenuLayout dirMenuLayout() {
  const char* items[] = {"Open",
                         "Copy All Files",
                         "Copy Select Files",
                         "Move All Files",
                         "Move Select Files",
                         "Compare All Files",
                         "Compare Select Files",
                         "Erase All Files",
                         "Erase Select Files",
                         "Make New Directory",
                         "Erase Directory",
                         "Print Directory",
                         "Find File"};
  auto framed = [](std::string text) {
    // The padding counts bytes, which equals cells only while the item texts are plain ASCII; the
    // double border is added after it for that reason.
    text.resize(22, ' ');
    return "║" + text + "║";
  };
  std::string rule;
  for (int i = 0; i < 22; ++i) rule += "═";
  ListMenuLayout layout{3, 15, 13, {}, {}};
  layout.rows.push_back("╔" + rule + "╗");
  // Rows count from 1 at the top border: blanks 2 to 5, the thirteen items 6 to 18, blanks 19 to
  // 21, bottom border 22. Opened at row 3, the box therefore ends at row 24.
  for (int r = 2; r <= 5; ++r) layout.rows.push_back(framed(""));
  for (const char* item : items) layout.rows.push_back(framed(std::string(" ") + item));
  for (int r = 19; r <= 21; ++r) layout.rows.push_back(framed(""));
  layout.rows.push_back("╚" + rule + "╝");
  layout.rowMaps.assign(layout.rows.size(), MenuRow::Plain);
  return layout;
}

}  // namespace

FileOpsRig::FileOpsRig() : dirMenu(dirMenuLayout()) {}

void FileOpsRig::BlankFrame::paintBody() {
  for (int row = 4; row <= 21; ++row) ui.screen.fill(row, 1, 80, ' ', 0x07);
}

void FileOpsRig::show(const std::string& mask) {
  browser.model.searchMask = mask;
  ASSERT_NE(readDirectory(browser, mask, ReadMode::Browse), ReadResult::Cancelled) << mask;
  repaintPanels(browser, frame);
}

void FileOpsRig::highlightDir(int pos) {
  browser.panel.activePanel = Panel::Directories;
  browser.panel.cursorLine = pos;
  paintDirLine(browser, 1, 1, pos == 1);
  paintDirLine(browser, pos, pos, true);
}

void FileOpsRig::highlightFile(int pos) {
  browser.panel.activePanel = Panel::Files;
  browser.panel.cursorLine = pos;
}

int FileOpsRig::dirPos(const std::string& dosName) const {
  for (int pos = 1; pos <= browser.model.dirCount; ++pos)
    if (trimName(browser.model.dirName(pos)) == dosName) return pos;
  // The failure does not stop the test, so a usable position is still returned.
  ADD_FAILURE() << "no directory " << dosName;
  return 1;
}

int FileOpsRig::filePos(const std::string& dosName) const {
  for (int pos = 1; pos <= browser.model.fileCount; ++pos)
    if (trimName(browser.model.fileName(pos)) == dosName) return pos;
  ADD_FAILURE() << "no file " << dosName;
  return 1;
}

std::optional<Resume> FileOpsRig::run(const std::function<Resume()>& operation) {
  // Stays empty if the run is cut short before the assignment.
  std::optional<Resume> result;
  ScreenRig::runs([&] { result = operation(); });
  // A key or check left over means the operation asked less than the script expected.
  EXPECT_TRUE(keys.closed()) << "the operation returned before the script was used up";
  return result;
}

std::vector<std::string> FileOpsRig::walkOrder(const std::string& mask) {
  std::vector<std::string> names;
  for (const FindResult* entry = &dos.findEntry(mask, 0x13); entry->code == 0;
       entry = &dos.findEntry({}, 0x13))
    names.push_back(trimName(entry->name));
  return names;
}

void FileOpsRig::setAttributes(const std::string& dosPath, uint8_t attribute) {
  ASSERT_EQ(dos.setAttributes(dosPath, attribute), 0) << dosPath;
}

}  // namespace vqx::test
