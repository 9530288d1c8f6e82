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

OpEnd eraseSingleFile(FileOps& ops) {
  Browser& b = ops.b;
  const bool sure = b.ui.askYesNo(SURE_ERASE_FILE);
  b.ui.boxes.close();
  if (!sure) return OpEnd::Abandoned;
  return eraseSingleFileStep(ops, false);
}

OpEnd eraseSingleFileStep(FileOps& ops, bool forMove) {
  Browser& b = ops.b;
  const BoxScope boxes(b.ui.boxes);
  if (eraseFiles(ops, CopyScope::SingleFile, forMove ? &ops.copied : nullptr).filesErased == 0)
    return OpEnd::Abandoned;
  b.ui.show(forMove ? SOURCE_FILE_ERASED : FILE_ERASED);
  b.model.markFileDeleted(b.highlightedFile());
  b.ui.waitKey();
  return OpEnd::Done;
}

}  // namespace vqx
