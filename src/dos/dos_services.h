#pragma once
// The program's DOS service layer: the calls the program makes directly, each one DOS
// function with plain results and a failure indication. Nothing here shows anything; the
// operations decide what a failure means to the user.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dos/file_error.h"
#include "platform/dos/dos_kernel.h"

namespace vqx {

// What one search call returns. On a non-zero code the other fields keep their values.
struct FindResult {
  std::string name;
  uint8_t attribute = 0;
  uint32_t size = 0;
  uint16_t date = 0;
  uint16_t time = 0;
  uint16_t code = 0;
};

// A handle call's outcome: the word DOS leaves in AX (handle, count or result on success,
// the DOS error code on failure) and the carry flag.
struct HandleResult {
  uint16_t word = 0;
  bool failed = false;
  // The whole status, for the classification of a failure.
  DosStatus status;
};

struct DiskBytes {
  uint64_t total = 0;
  uint64_t free = 0;
};

class DosServices {
 public:
  explicit DosServices(DosKernel& kernel);

  // A non-empty mask starts a new search (ending the one under way); an empty mask
  // continues the most recent search. Returns the one find data area.
  const FindResult& findEntry(std::string_view mask, uint8_t attrMask);
  const FindResult& lastFind() const { return find_; }

  HandleResult openHandle(std::string_view name, OpenMode mode);
  HandleResult closeHandle(uint16_t handle);
  HandleResult readToBuffer(uint16_t handle, std::span<uint8_t> buffer);
  HandleResult writeFromBuffer(uint16_t handle, std::span<const uint8_t> buffer);
  // The buffer keeps its length; only as many leading bytes as were read are new.
  HandleResult readToString(uint16_t handle, std::string& buffer, std::size_t count);
  // DOS error code, 0 for success.
  uint16_t setAttributes(std::string_view name, uint8_t attribute);
  uint16_t setFileDateTime(uint16_t handle, uint16_t date, uint16_t time);
  // A blank selects the current drive; an unknown drive gives 0 and 0.
  DiskBytes getDiskSpace(char driveLetter);
  // true on failure.
  bool deleteFile(std::string_view name);

  // The ordinary file operations, classified as FileError (None on success).
  FileError probeOpen(std::string_view name);  // open for reading and close again
  FileError makeDirectory(std::string_view path);
  FileError removeDirectory(std::string_view path);
  FileError changeDirectory(std::string_view path);
  FileError renameFile(std::string_view from, std::string_view to);

  DosKernel& kernel() { return kernel_; }

 private:
  DosKernel& kernel_;
  DosSearch search_;
  FindResult find_;
};

// "mm/dd/yy" with the month's leading zero as a blank: " 6/03/88".
std::string formatDate(uint16_t date);
// "hh:mm:ss AM" on the 12-hour clock with the hour's leading zero as a blank: " 9:05:08 AM".
std::string formatTime(uint16_t time);

}  // namespace vqx
