/*
 * Keeps the open directory's lists, counters and path texts in step with each other. A file entry
 * carries the number of the slot holding its size, date and time, so sorting moves entries while
 * that data stays put. Erasing or deleting marks an entry instead of removing it, which keeps the
 * other positions valid; the shown counts leave it out, dirCount and fileCount do not. The path
 * methods cut searchMask by fixed lengths and rely on it ending in "\*.*".
 */
#include "browser/dir_model.h"

#include <algorithm>

namespace vqx {

namespace {

constexpr std::string_view ROOT_TAIL = ":\\*.*";
constexpr std::string_view ALL_FILES = "*.*";

}  // namespace

std::string fitName(std::string_view name) {
  std::string field(name.substr(0, NAME_WIDTH));
  field.resize(NAME_WIDTH, ' ');
  return field;
}

// Whole attribute bytes: a hidden system file (06h) or a directory with more bits than the
// reader takes is a normal file here.
FileState fileStateOf(uint8_t attribute) {
  switch (attribute) {
    case 0x01:
    case 0x21:
      return FileState::ReadOnly;
    case 0x20:
      return FileState::Modified;
    case 0x02:
    case 0x22:
      return FileState::Hidden;
    case 0x03:
    case 0x23:
      return FileState::HiddenReadOnly;
    default:
      return FileState::Normal;
  }
}

DirectoryModel::DirectoryModel() { setDirEntry(1, CURRENT_ENTRY); }

std::string DirectoryModel::directoryPrefix() const {
  return searchMask.substr(0, searchMask.size() - ALL_FILES.size());
}

std::string DirectoryModel::openDirectoryPath() const {
  return searchMask.substr(0, searchMask.size() - ALL_FILES.size() - 1);
}

std::string DirectoryModel::entryPathPrefix(int dirPos) const {
  const DosName& name = dirName(dirPos);
  std::string prefix = directoryPrefix();
  if (!isCurrentEntry(name)) prefix += name.str() + "\\";
  return prefix;
}

std::string DirectoryModel::childMask(const DosName& name) const {
  return directoryPrefix() + name.str() + "\\" + std::string(ALL_FILES);
}

std::string DirectoryModel::parentMask() const {
  std::string path = openDirectoryPath();
  // C:\DOS\UTIL\*.* gives C:\DOS\*.*. A root mask has no backslash left to find at this point, so
  // the result would lose its drive: check isRootMask first.
  return path.substr(0, path.rfind('\\') + 1) + std::string(ALL_FILES);
}

std::string DirectoryModel::rootMask() const {
  return searchMask.substr(0, 3) + std::string(ALL_FILES);
}

bool DirectoryModel::isRootMask(std::string_view mask) {
  return mask.size() >= 6 && mask.substr(1, ROOT_TAIL.size()) == ROOT_TAIL;
}

void DirectoryModel::sortLists() {
  std::sort(fileList.data(), fileList.data() + fileCount);
  // The head entry stays out of the sort, since a name beginning with a byte below "(", such as
  // "#TMP", would move above it.
  if (dirCount > 1) std::sort(dirList.data() + 1, dirList.data() + dirCount);
}

void DirectoryModel::sortPickList(bool rootMask) {
  int first = rootMask ? 1 : 0;
  if (pickCount > first) std::sort(pickList.data() + first, pickList.data() + pickCount);
}

// The guards below keep the counters true when a caller repeats an update: an entry that is
// already erased or deleted is not counted off twice, and "(current)" is never erased.
void DirectoryModel::markDirectoryErased(int pos) {
  if (pos < 2 || pos > dirCount || isDirErased(pos)) return;
  dirList[pos - 1].erased = true;
  --shownDirCount;
}

void DirectoryModel::appendDirectory(std::string_view name) {
  if (dirCount >= MAX_DIR_ENTRIES) return;
  ++dirCount;
  ++shownDirCount;
  setDirEntry(dirCount, name);
}

void DirectoryModel::markFileDeleted(int pos) {
  if (pos < 1 || pos > fileCount || fileState(pos) == FileState::Deleted) return;
  fileList[pos - 1].state = FileState::Deleted;
  --shownFileCount;
  // Limited to what is left, because the unsigned total would wrap round below zero.
  totalBytes -= std::min<uint64_t>(totalBytes, slotOf(pos).size);
}

void DirectoryModel::renameFile(int pos, std::string_view newName) {
  fileList[pos - 1].name = DosName(newName);
}

void DirectoryModel::setFileState(int pos, FileState state) { fileList[pos - 1].state = state; }

// Looks the target name up first: a match is overwritten in its own slot, a new name takes the
// next position and the slot of the same number. Nothing is returned when the name is new and all
// 300 positions are used. A new entry stays at the end until sortLists runs.
std::optional<int> DirectoryModel::placeCopiedFile(int sourcePos, std::string_view targetName) {
  const DosName target(targetName);
  int pos = 0;
  for (int i = 1; i <= fileCount && pos == 0; ++i)
    if (fileName(i) == target) pos = i;

  int slot = 0;
  if (pos == 0) {
    if (fileCount >= MAX_FILES) return std::nullopt;
    pos = slot = ++fileCount;
    ++shownFileCount;
  } else {
    slot = fileSlot(pos);
    // A deleted entry's bytes have already left the total, so it only has to be shown again; a
    // live one's old size must come off before the new size is added.
    if (fileState(pos) == FileState::Deleted)
      ++shownFileCount;
    else
      totalBytes -= std::min<uint64_t>(totalBytes, slots[slot].size);
  }
  const FileSlot source = slotOf(sourcePos);
  fileList[pos - 1] = FileEntry{target, fileState(sourcePos), slot};
  slots[slot] = source;
  totalBytes += source.size;
  fileListChanged = true;
  return pos;
}

void DirectoryModel::setDirEntry(int pos, std::string_view name) {
  dirList[pos - 1] = DirEntry{DosName(name)};
}

void DirectoryModel::setFileEntry(int pos, std::string_view name, FileState state, int slot) {
  fileList[pos - 1] = FileEntry{DosName(name), state, slot};
}

void DirectoryModel::setPickEntry(int pos, std::string_view name) {
  pickList[pos - 1] = DirEntry{DosName(name)};
}

}  // namespace vqx
