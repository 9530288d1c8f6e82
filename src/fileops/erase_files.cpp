// The erase walk over a search pattern and the single-file erase step share one
// engine, so a read-only or hidden file meets the same rules whichever item started it: a
// file the user did not confirm is never touched, and its attribute is cleared only right
// before its deletion.

#include "browser/directory_reader.h"
#include "browser/disk_prompts.h"
#include "fileops/disk_steps.h"
#include "fileops/erase.h"
#include "fileops/source_selection.h"
#include "screen/number_format.h"

namespace vqx {

namespace {

constexpr uint8_t FILE_SEARCH = 0x13;

constexpr MessageBox SURE_ERASE_FILES{
    11, 11, 3, 43, {{{12, 13, "SURE YOU WISH TO ERASE THE FILES (Y/N)?"}, {}}}, Beep::System};
constexpr MessageBox ERASING_WINDOW{
    10, 14, 9, 37, {{{11, 26, "Erasing File"}, {17, 21, "(Press 'Esc' To Cancel)"}}}, Beep::None};
constexpr MessageBox READ_ONLY_QUESTION{
    17, 10, 3, 44, {{{18, 12, "FILE IS READ ONLY - OK TO ERASE (Y/N)?"}, {}}}, Beep::Full};
constexpr MessageBox HIDDEN_QUESTION{
    17, 10, 3, 44, {{{18, 12, " FILE IS HIDDEN - OK TO ERASE (Y/N)?"}, {}}}, Beep::Full};
constexpr std::string_view ERASE_COMPLETE = "ERASE COMPLETE - NUMBER OF FILES =";
constexpr std::string_view PRESS_ANY_KEY = "       PRESS ANY KEY TO CONTINUE ";

constexpr int NAME_ROW = 13;
constexpr int NAME_COL = 26;

void showErasingWindow(Ui& ui) {
  ui.show(ERASING_WINDOW);
  ui.write(12, 24, "┌──────────────┐", ui.roles.box);
  ui.write(13, 24, "│              │", ui.roles.box);
  ui.write(14, 24, "└──────────────┘", ui.roles.box);
}

bool isMoveItem(DirMenuItem item) {
  return item == DirMenuItem::MoveAllFiles || item == DirMenuItem::MoveSelectFiles;
}

// Clears the attribute when asked, then deletes; false when the user gave up at a prompt.
bool eraseOne(FileOps& ops, const std::string& path, bool clearAttribute) {
  Ui& ui = ops.b.ui;
  DosServices& dos = ops.b.dos;
  if (clearAttribute &&
      !retryDiskStep(ui, diskWritePrompt, [&] { return dos.setAttributes(path, 0) == 0; }))
    return false;
  if (!retryDiskStep(ui, diskWritePrompt, [&] { return !dos.deleteFile(path); })) return false;
  ++ops.filesErased;
  return true;
}

// The question for a protected file; true to erase it. Esc is no answer here.
bool confirmProtected(Ui& ui, uint8_t attribute) {
  const bool hidden = attribute & dosattr::HIDDEN;
  const bool yes = ui.askYesNo(hidden ? HIDDEN_QUESTION : READ_ONLY_QUESTION);
  ui.boxes.close();
  return yes;
}

EraseResult eraseWalk(FileOps& ops) {
  Browser& b = ops.b;
  showErasingWindow(b.ui);
  std::string mask = ops.searchSpec;
  for (;;) {
    switch (findEntryWhere(b.ui, b.dos, mask, FILE_SEARCH, isDirectoryEntry, diskWritePrompt)) {
      case FindStep::NoMore:
        return EraseResult::EraseFinished;
      case FindStep::GivenUp:
        return EraseResult::EraseCancelled;
      case FindStep::Found:
        break;
    }
    mask.clear();
    if (std::optional<Key> typed = b.ui.keyboard.poll(); typed && *typed == keys::ESC)
      return EraseResult::EraseStopped;
    // Copied: the questions and prompts below must not depend on the find data area.
    const FindResult entry = b.dos.lastFind();
    const std::string name = trimName(entry.name);
    b.ui.write(NAME_ROW, NAME_COL, fitName(name), b.ui.roles.box);
    const bool protectedFile = entry.attribute & (dosattr::READ_ONLY | dosattr::HIDDEN);
    if (protectedFile && !confirmProtected(b.ui, entry.attribute)) continue;
    if (!eraseOne(ops, ops.sourceDir + "\\" + name, protectedFile))
      return EraseResult::EraseCancelled;
  }
}

Resume rereadOpenDirectory(Browser& b, ListMenu& menu) {
  menu.restoreUnder(b.ui);
  const std::string mask = b.model.searchMask;
  return readDirectory(b, mask, ReadMode::Browse) == ReadResult::Cancelled
             ? Resume::RestartDriveSelection
             : Resume::RepaintPanels;
}

}  // namespace

Resume eraseDirectoryFiles(FileOps& ops, ListMenu& menu, DirMenuItem item) {
  Ui& ui = ops.b.ui;
  if (!ui.askYesNo(SURE_ERASE_FILES)) {
    ui.boxes.closeAll();
    return Resume::MenuKeys;
  }
  ui.boxes.close();
  if (selectSourceFiles(ops, item, ops.b.highlightedDir()) == SourceSelection::Abandoned)
    return Resume::MenuKeys;
  ui.boxes.closeAll();
  return finishErase(ops, menu, eraseFiles(ops, CopyScope::DirectoryFiles), item);
}

EraseResult eraseFiles(FileOps& ops, CopyScope scope) {
  ops.filesErased = 0;
  if (scope == CopyScope::DirectoryFiles) return eraseWalk(ops);
  const std::string path = ops.sourceDir + "\\" + trimName(ops.sourceName);
  return eraseOne(ops, path, true) ? EraseResult::EraseFinished : EraseResult::EraseCancelled;
}

Resume finishErase(FileOps& ops, ListMenu& menu, EraseResult result, DirMenuItem item) {
  Browser& b = ops.b;
  if (ops.filesErased == 0 && result == EraseResult::EraseCancelled) {
    b.ui.boxes.closeAll();
    return Resume::MenuKeys;
  }
  // Also after Esc at a disk prompt: files are gone, and the user is told how many.
  const std::string count = std::string(ERASE_COMPLETE) + formatCount(ops.filesErased);
  b.ui.tell(MessageBox{17, 10, 4, 47, {{{18, 12, count}, {19, 12, PRESS_ANY_KEY}}}, Beep::Full});
  b.ui.boxes.closeAll();

  const bool inOpenDirectory = isCurrentEntry(b.model.dirName(b.highlightedDir()));
  const bool movedIntoOpenDirectory =
      isMoveItem(item) && ops.targetDir == b.model.openDirectoryPath();
  if (inOpenDirectory || movedIntoOpenDirectory) return rereadOpenDirectory(b, menu);
  return Resume::MenuKeys;
}

}  // namespace vqx
