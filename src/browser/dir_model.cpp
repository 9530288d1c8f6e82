#include "browser/dir_model.h"

#include <algorithm>

namespace vqx {

namespace {

constexpr std::string_view ROOT_TAIL = ":\\*.*";
constexpr std::string_view ALL_FILES = "*.*";

template <std::size_t N>
void putText(std::array<char, N>& entry, std::size_t at, std::string_view text) {
  std::copy(text.begin(), text.end(), entry.begin() + at);
}

// The slot number in 3 characters, left-justified and blank-padded.
std::string slotField(int slot) {
  std::string digits = std::to_string(slot);
  digits.resize(3, ' ');
  return digits;
}

// Plain byte order of fixed-width entry texts: the names decide, blanks sort first.
template <std::size_t N>
void sortRange(std::array<char, N>* first, std::array<char, N>* last) {
  std::sort(first, last, [](const std::array<char, N>& a, const std::array<char, N>& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  });
}

}  // namespace

std::string fitName(std::string_view name) {
  std::string field(name.substr(0, NAME_WIDTH));
  field.resize(NAME_WIDTH, ' ');
  return field;
}

std::string trimName(std::string_view field) {
  std::size_t end = field.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : field.substr(0, end + 1));
}

char stateCodeOf(uint8_t attribute) {
  switch (attribute) {
    case 0x01:
    case 0x21:
      return filestate::READ_ONLY;
    case 0x20:
      return filestate::MODIFIED;
    case 0x02:
    case 0x22:
      return filestate::HIDDEN;
    case 0x03:
    case 0x23:
      return filestate::HIDDEN_READ_ONLY;
    default:
      return filestate::NORMAL;
  }
}

DirectoryModel::DirectoryModel() {
  DirEntryText blankDir;
  blankDir.fill(' ');
  FileEntryText blankFile;
  blankFile.fill(' ');
  dirList.fill(blankDir);
  pickList.fill(blankDir);
  fileList.fill(blankFile);
  setDirEntry(1, CURRENT_ENTRY, dirflag::LISTED);
}

std::string DirectoryModel::dirName(int pos) const {
  return std::string(dirList[pos - 1].data(), NAME_WIDTH);
}

char DirectoryModel::dirFlag(int pos) const { return dirList[pos - 1][NAME_WIDTH]; }

std::string DirectoryModel::fileName(int pos) const {
  return std::string(fileList[pos - 1].data(), NAME_WIDTH);
}

char DirectoryModel::fileState(int pos) const { return fileList[pos - 1][NAME_WIDTH]; }

int DirectoryModel::fileSlot(int pos) const {
  int slot = 0;
  for (int i = NAME_WIDTH + 1; i < 16; ++i) {
    char c = fileList[pos - 1][i];
    if (c < '0' || c > '9') break;
    slot = slot * 10 + (c - '0');
  }
  return slot;
}

std::string DirectoryModel::pickName(int pos) const {
  return std::string(pickList[pos - 1].data(), NAME_WIDTH);
}

std::string DirectoryModel::directoryPrefix() const {
  return searchMask.substr(0, searchMask.size() - ALL_FILES.size());
}

std::string DirectoryModel::openDirectoryPath() const {
  return searchMask.substr(0, searchMask.size() - ALL_FILES.size() - 1);
}

std::string DirectoryModel::entryPathPrefix(int dirPos) const {
  const std::string name = dirName(dirPos);
  std::string prefix = directoryPrefix();
  if (!isCurrentEntry(name)) prefix += trimName(name) + "\\";
  return prefix;
}

std::string DirectoryModel::childMask(std::string_view nameField) const {
  return directoryPrefix() + trimName(nameField) + "\\" + std::string(ALL_FILES);
}

std::string DirectoryModel::parentMask() const {
  std::string path = openDirectoryPath();
  return path.substr(0, path.rfind('\\') + 1) + std::string(ALL_FILES);
}

std::string DirectoryModel::rootMask() const {
  return searchMask.substr(0, 3) + std::string(ALL_FILES);
}

bool DirectoryModel::isRootMask(std::string_view mask) {
  return mask.size() >= 6 && mask.substr(1, ROOT_TAIL.size()) == ROOT_TAIL;
}

void DirectoryModel::sortLists() {
  sortRange(fileList.data(), fileList.data() + fileCount);
  if (dirCount > 1) sortRange(dirList.data() + 1, dirList.data() + dirCount);
}

void DirectoryModel::sortPickList(bool rootMask) {
  int first = rootMask ? 1 : 0;
  if (pickCount > first) sortRange(pickList.data() + first, pickList.data() + pickCount);
}

// The guards below keep the counters true when a caller repeats an update: an entry that is
// already erased or deleted is not counted off twice, and "(current)" is never erased.
void DirectoryModel::markDirectoryErased(int pos) {
  if (pos < 2 || pos > dirCount || dirFlag(pos) == dirflag::ERASED) return;
  dirList[pos - 1][NAME_WIDTH] = dirflag::ERASED;
  --shownDirCount;
}

void DirectoryModel::appendDirectory(std::string_view name) {
  if (dirCount >= MAX_DIR_ENTRIES) return;
  ++dirCount;
  ++shownDirCount;
  setDirEntry(dirCount, name, dirflag::LISTED);
}

void DirectoryModel::markFileDeleted(int pos) {
  if (pos < 1 || pos > fileCount || fileState(pos) == filestate::DELETED) return;
  fileList[pos - 1][NAME_WIDTH] = filestate::DELETED;
  --shownFileCount;
  totalBytes -= std::min<uint64_t>(totalBytes, slotOf(pos).size);
}

void DirectoryModel::renameFile(int pos, std::string_view newName) {
  putText(fileList[pos - 1], 0, fitName(newName));
}

void DirectoryModel::setFileState(int pos, char state) { fileList[pos - 1][NAME_WIDTH] = state; }

std::optional<int> DirectoryModel::placeCopiedFile(int sourcePos, std::string_view targetName) {
  const std::string target = fitName(targetName);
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
    if (fileState(pos) == filestate::DELETED)
      ++shownFileCount;
    else
      totalBytes -= std::min<uint64_t>(totalBytes, slots[slot].size);
  }
  const FileSlot source = slotOf(sourcePos);
  const char state = fileState(sourcePos);
  slots[slot] = source;
  totalBytes += source.size;
  setFileEntry(pos, target, state, slot);
  fileListChanged = true;
  return pos;
}

void DirectoryModel::setDirEntry(int pos, std::string_view name, char flag) {
  putText(dirList[pos - 1], 0, fitName(name));
  dirList[pos - 1][NAME_WIDTH] = flag;
}

void DirectoryModel::setFileEntry(int pos, std::string_view name, char state, int slot) {
  putText(fileList[pos - 1], 0, fitName(name));
  fileList[pos - 1][NAME_WIDTH] = state;
  putText(fileList[pos - 1], NAME_WIDTH + 1, slotField(slot));
}

void DirectoryModel::setPickEntry(int pos, std::string_view name) {
  putText(pickList[pos - 1], 0, fitName(name));
  pickList[pos - 1][NAME_WIDTH] = dirflag::LISTED;
}

}  // namespace vqx
