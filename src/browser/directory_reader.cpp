/*
 * Fills the model from one pass of find first and find next, sending each entry to the
 * subdirectory list, the pick list or the file list by its attribute and the read mode. startLists
 * resets the counters the mode uses, the add helpers append until a list is full, and a finished
 * pass sorts the pick list or sets the shown counts. Browse lists stay in the order found until
 * sortLists is called.
 */
#include "browser/directory_reader.h"

#include "prompts/disk_prompts.h"
#include "prompts/disk_steps.h"

namespace vqx {

namespace {

constexpr MessageBox READING_BOX({11, 22, 3, 35}, Beep::None,
                                 {12, 23, " READING DIRECTORY - PLEASE WAIT "});
constexpr MessageBox OVERFLOW_BOX({11, 14, 4, 54}, Beep::Half,
                                  {12, 16, "TOO MANY DIRECTORIES OR FILES FOR MEMORY - NOT ALL"},
                                  {13, 16, "  WILL BE DISPLAYED - PRESS ANY KEY TO CONTINUE"});

void addDirectory(DirectoryModel& m, ReadMode mode, std::string_view name) {
  if (!name.empty() && name[0] == '.') return;  // "." and ".."
  int& count = mode == ReadMode::SubdirsOnly ? m.pickCount : m.dirCount;
  if (count >= MAX_DIR_ENTRIES) {
    m.readOverflow = true;
    return;
  }
  ++count;
  if (mode == ReadMode::SubdirsOnly)
    m.setPickEntry(count, name);
  else
    m.setDirEntry(count, name);
}

void addFile(DirectoryModel& m, const DosDirEntry& found) {
  if (m.fileCount >= MAX_FILES) {
    m.readOverflow = true;
    return;
  }
  // Position and slot start equal, the first file getting 1 and 1; after a sort only the slot
  // still leads to this size, date and time.
  int slot = ++m.fileCount;
  m.setFileEntry(slot, found.name, fileStateOf(found.attribute), slot);
  m.slots[slot] = FileSlot{found.size, found.date, found.time};
  m.totalBytes += found.size;
}

void startLists(DirectoryModel& m, std::string_view mask, ReadMode mode) {
  m.readResult = ReadResult::Completed;
  m.readOverflow = false;
  if (mode == ReadMode::SubdirsOnly) {
    m.pickCount = 0;
    if (DirectoryModel::isRootMask(mask)) m.setPickEntry(++m.pickCount, mask.substr(0, 3));
    return;
  }
  m.fileCount = 0;
  // The head entry for the open directory is kept, so the first subdirectory read goes to position
  // 2.
  m.dirCount = 1;
  m.totalBytes = 0;
  m.fileListChanged = false;
}

}  // namespace

ReadResult readDirectory(Browser& b, std::string_view mask, ReadMode mode) {
  DirectoryModel& m = b.model;
  startLists(m, mask, mode);
  b.ui.show(READING_BOX);
  b.ui.keyboard.presentNow();

  FindStep step = findFirstWhere(b.ui, b.dos, mask, searchattr::LISTING, nullptr, diskReadPrompt);
  // Only a first search without a match counts as Empty; running out later leaves the result
  // Completed.
  if (step == FindStep::NoMore) m.readResult = ReadResult::Empty;
  while (step == FindStep::Found) {
    const DosDirEntry& found = b.dos.lastFind();
    if (attrbyte::isListedDirectory(found.attribute))
      addDirectory(m, mode, found.name);
    else if (!attrbyte::isVolumeLabel(found.attribute) && mode == ReadMode::Browse)
      addFile(m, found);
    step = findNextWhere(b.ui, b.dos, nullptr, diskReadPrompt);
  }
  // Leaves before the shown counts are set, so after a cancel they may not match the partly filled
  // lists.
  if (step == FindStep::Cancelled) {
    b.ui.boxes.close();
    m.readResult = ReadResult::Cancelled;
    return m.readResult;
  }

  if (mode == ReadMode::SubdirsOnly) {
    m.sortPickList(DirectoryModel::isRootMask(mask));
  } else {
    m.shownDirCount = m.dirCount - 1;
    m.shownFileCount = m.fileCount;
    if (m.readOverflow) {
      b.ui.boxes.close();
      b.ui.tell(OVERFLOW_BOX);
      return m.readResult;
    }
  }
  b.ui.boxes.close();
  return m.readResult;
}

void updateFreeSpace(Browser& b) {
  const DiskSpace space = b.dos.getDiskSpace(b.model.driveLetter()).value;
  b.model.freeBytes = space.freeBytes;
  b.model.driveBytes = space.totalBytes;
}

}  // namespace vqx
