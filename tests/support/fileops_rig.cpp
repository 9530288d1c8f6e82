/*
 * Puts the browser into a known state for file operation tests by setting the model and panel
 * fields directly, without scripted navigation keys. Call show first, since the highlight and
 * lookup methods work on the lists it reads.
 */
#include "support/fileops_rig.h"

#include <gtest/gtest.h>

#include "browser/directory_reader.h"

namespace vqx::test {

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

// Sets state without repainting, unlike highlightDir.
void FileOpsRig::highlightFile(int pos) {
  browser.panel.activePanel = Panel::Files;
  browser.panel.cursorLine = pos;
}

int FileOpsRig::dirPos(const std::string& dosName) const {
  for (int pos = 1; pos <= browser.model.dirCount; ++pos)
    if (browser.model.dirName(pos).text() == dosName) return pos;
  // Records the failure but lets the test go on with a position of 1.
  ADD_FAILURE() << "no directory " << dosName;
  return 1;
}

int FileOpsRig::filePos(const std::string& dosName) const {
  for (int pos = 1; pos <= browser.model.fileCount; ++pos)
    if (browser.model.fileName(pos).text() == dosName) return pos;
  ADD_FAILURE() << "no file " << dosName;
  return 1;
}

void FileOpsRig::setAttributes(const std::string& dosPath, uint8_t attribute) {
  ASSERT_TRUE(dos.setAttributes(dosPath, attribute).ok()) << dosPath;
}

}  // namespace vqx::test
