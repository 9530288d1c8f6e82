// One line of either panel, painted from the model. Names are DOS names in CP437 already,
// so they go to the writer as they are; only the program's own glyphs need converting.

#include "browser/panel_lines.h"

#include <string>

#include "browser/panels.h"
#include "screen/number_format.h"

namespace vqx {

namespace {

constexpr std::string_view FILE_LINE_BARS = "│           │          │             │         ";

std::string_view attributeText(FileState state) {
  switch (state) {
    case FileState::ReadOnly:
      return "Read Onl";
    case FileState::Modified:
      return "Modified";
    case FileState::Hidden:
      return "Hidden  ";
    case FileState::HiddenReadOnly:
      return "Hiddn-RO";
    case FileState::Deleted:
      return "Deleted ";
    case FileState::Normal:
      break;
  }
  return "Normal  ";
}

// A name between "<" and ">" when it no longer exists on disk.
std::string markedName(const DosName& name, bool gone) {
  return (gone ? "<" : " ") + name.field() + (gone ? ">" : " ");
}

}  // namespace

int windowRow(int windowLine) { return PANEL_FIRST_ROW + windowLine - 1; }

void paintDirLine(Browser& b, int pos, int windowLine, bool highlighted) {
  const DirectoryModel& m = b.model;
  ColorPair colors = highlighted ? b.ui.roles.bar : b.ui.roles.panel;
  b.ui.screen.writeText(windowRow(windowLine), 2, markedName(m.dirName(pos), m.isDirErased(pos)),
                        colors);
}

void paintFileLine(Browser& b, int pos, int windowLine, bool highlighted, FileLineMode mode) {
  const DirectoryModel& m = b.model;
  const int row = windowRow(windowLine);
  const ColorRoles& roles = b.ui.roles;
  b.ui.screen.writeText(row, 19,
                        markedName(m.fileName(pos), m.fileState(pos) == FileState::Deleted),
                        highlighted ? roles.bar : roles.panel);
  if (mode == FileLineMode::NameOnly) return;
  if (mode == FileLineMode::ClearAndFull)
    b.ui.write(row, 33, FILE_LINE_BARS, ColorPair{roles.outline, 0});
  const FileSlot& slot = m.slotOf(pos);
  b.ui.screen.writeText(row, 34, formatNumber(slot.size, "##,###,###"), roles.panel);
  b.ui.screen.writeText(row, 47, formatDate(slot.date), roles.panel);
  b.ui.screen.writeText(row, 58, formatTime(slot.time), roles.panel);
  b.ui.screen.writeText(row, 72, attributeText(m.fileState(pos)), roles.panel);
}

void blankDirLine(Browser& b, int windowLine) {
  b.ui.screen.writeText(windowRow(windowLine), 2, std::string(14, ' '), b.ui.roles.panel);
}

// The frame's bars at columns 33, 45, 56 and 70 stay.
void blankFileLine(Browser& b, int windowLine) {
  struct Gap {
    int col;
    int width;
  };
  static constexpr Gap GAPS[] = {{19, 14}, {34, 11}, {46, 10}, {57, 13}, {71, 9}};
  for (Gap g : GAPS)
    b.ui.screen.writeText(windowRow(windowLine), g.col, std::string(g.width, ' '),
                          b.ui.roles.panel);
}

}  // namespace vqx
