/*
 * Settles which files of a directory an operation works on, and whether it can go on at all.
 * selectSourceFiles joins the directory's prefix and a fixed or typed mask into a pattern, then
 * searches the disk with it before handing back a result. The helpers supply the disk-error prompt
 * and a refusal worded for the operation.
 */
#include "fileops/source_selection.h"

#include "prompts/disk_steps.h"
#include "prompts/entry_field.h"

namespace vqx {

namespace {

constexpr MessageBox CANNOT_READ({11, 8, 4, 51}, Beep::Full,
                                 {12, 9, " CANNOT READ DISK - PLEASE CORRECT AND PRESS ◄─┘ "},
                                 {13, 9, "             (PRESS 'Esc' TO CANCEL)"});

constexpr MessageBox noFilesBox(std::string_view text) {
  return MessageBox({11, 8, 3, 65}, Beep::Full, {12, 9, text});
}

constexpr MessageBox NO_FILES_TO_COPY =
    noFilesBox("  DIRECTORY HAS NO FILES TO COPY - PRESS ANY KEY TO CONTINUE");
constexpr MessageBox NO_FILES_TO_MOVE =
    noFilesBox("  DIRECTORY HAS NO FILES TO MOVE - PRESS ANY KEY TO CONTINUE");
// The longest of the four texts, so it has one leading blank fewer: 62 characters from column 9
// end at column 70, within a box that spans columns 8 to 72.
constexpr MessageBox NO_FILES_TO_COMPARE =
    noFilesBox(" DIRECTORY HAS NO FILES TO COMPARE - PRESS ANY KEY TO CONTINUE");
constexpr MessageBox NO_FILES_TO_ERASE =
    noFilesBox("  DIRECTORY HAS NO FILES TO ERASE - PRESS ANY KEY TO CONTINUE");

const MessageBox& noFilesMessage(FilePurpose purpose) {
  switch (purpose) {
    case FilePurpose::Copy:
      return NO_FILES_TO_COPY;
    case FilePurpose::Move:
      return NO_FILES_TO_MOVE;
    case FilePurpose::Compare:
      return NO_FILES_TO_COMPARE;
    case FilePurpose::Erase:
      return NO_FILES_TO_ERASE;
  }
  return NO_FILES_TO_COPY;
}

Key cannotReadPrompt(Ui& ui) { return ui.retryOrCancel(CANNOT_READ); }

// Returning nullopt_t lets a caller show the message and leave with an empty result in one return
// statement.
std::nullopt_t noFiles(Ui& ui, FilePurpose purpose) {
  ui.tell(noFilesMessage(purpose));
  return std::nullopt;
}

}  // namespace

std::optional<SourceFiles> selectSourceFiles(Browser& b, FilePurpose purpose, FileChoice choice,
                                             int dirPos) {
  // The model's own count answers for the current directory without a disk search; another
  // directory has to wait for the search below.
  if (isCurrentEntry(b.model.dirName(dirPos)) && b.model.fileCount == 0)
    return noFiles(b.ui, purpose);

  std::string mask = "*.*";
  if (choice == FileChoice::SelectFiles) {
    EntryField field;
    const FieldKind kind =
        purpose == FilePurpose::Erase ? FieldKind::EraseMask : FieldKind::TargetMask;
    const std::optional<DosName> typed = promptName(b.ui, field, kind);
    if (!typed) {
      b.ui.boxes.closeAll();
      return std::nullopt;
    }
    mask = typed->str();
  }

  const std::string pattern = b.model.entryPathPrefix(dirPos) + mask;

  switch (findFirstWhere(b.ui, b.dos, pattern, searchattr::LISTING, isDirectoryEntry,
                         cannotReadPrompt)) {
    case FindStep::NoMore:
      return noFiles(b.ui, purpose);
    case FindStep::Cancelled:
      return std::nullopt;
    case FindStep::Found:
      break;
  }
  // Cutting at the last backslash drops the mask: C:\DOS\*.TXT gives the directory C:\DOS, and
  // C:\*.* gives C: alone.
  return SourceFiles{pattern.substr(0, pattern.rfind('\\')), pattern};
}

}  // namespace vqx
