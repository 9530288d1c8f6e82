#pragma once
// The emulated DOS file services over host directories. Paths are DOS paths ("C:\DOS\X.TXT",
// "X.TXT", "\DOS", "..") resolved against the current drive and its current directory; they
// never reach outside a mapped drive. Host names are shown under deterministic DOS names
// (aliases) and matched ignoring case. Every call returns a DosStatus; host errors become DOS
// errors in one place.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_types.h"

namespace vqx {

// The search state of one find first / find next walk: the "reserved" part of a DOS disk
// transfer area. A walk steps through the snapshot taken at find first.
class DosSearch {
 public:
  DosSearch();
  ~DosSearch();
  DosSearch(DosSearch&&) noexcept;
  DosSearch& operator=(DosSearch&&) noexcept;
  struct State;
  State* state() { return state_.get(); }
  void reset();

 private:
  std::unique_ptr<State> state_;
};

class DosKernel {
 public:
  // Fails (nullptr, with a one-line reason in error) when a letter is not A-Z or appears
  // twice, or a drive's directory is not a directory at start. startDir is the host
  // directory the program was started in: it picks the current drive and directory.
  static std::unique_ptr<DosKernel> create(const std::vector<DriveMapping>& drives,
                                           const std::string& startDir, std::string& error);
  virtual ~DosKernel() = default;

  // Drives and current directories.
  virtual char currentDrive() const = 0;
  virtual DosStatus setCurrentDrive(char letter) = 0;
  // "\" for a root, "\DOS\UTIL" below it; letter 0 is the current drive.
  virtual DosResult<std::string> currentDirectory(char letter) const = 0;
  virtual DosStatus changeDirectory(std::string_view path) = 0;
  // driveNumber 0 = current drive, 1 = A:, 2 = B:, ... Invalid drive: error 15.
  virtual DosResult<DiskSpace> diskSpace(uint8_t driveNumber) = 0;
  // Writes everything written to the drive through to its medium, so it can be taken out;
  // whatever the drive's directory holds at the next call is the disk then.
  virtual DosStatus flushDrive(char letter) = 0;
  // The disk in a drive may be another one from now on (the user was asked to change it, or
  // said a fault was put right): what the layer knows of its directories and of the space
  // its files use is found out again. No host call; a letter not mapped is ignored.
  virtual void mediumMayChange(char letter) = 0;

  // Directory search.
  virtual DosStatus findFirst(std::string_view pattern, uint8_t attrMask, DosSearch& search,
                              DosDirEntry& entry) = 0;
  // Find first that also lists only entries holding every bit of `required`, as the
  // long-name find first of later DOS versions does (its required attributes). Requiring
  // the directory bit lists a directory's subdirectories without looking at its files.
  virtual DosStatus findFirstRequiring(std::string_view pattern, uint8_t attrMask, uint8_t required,
                                       DosSearch& search, DosDirEntry& entry) = 0;
  virtual DosStatus findNext(DosSearch& search, DosDirEntry& entry) = 0;

