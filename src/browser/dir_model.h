#pragma once
// The open directory in memory: its search mask, the subdirectory list headed by
// "(current)", the file list with its data slots, the totals and the drive's free space.
// All storage is fixed-capacity and allocated once; reading only overwrites entries.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vqx {

constexpr int MAX_FILES = 300;
constexpr int MAX_DIR_ENTRIES = 100;
constexpr int NAME_WIDTH = 12;

// The head of the directory list, standing for the open directory itself.
constexpr std::string_view CURRENT_ENTRY = "(current)   ";
inline bool isCurrentEntry(std::string_view nameField) { return nameField == CURRENT_ENTRY; }

// Directory entry flags (character 13 of a directory entry).
namespace dirflag {
constexpr char LISTED = '0';
constexpr char ERASED = '1';
}  // namespace dirflag

// Entry texts: 12-character name + flag "0"/"1" (directories); 12-character name + state
// code + slot number in 3 characters (files).
using DirEntryText = std::array<char, 13>;
using FileEntryText = std::array<char, 16>;

// File state codes (character 13 of a file entry).
namespace filestate {
constexpr char NORMAL = '0';
constexpr char READ_ONLY = '1';
constexpr char MODIFIED = '2';
constexpr char HIDDEN = '4';
constexpr char HIDDEN_READ_ONLY = '5';
constexpr char DELETED = '9';
}  // namespace filestate

enum class ReadMode { Browse, SubdirsOnly };
enum class ReadResult { Completed, Empty, Cancelled };

struct FileSlot {
  uint64_t size = 0;
  uint16_t date = 0;
  uint16_t time = 0;
};

// A name fitted to the 12-character field: cut or blank-padded.
std::string fitName(std::string_view name);
// Without trailing blanks.
std::string trimName(std::string_view field);
// The state code a file's attribute byte produces when it is read.
char stateCodeOf(uint8_t attribute);

class DirectoryModel {
 public:
  DirectoryModel();

  std::string searchMask;

  std::array<DirEntryText, MAX_DIR_ENTRIES> dirList{};
  std::array<FileEntryText, MAX_FILES> fileList{};
  std::array<DirEntryText, MAX_DIR_ENTRIES> pickList{};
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
  std::string dirName(int pos) const;  // the 12-character field
  char dirFlag(int pos) const;
  std::string fileName(int pos) const;  // the 12-character field
  char fileState(int pos) const;
  int fileSlot(int pos) const;
  const FileSlot& slotOf(int pos) const { return slots[fileSlot(pos)]; }
  std::string pickName(int pos) const;

  // "C:\DOS\" for "C:\DOS\*.*".
  std::string directoryPrefix() const;
  // "C:\DOS" for "C:\DOS\*.*", "C:" for a root.
  std::string openDirectoryPath() const;
  std::string childMask(std::string_view nameField) const;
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
  void setFileState(int pos, char state);
  std::optional<int> placeCopiedFile(int sourcePos, std::string_view targetName);

  // Used by the reader.
  void setDirEntry(int pos, std::string_view name, char flag);
  void setFileEntry(int pos, std::string_view name, char state, int slot);
  void setPickEntry(int pos, std::string_view name);
};

}  // namespace vqx
