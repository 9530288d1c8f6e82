#pragma once
// The program's DOS service layer: every DOS call the program makes, each one kernel call
// answered by one DosReply. Nothing here shows anything; the operations decide what a
// failure means to the user, and the reply already says which kind of failure it was, so a
// copy can tell a drive to prompt for (not ready, write-protected) from a refusal.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dos/file_error.h"
#include "platform/dos/dos_kernel.h"

namespace vqx {

// Attribute masks of directory searches: normal, read-only and archive entries always come.
namespace searchattr {
// Hidden files and subdirectories too: what a listing or a file walk looks at.
constexpr uint8_t LISTING = dosattr::DIRECTORY | dosattr::HIDDEN | dosattr::READ_ONLY;
// Every kind of entry, system files and the volume label included.
constexpr uint8_t EVERY_ENTRY = LISTING | dosattr::SYSTEM | dosattr::VOLUME;
}  // namespace searchattr

// The reply of a call without a value of its own.
struct NoValue {};

// Every service's answer: the value where there is one (valid only when ok()), the DOS
// status as the kernel gave it, and its classification.
template <class T = NoValue>
struct DosReply {
  T value{};
  DosStatus status;
  FileError kind = FileError::None;

  bool ok() const { return kind == FileError::None; }
  // The end of a directory search rather than a fault.
  bool noMoreFiles() const { return status.error == doserr::NO_MORE_FILES; }
  // A fault of the drive itself, met with the disk prompts: Enter tries the same call again.
  bool diskFault() const { return status.critical != critical::NONE; }
};

class DosServices {
 public:
  explicit DosServices(DosKernel& kernel);

  // Starts a new search, ending the one under way. The value is the find data area, which
  // keeps what it held when a call finds nothing. It lists only entries that also hold every
  // bit of `required` (see DosKernel::findFirstRequiring).
  DosReply<DosDirEntry> findFirst(std::string_view mask, uint8_t attrMask, uint8_t required = 0);
  // Continues the most recent search.
  DosReply<DosDirEntry> findNext();
  const DosDirEntry& lastFind() const { return find_; }

  DosReply<uint16_t> openHandle(std::string_view name, OpenMode mode);
  // Create or truncate.
  DosReply<uint16_t> createHandle(std::string_view name, uint8_t attribute);
  // Only where nothing stands under the name yet (FileExists where anything does).
  DosReply<uint16_t> createNewHandle(std::string_view name, uint8_t attribute);
  // The copy target of a source file in a directory (see DosKernel::createCopyTarget).
  DosReply<uint16_t> createCopyTarget(std::string_view source, std::string_view targetDir,
                                      std::string_view targetName, uint8_t attribute);
  // Only where nothing stands under its name yet (FileExists where anything does).
  DosReply<uint16_t> createNewCopyTarget(std::string_view source, std::string_view targetDir,
                                         std::string_view targetName, uint8_t attribute);
  DosReply<uint16_t> openCopyTarget(std::string_view source, std::string_view targetDir,
                                    std::string_view targetName, OpenMode mode);
  // The DOS name the copy target shows in targetDir; FileNotFound while there is none.
  DosReply<std::string> copyTargetName(std::string_view source, std::string_view targetDir,
                                       std::string_view targetName);
  // What stands under that name now; FileNotFound while nothing does.
  DosReply<CopyTargetState> copyTargetState(std::string_view source, std::string_view targetDir,
                                            std::string_view targetName);
  // Which file an open handle reaches, with its size and modification time now.
  DosReply<FileStamp> handleStamp(uint16_t handle);
  // The DOS name the open file shows in its directory.
  DosReply<std::string> handleName(uint16_t handle);
  DosReply<> closeHandle(uint16_t handle);
  // The value is the count of bytes read or written; a write storing fewer bytes than it
  // was given is a full disk, with no error.
  DosReply<uint16_t> readToBuffer(uint16_t handle, std::span<uint8_t> buffer);
  DosReply<uint16_t> writeFromBuffer(uint16_t handle, std::span<const uint8_t> buffer);
  // Moves up to count bytes from one handle to the other (see DosKernel::transfer): fewer
  // is the source's end, unless targetFull says the target disk is full.
  DosReply<TransferCount> transferBytes(uint16_t from, uint16_t to, uint64_t count);
  // The buffer keeps its length; only as many leading bytes as were read are new.
  DosReply<uint16_t> readToString(uint16_t handle, std::string& buffer, std::size_t count);
  // Text lines: the value is false at the end of the file.
  DosReply<bool> readLine(uint16_t handle, std::string& line);
  DosReply<> writeLine(uint16_t handle, std::string_view line);

  DosReply<uint8_t> getAttributes(std::string_view name);
  DosReply<> setAttributes(std::string_view name, uint8_t attribute);
  DosReply<> setFileDateTime(uint16_t handle, uint16_t date, uint16_t time);
  // A blank selects the current drive; an unknown drive gives 0 and 0.
  DosReply<DiskSpace> getDiskSpace(char driveLetter);
  // Everything written to the drive reaches its medium.
  DosReply<> flushDrive(char driveLetter);
  // The user may have changed the disk in A: or B: (see DosKernel::mediumMayChange).
  void removableDisksMayChange();
  DosReply<> deleteFile(std::string_view name);

  // Open for reading and close again: whether, and how, a name can be reached.
  DosReply<> probeOpen(std::string_view name);
  DosReply<> makeDirectory(std::string_view path);
  DosReply<> removeDirectory(std::string_view path);
  DosReply<> changeDirectory(std::string_view path);
  DosReply<> renameFile(std::string_view from, std::string_view to);
  // "\" for a root, "\DOS\UTIL" below it.
  DosReply<std::string> currentDirectory(char driveLetter);
  // Whether two DOS paths name the same host file or directory.
  bool sameFile(std::string_view a, std::string_view b);
  // The host identity of what a DOS path names.
  DosReply<HostIdentity> identity(std::string_view path);

 private:
  DosKernel& kernel_;
  DosSearch search_;
  // The reply of a search call; the find data area takes only what a call found.
  DosReply<DosDirEntry> found(DosStatus status, const DosDirEntry& entry);
  DosDirEntry find_;
};

// "mm/dd/yy" with the month's leading zero as a blank: " 6/03/88".
std::string formatDate(uint16_t date);
// "hh:mm:ss AM" on the 12-hour clock with the hour's leading zero as a blank: " 9:05:08 AM".
std::string formatTime(uint16_t time);

}  // namespace vqx
