/*
 * Draws the two-file window in layers: the box first, then the frames and paths over it, and later
 * the names inside the frames for each pair.
 */
#include "fileops/pair_window.h"

#include <string>

#include "browser/dir_model.h"
#include "screen/ui.h"

namespace vqx {

namespace {

constexpr int FRAME_TOP_ROW = 10;
constexpr int NAME_ROW = 11;
constexpr int SOURCE_FRAME_COL = 22;
constexpr int TARGET_LEAD_COL = 38;  // six columns before the target frame
constexpr int SOURCE_NAME_COL = 24;
constexpr int TARGET_NAME_COL = 46;
constexpr int SOURCE_PATH_ROW = 13;
constexpr int TARGET_PATH_ROW = 14;
constexpr int PATH_COL = 5;
constexpr std::size_t PATH_WIDTH = 58;

// The backslash is added before the cut, so "C:" shows as "C:\", while a path of 58 characters or
// more loses it along with any excess.
std::string shownDir(std::string_view dir) {
  std::string text(dir);
  text += '\\';
  return text.substr(0, PATH_WIDTH);
}

}  // namespace

void showPairWindow(Ui& ui, const MessageBox& box, std::string_view sourceDir,
                    std::string_view targetDir) {
  ui.show(box);
  constexpr std::string_view FRAME[] = {"┌──────────────┐", "│              │", "└──────────────┘"};
  constexpr std::string_view LEAD[] = {"      ", "  To  ", "      "};
  // A frame is 16 columns wide: the source's fills 22 to 37, the lead 38 to 43, and the target's
  // starts at 44, which puts both names two columns in from their frame's left edge.
  for (int i = 0; i < 3; ++i) {
    ui.write(FRAME_TOP_ROW + i, SOURCE_FRAME_COL, FRAME[i], ui.roles.box);
    ui.write(FRAME_TOP_ROW + i, TARGET_LEAD_COL, std::string(LEAD[i]).append(FRAME[i]),
             ui.roles.box);
  }
  ui.write(SOURCE_PATH_ROW, PATH_COL, "Source Path - " + shownDir(sourceDir), ui.roles.box);
  ui.write(TARGET_PATH_ROW, PATH_COL, "Target Path - " + shownDir(targetDir), ui.roles.box);
  ui.keyboard.presentNow();
}

void showPairNames(Ui& ui, std::string_view sourceName, std::string_view targetName) {
  ui.write(NAME_ROW, SOURCE_NAME_COL, fitName(sourceName), ui.roles.box);
  ui.write(NAME_ROW, TARGET_NAME_COL, fitName(targetName), ui.roles.box);
}

}  // namespace vqx
