// Change Date and Change Time: the new word goes to the file through a handle opened for
// reading, which the host applies to the file's modification time when the handle closes.
// The file then carries its archive bit, so a Normal entry shows as Modified.

#include "browser/browser.h"
#include "fileitem/change_entry.h"
#include "fileitem/file_path.h"
#include "prompts/disk_prompts.h"
#include "prompts/disk_steps.h"
#include "screen/box_scope.h"

namespace vqx {

namespace {

constexpr MessageBox changedBox(std::string_view text) {
  return MessageBox({16, 8, 3, 44}, Beep::Full, {17, 10, text});
}
constexpr MessageBox DATE_CHANGED = changedBox("DATE CHANGED - PRESS ANY KEY TO CONTINUE");
constexpr MessageBox TIME_CHANGED = changedBox("TIME CHANGED - PRESS ANY KEY TO CONTINUE");

// Open, set, close; Enter at the write prompt repeats exactly the call that failed, Esc
// gives up (closing the file once it is open).
bool stampFile(Browser& b, const std::string& path, const FileSlot& stamp) {
  uint16_t handle = 0;
  if (!retryDiskStep(b.ui, diskWritePrompt, [&] {
        const DosReply<uint16_t> opened = b.dos.openHandle(path, OpenMode::Read);
        handle = opened.value;
        return opened.ok();
      }))
    return false;
  if (!retryDiskStep(b.ui, diskWritePrompt,
                     [&] { return b.dos.setFileDateTime(handle, stamp.date, stamp.time).ok(); })) {
    b.dos.closeHandle(handle);
    return false;
  }
  return retryDiskStep(b.ui, diskWritePrompt, [&] { return b.dos.closeHandle(handle).ok(); });
}

OpEnd changeStamp(Browser& b, int pos, DateTimeKind kind) {
  DirectoryModel& model = b.model;
  const BoxScope boxes(b.ui.boxes);
  const bool date = kind == DateTimeKind::Date;
  FileSlot stamp = model.slotOf(pos);
  const std::optional<std::string> field = editDateTime(b.ui, kind, date ? stamp.date : stamp.time);
  if (field && date) stamp.date = dateWordOf(*field);
  if (field && !date) stamp.time = timeWordOf(*field);
  if (!field || !stampFile(b, filePath(model, pos), stamp)) return OpEnd::Abandoned;
  if (model.fileState(pos) == FileState::Normal) model.setFileState(pos, FileState::Modified);
  model.slots[model.fileSlot(pos)] = stamp;
  b.ui.tell(date ? DATE_CHANGED : TIME_CHANGED);
  return OpEnd::Done;
}

}  // namespace

OpEnd changeDate(Browser& b, int pos) { return changeStamp(b, pos, DateTimeKind::Date); }
OpEnd changeTime(Browser& b, int pos) { return changeStamp(b, pos, DateTimeKind::Time); }

}  // namespace vqx
