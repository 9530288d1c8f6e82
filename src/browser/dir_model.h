#pragma once
// The open directory in memory: its search mask, the subdirectory list headed by
// "(current)", the file list with its data slots, the totals and the drive's free space.
// All storage is fixed-capacity and allocated once; reading only overwrites entries.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "browser/list_entries.h"

namespace vqx {

constexpr int MAX_FILES = 300;
constexpr int MAX_DIR_ENTRIES = 100;

// The head of the directory list, standing for the open directory itself.
constexpr std::string_view CURRENT_ENTRY = "(current)";
inline bool isCurrentEntry(const DosName& name) { return name.text() == CURRENT_ENTRY; }

enum class ReadMode { Browse, SubdirsOnly };
enum class ReadResult { Completed, Empty, Cancelled };

struct FileSlot {
  uint64_t size = 0;
  uint16_t date = 0;
  uint16_t time = 0;
};

// A name fitted to the 12-character field: cut or blank-padded.
std::string fitName(std::string_view name);
// The state a file's attribute byte gives it when it is read.
FileState fileStateOf(uint8_t attribute);

class DirectoryModel {
 public:
  DirectoryModel();

  std::string searchMask;

  std::array<DirEntry, MAX_DIR_ENTRIES> dirList{};
  std::array<FileEntry, MAX_FILES> fileList{};
  std::array<DirEntry, MAX_DIR_ENTRIES> pickList{};
  std::array<FileSlot, MAX_FILES + 1> slots{};  // indexed 1..300

  int dirCount = 1;
  int fileCount = 0;
  int pickCount = 0;
  int shownDirCount = 0;
  int shownFileCount = 0;
  uint64_t totalBytes = 0;
  uint64_t freeBytes = 0;
  uint64_t driveBytes = 0;
  bool readOverflow = false;
  ReadResult readResult = ReadResult::Completed;
  // Set by a single-file copy that placed a file at a position of the file list.
  bool fileListChanged = false;

  // Positions count from 1.
  const DosName& dirName(int pos) const { return dirList[pos - 1].name; }
  bool isDirErased(int pos) const { return dirList[pos - 1].erased; }
  const DosName& fileName(int pos) const { return fileList[pos - 1].name; }
  FileState fileState(int pos) const { return fileList[pos - 1].state; }
  int fileSlot(int pos) const { return fileList[pos - 1].slot; }
  const FileSlot& slotOf(int pos) const { return slots[fileSlot(pos)]; }
  const DosName& pickName(int pos) const { return pickList[pos - 1].name; }

  // "C:\DOS\" for "C:\DOS\*.*".
  std::string directoryPrefix() const;
  // "C:\DOS" for "C:\DOS\*.*", "C:" for a root.
  std::string openDirectoryPath() const;
  std::string childMask(const DosName& name) const;
  // The prefix, ending in a backslash, of paths inside the directory list's entry at dirPos:
  // the open directory for "(current)", otherwise that subdirectory (C:\DOS\UTIL\ for UTIL).
  std::string entryPathPrefix(int dirPos) const;
  std::string parentMask() const;
  std::string rootMask() const;
  static bool isRootMask(std::string_view mask);
  char driveLetter() const { return searchMask.empty() ? 'C' : searchMask[0]; }

  void sortLists();
  void sortPickList(bool rootMask);

  void markDirectoryErased(int pos);
  void appendDirectory(std::string_view name);
  void markFileDeleted(int pos);
  void renameFile(int pos, std::string_view newName);
  // After the entry's attribute, date or time was changed on disk.
  void setFileState(int pos, FileState state);
  std::optional<int> placeCopiedFile(int sourcePos, std::string_view targetName);

  // Used by the reader.
  void setDirEntry(int pos, std::string_view name);
  void setFileEntry(int pos, std::string_view name, FileState state, int slot);
  void setPickEntry(int pos, std::string_view name);
};

}  // namespace vqx
