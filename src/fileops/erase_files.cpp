// The erase walk over a search pattern and the single-file erase step share one
// engine, so a read-only or hidden file meets the same rules whichever item started it: a
// file the user did not confirm is never touched, and its attribute is cleared only right
// before its deletion.

#include "dos/dos_path.h"
#include "fileops/erase.h"
#include "fileops/source_selection.h"
#include "prompts/disk_prompts.h"
#include "prompts/disk_steps.h"
#include "screen/box_scope.h"
#include "screen/number_format.h"

namespace vqx {

namespace {

constexpr MessageBox SURE_ERASE_FILES({11, 11, 3, 43}, Beep::System,
                                      {12, 13, "SURE YOU WISH TO ERASE THE FILES (Y/N)?"});
constexpr MessageBox ERASING_WINDOW({10, 14, 9, 37}, Beep::None, {11, 26, "Erasing File"},
                                    {17, 21, "(Press 'Esc' To Cancel)"});
constexpr MessageBox READ_ONLY_QUESTION({17, 10, 3, 44}, Beep::Full,
                                        {18, 12, "FILE IS READ ONLY - OK TO ERASE (Y/N)?"});
constexpr MessageBox HIDDEN_QUESTION({17, 10, 3, 44}, Beep::Full,
                                     {18, 12, " FILE IS HIDDEN - OK TO ERASE (Y/N)?"});
constexpr std::string_view ERASE_COMPLETE = "ERASE COMPLETE - NUMBER OF FILES =";
constexpr std::string_view PRESS_ANY_KEY = "       PRESS ANY KEY TO CONTINUE ";

constexpr int NAME_ROW = 13;
constexpr int NAME_COL = 26;

void showErasingWindow(Ui& ui) {
  ui.show(ERASING_WINDOW);
  ui.write(12, 24, "┌──────────────┐", ui.roles.box);
  ui.write(13, 24, "│              │", ui.roles.box);
  ui.write(14, 24, "└──────────────┘", ui.roles.box);
  ui.keyboard.presentNow();
}

// Deletes; a protected file that DOS refuses to delete has its attribute cleared first. The
// delete is tried first so that a link is removed as it is, and whatever it points to keeps
// its attributes. False when the user gave up at a prompt.
bool eraseOne(Browser& b, const std::string& path, bool protectedFile, EraseCount& count) {
  bool cleared = !protectedFile;
  const bool erased = retryDiskStep(b.ui, diskWritePrompt, [&] {
    const DosReply<> deleted = b.dos.deleteFile(path);
    if (deleted.ok() || deleted.kind != FileError::AccessDenied || cleared) return deleted.ok();
    cleared = b.dos.setAttributes(path, 0).ok();
    return cleared && b.dos.deleteFile(path).ok();
  });
  if (erased) ++count.filesErased;
  return erased;
}

// The question for a protected file; true to erase it. Esc is no answer here.
bool confirmProtected(Ui& ui, uint8_t attribute) {
  const bool hidden = attribute & dosattr::HIDDEN;
  const bool yes = ui.askYesNo(hidden ? HIDDEN_QUESTION : READ_ONLY_QUESTION);
  ui.boxes.close();
  return yes;
}

WalkEnd eraseWalk(Browser& b, const FileJob& job, const CopiedFiles* onlyCopied,
                  EraseCount& count) {
  showErasingWindow(b.ui);
  for (FindStep step = findFirstWhere(b.ui, b.dos, job.source.searchSpec, searchattr::LISTING,
                                      isDirectoryEntry, diskWritePrompt);
       ; step = findNextWhere(b.ui, b.dos, isDirectoryEntry, diskWritePrompt)) {
    switch (step) {
      case FindStep::NoMore:
        return WalkEnd::Finished;
      case FindStep::Cancelled:
        return WalkEnd::Cancelled;
      case FindStep::Found:
        break;
    }
    if (onlyCopied && !copyStillStands(b.dos, job, *onlyCopied, b.dos.lastFind())) continue;
    if (b.ui.keyboard.escTyped()) return WalkEnd::Stopped;
    // Copied: the questions and prompts below must not depend on the find data area.
    const DosDirEntry entry = b.dos.lastFind();
    b.ui.write(NAME_ROW, NAME_COL, fitName(entry.name), b.ui.roles.box);
    const bool protectedFile = entry.attribute & (dosattr::READ_ONLY | dosattr::HIDDEN);
    if (protectedFile && !confirmProtected(b.ui, entry.attribute)) continue;
    if (!eraseOne(b, joinPath(job.source.dir, entry.name), protectedFile, count))
      return WalkEnd::Cancelled;
  }
}

}  // namespace

OpEnd eraseDirectoryFiles(FileOps& ops, FileChoice choice) {
  Ui& ui = ops.b.ui;
  const bool sure = ui.askYesNo(SURE_ERASE_FILES);
  ui.boxes.close();
  if (!sure) return OpEnd::Abandoned;
  std::optional<SourceFiles> source;
  {
    const BoxScope selecting(ui.boxes);
    source = selectSourceFiles(ops.b, FilePurpose::Erase, choice, ops.b.highlightedDir());
    if (!source) return OpEnd::Abandoned;
  }
  const BoxScope erasing(ui.boxes);
  return reportErase(ui, eraseFiles(ops, FileJob{std::move(*source), {}, std::nullopt}));
}

EraseCount eraseFiles(FileOps& ops, const FileJob& job, const CopiedFiles* onlyCopied) {
  EraseCount count;
  if (!job.single) {
    count.result = eraseWalk(ops.b, job, onlyCopied, count);
    return count;
  }
  const std::string& path = job.source.searchSpec;
  if (onlyCopied) {
    // The file as it is now, not as it was listed: changed since, it stays.
    switch (findFirstWhere(ops.b.ui, ops.b.dos, path, searchattr::LISTING, isDirectoryEntry,
                           diskWritePrompt)) {
      case FindStep::Cancelled:
        count.result = WalkEnd::Cancelled;
        return count;
      case FindStep::NoMore:
        return count;
      case FindStep::Found:
        if (!copyStillStands(ops.b.dos, job, *onlyCopied, ops.b.dos.lastFind())) return count;
    }
  }
  count.result = eraseOne(ops.b, path, true, count) ? WalkEnd::Finished : WalkEnd::Cancelled;
  return count;
}

OpEnd reportErase(Ui& ui, const EraseCount& count) {
  if (count.filesErased == 0 && count.result == WalkEnd::Cancelled) return OpEnd::Abandoned;
  // Also after Esc at a disk prompt: files are gone, and the user is told how many.
  const std::string text = std::string(ERASE_COMPLETE) + formatCount(count.filesErased);
  ui.tell(MessageBox({17, 10, 4, 47}, Beep::Full, {18, 12, text}, {19, 12, PRESS_ANY_KEY}));
  return OpEnd::Done;
}

}  // namespace vqx