  // Handles.
  virtual DosResult<uint16_t> open(std::string_view path, OpenMode mode) = 0;
  // Create or truncate (3Ch) with the attribute byte.
  virtual DosResult<uint16_t> create(std::string_view path, uint8_t attr) = 0;
  // Create new (5Bh): only where nothing at all stands under the name, file exists (80)
  // wherever anything does.
  virtual DosResult<uint16_t> createNew(std::string_view path, uint8_t attr) = 0;
  // The copy target of source file `source` named `targetName` in directory `targetDir`:
  // when targetName is the source's DOS name it is the file with the source's host name in
  // targetDir, exactly, created with that name when missing; a host file whose name differs
  // only in case, or that merely shows the same alias there, is never touched. A target
  // that is a symbolic link is replaced by a new file, never written through. Any other
  // name resolves as an ordinary DOS name. `attr` is the source's attribute: the target is
  // made with its archive bit, set or clear, and no other bit (not even the hidden look of a
  // host dot name): read-only, hidden and system are the caller's to set once the copy is
  // complete.
  virtual DosResult<uint16_t> createCopyTarget(std::string_view source, std::string_view targetDir,
                                               std::string_view targetName, uint8_t attr) = 0;
  // The same, only where nothing stands under the name yet: 80 (file exists) where anything
  // does, which is then left as it is.
  virtual DosResult<uint16_t> createNewCopyTarget(std::string_view source,
                                                  std::string_view targetDir,
                                                  std::string_view targetName, uint8_t attr) = 0;
  virtual DosResult<uint16_t> openCopyTarget(std::string_view source, std::string_view targetDir,
                                             std::string_view targetName, OpenMode mode) = 0;
  // The DOS name under which that copy target shows in targetDir (2 while there is none),
  // so it can be reached by name without reaching a different file of the same alias.
  virtual DosResult<std::string> copyTargetName(std::string_view source, std::string_view targetDir,
                                                std::string_view targetName) = 0;
  // What stands under that copy target's name (2 while nothing does).
  virtual DosResult<CopyTargetState> copyTargetState(std::string_view source,
                                                     std::string_view targetDir,
                                                     std::string_view targetName) = 0;
  // The most one read or write moves: its count is a 16-bit word.
  static constexpr std::size_t LARGEST_TRANSFER = 0xFFFF;
  virtual DosResult<uint16_t> read(uint16_t handle, std::span<uint8_t> buffer) = 0;
  // A full drive stores only what fits and reports the shorter count, with no error.
  virtual DosResult<uint16_t> write(uint16_t handle, std::span<const uint8_t> data) = 0;
  virtual DosStatus close(uint16_t handle) = 0;
  // Takes effect at close, so writes before the close do not undo it.
  virtual DosStatus setFileDateTime(uint16_t handle, uint16_t date, uint16_t time) = 0;
  virtual DosResult<uint32_t> getFileDateTime(uint16_t handle) = 0;  // date << 16 | time
  // Moves up to count bytes from handle `from`'s position to handle `to`'s, both moving on
  // by what was moved, inside the host kernel where it can; a hole of the source stays a
  // hole where the target grows. Fewer bytes than count: the source ended, or the target
  // drive is full (targetFull, with no error, as a write that stores less).
  virtual DosResult<TransferCount> transfer(uint16_t from, uint16_t to, uint64_t count) = 0;
  // The open file's identity, size and modification time as they are now (asked for before
  // anything else is done through the handle, as its open found them); a date and time set
  // through the handle count already, as the close will make them.
  virtual DosResult<FileStamp> handleStamp(uint16_t handle) = 0;
  // The DOS name the open file shows in its directory (2 once the layer knows none).
  virtual DosResult<std::string> handleName(uint16_t handle) = 0;

  // Text files: a line ends at CR, CR LF or a lone LF; longer lines arrive in pieces of at
  // most 255 characters. value false: end of file. Output ends each line with CR LF.
  virtual DosResult<bool> readLine(uint16_t handle, std::string& line) = 0;
  virtual DosStatus writeLine(uint16_t handle, std::string_view line) = 0;

  // Names. A DOS device name (CON, NUL, LPT1.TXT, ...) is taken in every directory: every
  // call on one fails with access denied (5), and no search lists one. A change reaches
  // through a symbolic link only to what lies in the drive's own tree (access denied
  // otherwise) and never into a write-protected drive (the write-protected critical error).
  virtual DosResult<uint8_t> getAttributes(std::string_view path) = 0;
  virtual DosStatus setAttributes(std::string_view path, uint8_t attr) = 0;
  // A symbolic link is removed as a link, whatever its target's attributes.
  virtual DosStatus deleteFile(std::string_view path) = 0;
  virtual DosStatus makeDirectory(std::string_view path) = 0;
  virtual DosStatus removeDirectory(std::string_view path) = 0;
  // Never replaces an existing name (5); only within one drive (17).
  virtual DosStatus rename(std::string_view from, std::string_view to) = 0;
  // Whether two DOS paths name the same host file or directory (device and inode).
  virtual bool sameFile(std::string_view a, std::string_view b) = 0;
  // The host identity of the file or directory a DOS path names, links followed.
  virtual DosResult<HostIdentity> identity(std::string_view path) = 0;
  // The host path of a DOS path, for running a program the user chose.
  virtual DosResult<std::string> hostPath(std::string_view path) = 0;
};

}  // namespace vqx
