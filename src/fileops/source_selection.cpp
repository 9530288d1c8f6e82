#include "fileops/source_selection.h"

#include "browser/entry_field.h"
#include "fileops/disk_steps.h"

namespace vqx {

namespace {

constexpr uint8_t FILE_SEARCH = 0x13;

constexpr MessageBox CANNOT_READ{11,
                                 8,
                                 4,
                                 51,
                                 {{{12, 9, " CANNOT READ DISK - PLEASE CORRECT AND PRESS ◄─┘ "},
                                   {13, 9, "             (PRESS 'Esc' TO CANCEL)"}}},
                                 Beep::Full};

constexpr MessageBox noFilesBox(std::string_view text) {
  return MessageBox{11, 8, 3, 65, {{{12, 9, text}, {}}}, Beep::Full};
}

constexpr MessageBox NO_FILES_TO_COPY =
    noFilesBox("  DIRECTORY HAS NO FILES TO COPY - PRESS ANY KEY TO CONTINUE");
constexpr MessageBox NO_FILES_TO_MOVE =
    noFilesBox("  DIRECTORY HAS NO FILES TO MOVE - PRESS ANY KEY TO CONTINUE");
constexpr MessageBox NO_FILES_TO_COMPARE =
    noFilesBox(" DIRECTORY HAS NO FILES TO COMPARE - PRESS ANY KEY TO CONTINUE");
constexpr MessageBox NO_FILES_TO_ERASE =
    noFilesBox("  DIRECTORY HAS NO FILES TO ERASE - PRESS ANY KEY TO CONTINUE");

const MessageBox& noFilesMessage(DirMenuItem item) {
  switch (item) {
    case DirMenuItem::MoveAllFiles:
    case DirMenuItem::MoveSelectFiles:
      return NO_FILES_TO_MOVE;
    case DirMenuItem::CompareAllFiles:
    case DirMenuItem::CompareSelectFiles:
      return NO_FILES_TO_COMPARE;
    case DirMenuItem::EraseAllFiles:
    case DirMenuItem::EraseSelectFiles:
      return NO_FILES_TO_ERASE;
    default:
      return NO_FILES_TO_COPY;
  }
}

bool asksForMask(DirMenuItem item) {
  return item == DirMenuItem::CopySelectFiles || item == DirMenuItem::MoveSelectFiles ||
         item == DirMenuItem::CompareSelectFiles || item == DirMenuItem::EraseSelectFiles;
}

Key cannotReadPrompt(Ui& ui) {
  ui.show(CANNOT_READ);
  Key key = ui.waitFor({keys::ENTER, keys::ESC});
  ui.boxes.close();
  return key;
}

SourceSelection noFiles(Ui& ui, DirMenuItem item) {
  ui.tell(noFilesMessage(item));
  return SourceSelection::Abandoned;
}

}  // namespace

SourceSelection selectSourceFiles(FileOps& ops, DirMenuItem item, int dirPos) {
  Browser& b = ops.b;
  if (isCurrentEntry(b.model.dirName(dirPos)) && b.model.fileCount == 0) return noFiles(b.ui, item);

  std::string mask = "*.*";
  if (asksForMask(item)) {
    EntryField field;
    const FieldKind kind =
        item == DirMenuItem::EraseSelectFiles ? FieldKind::EraseMask : FieldKind::TargetMask;
    std::optional<std::string> typed = promptName(b, field, kind);
    if (!typed) {
      b.ui.boxes.closeAll();
      return SourceSelection::Abandoned;
    }
    mask = trimName(*typed);
  }

  const std::string pattern = entryPathPrefix(b.model, dirPos) + mask;

  switch (findEntryWhere(b.ui, b.dos, pattern, FILE_SEARCH, isDirectoryEntry, cannotReadPrompt)) {
    case FindStep::NoMore:
      return noFiles(b.ui, item);
    case FindStep::GivenUp:
      return SourceSelection::Abandoned;
    case FindStep::Found:
      break;
  }
  ops.fileMask = mask;
  ops.searchSpec = pattern;
  ops.sourceDir = pattern.substr(0, pattern.rfind('\\'));
  return SourceSelection::Ready;
}

}  // namespace vqx
