/*
 * Takes one file from the question to its result box, leaving the deletion to eraseFiles. The step
 * after the question can be entered on its own, which is how the source of a copy is erased.
 */
#include "browser/browser.h"
#include "dos/dos_path.h"
#include "fileops/erase.h"
#include "screen/box_scope.h"

namespace vqx {

namespace {

constexpr MessageBox SURE_ERASE_FILE({14, 36, 3, 43}, Beep::Half,
                                     {15, 38, "SURE YOU WISH TO ERASE THIS FILE (Y/N)?"});
constexpr MessageBox FILE_ERASED({17, 17, 3, 50}, Beep::Half,
                                 {18, 19, "    FILE ERASED - PRESS ANY KEY TO CONTINUE"});
constexpr MessageBox SOURCE_FILE_ERASED({17, 17, 3, 50}, Beep::Half,
                                        {18, 19, "SOURCE FILE ERASED - PRESS ANY KEY TO CONTINUE"});

}  // namespace

OpEnd eraseSingleFile(FileOps& ops, const FileJob& job) {
  Browser& b = ops.b;
  const bool sure = b.ui.askYesNo(SURE_ERASE_FILE);
  b.ui.boxes.close();
  if (!sure) return OpEnd::Abandoned;
  return eraseSingleFileStep(ops, job, SingleErase::ListedFile);
}

OpEnd eraseSingleFileStep(FileOps& ops, const FileJob& job, SingleErase what) {
  Browser& b = ops.b;
  const BoxScope boxes(b.ui.boxes);
  const bool copiedSource = what == SingleErase::CopiedSource;
  // The count decides, not the walk's ending: a source whose copy no longer stands comes back as
  // Finished with 0 files erased, and it must not be marked deleted.
  if (eraseFiles(ops, job, copiedSource ? &ops.copied : nullptr).filesErased == 0)
    return OpEnd::Abandoned;
  b.ui.show(copiedSource ? SOURCE_FILE_ERASED : FILE_ERASED);
  b.model.markFileDeleted(b.highlightedFile());
  b.ui.waitKey();
  return OpEnd::Done;
}

}  // namespace vqx
