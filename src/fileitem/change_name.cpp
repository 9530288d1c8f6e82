// Change Name keeps its name prompt open until the rename is done or given up, so a name that
// is taken or refused is corrected in place. DOS never replaces an existing entry by a rename,
// and names are matched ignoring case, so no file is ever renamed over another.

#include "browser/browser.h"
#include "fileitem/change_entry.h"
#include "fileitem/file_path.h"
#include "prompts/disk_prompts.h"
#include "prompts/entry_field.h"
#include "screen/box_scope.h"

namespace vqx {

namespace {

constexpr MessageBox FILE_RENAMED({16, 13, 3, 44}, Beep::Full,
                                  {17, 15, "FILE RENAMED - PRESS ANY KEY TO CONTINUE"});
constexpr MessageBox refusedName(std::string_view text) {
  return MessageBox({16, 8, 3, 65}, Beep::Full, {17, 10, text});
}
constexpr MessageBox NAME_TAKEN =
    refusedName("DIRECTORY OR FILE WITH THIS NAME ALREADY EXISTS - TRY ANOTHER");
constexpr MessageBox INVALID_NAME =
    refusedName("               INVALID FILE NAME - TRY ANOTHER               ");

enum class Rename { Done, Taken, Invalid, DiskFault };

// An existing entry of the new name (or any refusal of access) takes it; a name of a device,
// or a path that cannot be found, cannot be made there. Anything else is the disk's fault.
Rename tryRename(Browser& b, const std::string& from, const std::string& name) {
  if (!isFileName(name)) return Rename::Invalid;
  const DosReply<> renamed = b.dos.renameFile(from, joinPath(b.model.openDirectoryPath(), name));
  if (renamed.ok()) return Rename::Done;
  if (renamed.kind == FileError::AccessDenied) return Rename::Taken;
  if (renamed.kind == FileError::PathNotFound) return Rename::Invalid;
  return Rename::DiskFault;
}

}  // namespace

OpEnd changeName(Browser& b, int pos) {
  Ui& ui = b.ui;
  const BoxScope boxes(ui.boxes);
  const std::string from = filePath(b.model, pos);
  EntryField field;
  std::optional<DosName> typed = promptName(b.ui, field, FieldKind::NewFileName);
  for (;;) {
    if (!typed) return OpEnd::Abandoned;
    const std::string name = typed->str();
    const Rename result = tryRename(b, from, name);
    switch (result) {
      case Rename::Done:
        // The list shows the name as the next reading of the directory will ("A." is "A").
        b.model.renameFile(pos, shownDosName(name));
        ui.tell(FILE_RENAMED);
        return OpEnd::Done;
      case Rename::Taken:
      case Rename::Invalid:
        ui.show(result == Rename::Taken ? NAME_TAKEN : INVALID_NAME);
        field.errorShown = true;
        typed = continuePrompt(b.ui, field);
        break;
      case Rename::DiskFault:
        if (diskWritePrompt(ui) != keys::ENTER) return OpEnd::Abandoned;
        break;
    }
  }
}

}  // namespace vqx
