#pragma once
// Values of the emulated DOS file services: error codes, critical errors, attribute bits and
// the results every call returns. No call throws; each reports a DosStatus.

#include <cstdint>
#include <string>

namespace vqx {

namespace dosattr {
constexpr uint8_t READ_ONLY = 0x01;
constexpr uint8_t HIDDEN = 0x02;
constexpr uint8_t SYSTEM = 0x04;
constexpr uint8_t VOLUME = 0x08;
constexpr uint8_t DIRECTORY = 0x10;
constexpr uint8_t ARCHIVE = 0x20;
}  // namespace dosattr

namespace doserr {
constexpr uint16_t NONE = 0;
constexpr uint16_t FILE_NOT_FOUND = 2;
constexpr uint16_t PATH_NOT_FOUND = 3;
constexpr uint16_t TOO_MANY_OPEN_FILES = 4;
constexpr uint16_t ACCESS_DENIED = 5;
constexpr uint16_t INVALID_HANDLE = 6;
constexpr uint16_t INVALID_DRIVE = 15;
constexpr uint16_t CURRENT_DIRECTORY = 16;
constexpr uint16_t NOT_SAME_DEVICE = 17;
constexpr uint16_t NO_MORE_FILES = 18;
constexpr uint16_t GENERAL_FAILURE = 31;
constexpr uint16_t FILE_EXISTS = 80;
// The code a call answers when the critical-error handler failed it (DOS 3.3 "fail").
constexpr uint16_t FAIL_ON_CRITICAL = 83;
}  // namespace doserr

// Critical error codes as interrupt 24h sees them.
namespace critical {
constexpr int NONE = -1;
constexpr int WRITE_PROTECTED = 0;
constexpr int NOT_READY = 2;
constexpr int GENERAL_FAILURE = 12;
}  // namespace critical

struct DosStatus {
  uint16_t error = doserr::NONE;
  // A critical error code, or critical::NONE. When set, error is FAIL_ON_CRITICAL.
  int critical = critical::NONE;

  constexpr bool ok() const { return error == doserr::NONE; }
  static constexpr DosStatus success() { return {}; }
  static constexpr DosStatus fail(uint16_t code) { return {code, critical::NONE}; }
  static constexpr DosStatus criticalError(int code) { return {doserr::FAIL_ON_CRITICAL, code}; }
  bool operator==(const DosStatus&) const = default;
};

template <class T>
struct DosResult {
  T value{};
  DosStatus status;
  constexpr bool ok() const { return status.ok(); }
};

// One directory entry as find first / find next returns it.
struct DosDirEntry {
  std::string name;  // DOS name, upper case, with the dot, no trailing blanks
  uint8_t attribute = 0;
  uint64_t size = 0;  // the host file's true size, also past 4 GiB
  uint16_t date = 0;
  uint16_t time = 0;
};

// Where a file or directory lies on the host: its device and inode. Two paths with one
// identity are one file, however many links or mapped drives lead there.
struct HostIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  auto operator<=>(const HostIdentity&) const = default;
};

// A drive's size and free space; an unknown drive's are 0 and 0.
struct DiskSpace {
  uint64_t totalBytes = 0;
  uint64_t freeBytes = 0;
  // The most bytes one file this process writes may hold (its file-size limit), wherever
  // it is written.
  uint64_t largestFile = UINT64_MAX;
};

// What one transfer between two handles moved.
struct TransferCount {
  uint64_t bytes = 0;
  // It stopped short where the target drive had no more room, as a write that stores less.
  bool targetFull = false;
};

// Which host file a name or handle reaches, and what shows whether its contents changed: a
// copy compares these before it trusts a file it read or wrote earlier.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// What stands under a copy target's name before the copy. For a link, stamp is what it
// points to; replacing the link frees none of that.
struct CopyTargetState {
  std::string dosName;  // the name it shows in the target directory
  FileStamp stamp;
  uint64_t spaceHeld = 0;  // the space the drive gains when the target is replaced
  bool isDirectory = false;
  bool isLink = false;
};

enum class OpenMode : uint8_t { Read = 0, Write = 1, ReadWrite = 2 };

struct DriveMapping {
  char letter = 'C';
  std::string hostDir;
  bool readOnly = false;
  uint64_t capacityBytes = 0;  // 0: the host file system's own space
};

}  // namespace vqx
