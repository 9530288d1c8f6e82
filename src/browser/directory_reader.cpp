#include "browser/directory_reader.h"

#include "browser/disk_prompts.h"

namespace vqx {

namespace {

constexpr MessageBox READING_BOX{
    11, 22, 3, 35, {{{12, 23, " READING DIRECTORY - PLEASE WAIT "}}}, Beep::None};
constexpr MessageBox OVERFLOW_BOX{11,
                                  14,
                                  4,
                                  54,
                                  {{{12, 16, "TOO MANY DIRECTORIES OR FILES FOR MEMORY - NOT ALL"},
                                    {13, 16, "  WILL BE DISPLAYED - PRESS ANY KEY TO CONTINUE"}}},
                                  Beep::Half};

constexpr uint8_t VOLUME_LABEL = 0x08;

// Only these exact bytes make a directory; one with further bits (30h: directory plus
// archive) is listed as a file, as the program always did.
bool isDirectoryByte(uint8_t attribute) { return attribute >= 0x10 && attribute <= 0x13; }

// One find call, repeated on Enter at the disk prompt. nullptr: the user cancelled.
const FindResult* findWithRetry(Browser& b, std::string_view mask) {
  for (;;) {
    const FindResult& found = b.dos.findEntry(mask, SEARCH_ATTRIBUTES);
    if (found.code == doserr::NONE || found.code == doserr::NO_MORE_FILES) return &found;
    if (diskReadPrompt(b.ui) == keys::ESC) return nullptr;
  }
}

void addDirectory(DirectoryModel& m, ReadMode mode, const std::string& name) {
  if (name[0] == '.') return;  // "." and ".."
  int& count = mode == ReadMode::SubdirsOnly ? m.pickCount : m.dirCount;
  if (count >= MAX_DIR_ENTRIES) {
    m.readOverflow = true;
    return;
  }
  ++count;
  if (mode == ReadMode::SubdirsOnly)
    m.setPickEntry(count, name);
  else
    m.setDirEntry(count, name, '0');
}

void addFile(DirectoryModel& m, const FindResult& found) {
  if (m.fileCount >= MAX_FILES) {
    m.readOverflow = true;
    return;
  }
  int slot = ++m.fileCount;
  m.setFileEntry(slot, found.name, stateCodeOf(found.attribute), slot);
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
  m.dirCount = 1;
  m.totalBytes = 0;
  m.fileListChanged = false;
}

}  // namespace

ReadResult readDirectory(Browser& b, std::string_view mask, ReadMode mode) {
  DirectoryModel& m = b.model;
  startLists(m, mask, mode);
  b.ui.show(READING_BOX);

  const FindResult* found = findWithRetry(b, mask);
  if (found && found->code == doserr::NO_MORE_FILES) m.readResult = ReadResult::Empty;
  while (found && found->code == doserr::NONE) {
    if (isDirectoryByte(found->attribute))
      addDirectory(m, mode, fitName(found->name));
    else if (found->attribute != VOLUME_LABEL && mode == ReadMode::Browse)
      addFile(m, *found);
    found = findWithRetry(b, {});
  }
  if (!found) {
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
  DiskBytes space = b.dos.getDiskSpace(b.model.driveLetter());
  b.model.freeBytes = space.free;
  b.model.driveBytes = space.total;
}

}  // namespace vqx
