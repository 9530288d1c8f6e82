// Make New Directory keeps its name prompt open from the first name to the end, so a name
// that is taken is corrected in place. Whether a name is taken is found out with two opens
// for reading: one of a file inside the would-be directory (the path resolves only when the
// directory exists) and one of the name itself (which finds a file of that name).

#include "browser/panels.h"
#include "dos/dos_path.h"
#include "fileops/erase.h"
#include "prompts/disk_prompts.h"
#include "prompts/disk_steps.h"
#include "prompts/entry_field.h"
#include "screen/box_scope.h"

namespace vqx {

namespace {

constexpr MessageBox NAME_TAKEN({15, 6, 3, 65}, Beep::Half,
                                {16, 8,
                                 "DIRECTORY OR FILE WITH THIS NAME ALREADY EXISTS - TRY ANOTHER"});
constexpr MessageBox DIRECTORY_CREATED({11, 8, 3, 53}, Beep::Half,
                                       {12, 9,
                                        " NEW DIRECTORY CREATED - PRESS ANY KEY TO CONTINUE "});

enum class NameCheck { Free, Taken, Cancelled };

bool answersDirectoryProbe(FileError e) {
  return e == FileError::None || e == FileError::FileNotFound || e == FileError::PathNotFound ||
         e == FileError::AccessDenied;
}

bool answersFileProbe(FileError e) {
  return e == FileError::None || e == FileError::FileNotFound || e == FileError::AccessDenied;
}

// One open-and-close probe, repeated at the read prompt until it gives an answer. Access
// denied is an answer too: the path led to something that exists.
std::optional<FileError> probe(Browser& b, const std::string& path, bool (*answers)(FileError)) {
  FileError result = FileError::None;
  if (!retryDiskStep(b.ui, diskReadPrompt,
                     [&] { return answers(result = b.dos.probeOpen(path).kind); }))
    return std::nullopt;
  return result;
}

NameCheck checkName(Browser& b, const std::string& path) {
  std::optional<FileError> inside = probe(b, joinPath(path, "a.a"), answersDirectoryProbe);
  if (!inside) return NameCheck::Cancelled;
  if (*inside != FileError::PathNotFound) return NameCheck::Taken;
  std::optional<FileError> itself = probe(b, path, answersFileProbe);
  if (!itself) return NameCheck::Cancelled;
  return *itself == FileError::FileNotFound ? NameCheck::Free : NameCheck::Taken;
}

// The name prompt, until a free name is made a directory: that name, or nothing when the
// user gave up.
std::optional<DosName> createNamedDirectory(Browser& b) {
  const BoxScope boxes(b.ui.boxes);
  EntryField field;
  std::optional<DosName> typed = promptName(b.ui, field, FieldKind::DirectoryName);
  std::string path;
  for (;;) {
    if (!typed) return std::nullopt;
    path = b.model.entryPathPrefix(b.highlightedDir()) + typed->str();
    const NameCheck check = checkName(b, path);
    if (check == NameCheck::Cancelled) return std::nullopt;
    if (check == NameCheck::Free) break;
    b.ui.show(NAME_TAKEN);
    field.errorShown = true;
    typed = continuePrompt(b.ui, field);
  }
  if (!retryDiskStep(b.ui, diskWritePrompt, [&] { return b.dos.makeDirectory(path).ok(); }))
    return std::nullopt;
  b.ui.tell(DIRECTORY_CREATED);
  return typed;
}

}  // namespace

MadeDirectory makeDirectory(FileOps& ops) {
  Browser& b = ops.b;
  const bool inOpenDirectory = isCurrentEntry(b.model.dirName(b.highlightedDir()));
  const std::optional<DosName> typed = createNamedDirectory(b);
  if (!typed) return MadeDirectory::Abandoned;

  DirectoryModel& model = b.model;
  refreshFreeSpace(b);
  if (!inOpenDirectory || model.dirCount >= MAX_DIR_ENTRIES) return MadeDirectory::Created;
  model.appendDirectory(shownDosName(typed->text()));
  paintDirCount(b);
  // Only while the list fits the window is the new entry's line where it will stay.
  return model.dirCount <= WINDOW_LINES ? MadeDirectory::Listed : MadeDirectory::Created;
}

}  // namespace vqx
