/*
 * Passes the program's DOS calls to the kernel and wraps the results in a DosReply whose kind
 * comes from classifyFileError. Calls that yield a value or a bare status go through the two
 * file-local reply() helpers, while searches go through found(), which also maintains the find
 * data area. The searches share state: findFirst fills search_, findNext continues from it, and
 * find_ holds the last entry found. Failures are returned in the reply and nothing is retried
 * here, so callers must test the reply before using its value.
 */
#include "dos/dos_services.h"

#include <algorithm>

namespace vqx {

namespace {

// T is deduced from the kernel's result, so one helper serves handles, counts, names and stamps.
// The value is passed on even when the status failed; only ok() tells whether it means anything.
template <class T>
DosReply<T> reply(const DosResult<T>& result, FileOperation op = FileOperation::Ordinary) {
  return {result.value, result.status, classifyFileError(result.status, op)};
}

// Overload for kernel calls that return just a status, and for dropping a value that has no
// meaning after a failure.
DosReply<> reply(const DosStatus& status, FileOperation op = FileOperation::Ordinary) {
  return {NoValue{}, status, classifyFileError(status, op)};
}

}  // namespace

// Only a reference is kept, so the kernel must outlive this object.
DosServices::DosServices(DosKernel& kernel) : kernel_(kernel) {}

// The kernel fills a local entry, so a search that finds nothing cannot disturb find_. found()
// takes the entry by reference and reads it only after the kernel call has returned.
DosReply<DosDirEntry> DosServices::findFirst(std::string_view mask, uint8_t attrMask,
                                             uint8_t required) {
  DosDirEntry entry;
  return found(kernel_.findFirstRequiring(mask, attrMask, required, search_, entry), entry);
}

// Depends on the search_ left by findFirst. A walk that starts another findFirst midway loses its
// place, because the next findNext continues the newer search.
DosReply<DosDirEntry> DosServices::findNext() {
  DosDirEntry entry;
  return found(kernel_.findNext(search_, entry), entry);
}

// The reply carries find_, not the entry passed in. If two calls find X and then Y and a third
// finds nothing, the third reply holds Y with a failed status, and lastFind() still gives Y.
DosReply<DosDirEntry> DosServices::found(DosStatus status, const DosDirEntry& entry) {
  if (status.ok()) find_ = entry;
  return {find_, status, classifyFileError(status)};
}

DosReply<uint16_t> DosServices::openHandle(std::string_view name, OpenMode mode) {
  return reply(kernel_.open(name, mode));
}

DosReply<uint16_t> DosServices::createHandle(std::string_view name, uint8_t attribute) {
  return reply(kernel_.create(name, attribute));
}

DosReply<uint16_t> DosServices::createNewHandle(std::string_view name, uint8_t attribute) {
  return reply(kernel_.createNew(name, attribute));
}

DosReply<uint16_t> DosServices::createCopyTarget(std::string_view source,
                                                 std::string_view targetDir,
                                                 std::string_view targetName, uint8_t attribute) {
  return reply(kernel_.createCopyTarget(source, targetDir, targetName, attribute));
}

DosReply<uint16_t> DosServices::createNewCopyTarget(std::string_view source,
                                                    std::string_view targetDir,
                                                    std::string_view targetName,
                                                    uint8_t attribute) {
  return reply(kernel_.createNewCopyTarget(source, targetDir, targetName, attribute));
}

DosReply<uint16_t> DosServices::openCopyTarget(std::string_view source, std::string_view targetDir,
                                               std::string_view targetName, OpenMode mode) {
  return reply(kernel_.openCopyTarget(source, targetDir, targetName, mode));
}

DosReply<std::string> DosServices::copyTargetName(std::string_view source,
                                                  std::string_view targetDir,
                                                  std::string_view targetName) {
  return reply(kernel_.copyTargetName(source, targetDir, targetName));
}

DosReply<CopyTargetState> DosServices::copyTargetState(std::string_view source,
                                                       std::string_view targetDir,
                                                       std::string_view targetName) {
  return reply(kernel_.copyTargetState(source, targetDir, targetName));
}

DosReply<FileStamp> DosServices::handleStamp(uint16_t handle) {
  return reply(kernel_.handleStamp(handle));
}

DosReply<std::string> DosServices::handleName(uint16_t handle) {
  return reply(kernel_.handleName(handle));
}

DosReply<> DosServices::closeHandle(uint16_t handle) { return reply(kernel_.close(handle)); }

DosReply<uint16_t> DosServices::readToBuffer(uint16_t handle, std::span<uint8_t> buffer) {
  return reply(kernel_.read(handle, buffer));
}

DosReply<uint16_t> DosServices::writeFromBuffer(uint16_t handle, std::span<const uint8_t> buffer) {
  return reply(kernel_.write(handle, buffer));
}

DosReply<TransferCount> DosServices::transferBytes(uint16_t from, uint16_t to, uint64_t count) {
  return reply(kernel_.transfer(from, to, count));
}

// The string must already have its length, since the read is capped at buffer.size() and never
// grows it: a count of 512 with a 100-character string asks for 100 bytes, and an empty string
// asks for none.
DosReply<uint16_t> DosServices::readToString(uint16_t handle, std::string& buffer,
                                             std::size_t count) {
  const std::size_t wanted = std::min(count, buffer.size());
  return readToBuffer(handle,
                      std::span<uint8_t>(reinterpret_cast<uint8_t*>(buffer.data()), wanted));
}

DosReply<bool> DosServices::readLine(uint16_t handle, std::string& line) {
  return reply(kernel_.readLine(handle, line));
}

DosReply<> DosServices::writeLine(uint16_t handle, std::string_view line) {
  return reply(kernel_.writeLine(handle, line));
}

DosReply<uint8_t> DosServices::getAttributes(std::string_view name) {
  return reply(kernel_.getAttributes(name));
}

DosReply<> DosServices::setAttributes(std::string_view name, uint8_t attribute) {
  return reply(kernel_.setAttributes(name, attribute));
}

DosReply<> DosServices::setFileDateTime(uint16_t handle, uint16_t date, uint16_t time) {
  return reply(kernel_.setFileDateTime(handle, date, time));
}

// Turns the letter into a drive number, with 0 for the current drive and 1 for A:. For example 'c'
// becomes 'C', and 67 - 64 gives 3.
DosReply<DiskSpace> DosServices::getDiskSpace(char driveLetter) {
  uint8_t number = 0;
  if (driveLetter != ' ') {
    const char upper = driveLetter >= 'a' && driveLetter <= 'z'
                           ? static_cast<char>(driveLetter - 32)
                           : driveLetter;
    // Anything but a letter or a blank is refused here, before the subtraction could produce a
    // meaningless drive number. It still goes through reply(), so it is classified as a kernel
    // failure would be.
    if (upper < 'A' || upper > 'Z')
      return reply(DosResult<DiskSpace>{{}, DosStatus::fail(doserr::INVALID_DRIVE)});
    number = static_cast<uint8_t>(upper - 64);
  }
  DosResult<DiskSpace> space = kernel_.diskSpace(number);
  // An unknown drive's figures stay 0 and 0.
  if (!space.ok()) space.value = {};
  return reply(space);
}

// The letter is passed on as given, without the case folding and the blank for the current drive
// that getDiskSpace handles itself.
DosReply<> DosServices::flushDrive(char driveLetter) {
  return reply(kernel_.flushDrive(driveLetter));
}

// Both drives are reported together, and no reply comes back for a caller to test.
void DosServices::removableDisksMayChange() {
  for (char letter : {'A', 'B'}) kernel_.mediumMayChange(letter);
}

DosReply<> DosServices::deleteFile(std::string_view name) {
  return reply(kernel_.deleteFile(name));
}

// The handle is closed at once, so a successful probe leaves nothing open. A failing close makes
// the probe fail as well.
DosReply<> DosServices::probeOpen(std::string_view name) {
  const DosResult<uint16_t> opened = kernel_.open(name, OpenMode::Read);
  // Without a successful open there is no handle to close, so the open's own status is the answer.
  if (!opened.ok()) return reply(opened.status);
  return reply(kernel_.close(opened.value));
}

// Naming the operation makes every failure that is not a critical error come back as
// CannotMakeDir, whatever the DOS error code.
DosReply<> DosServices::makeDirectory(std::string_view path) {
  return reply(kernel_.makeDirectory(path), FileOperation::MakeDirectory);
}

// Here the operation turns every failure that is not a critical error into AccessDenied, so a
// missing directory is not told apart by kind; the status still holds the code.
DosReply<> DosServices::removeDirectory(std::string_view path) {
  return reply(kernel_.removeDirectory(path), FileOperation::RemoveDirectory);
}

DosReply<> DosServices::changeDirectory(std::string_view path) {
  return reply(kernel_.changeDirectory(path));
}

DosReply<> DosServices::renameFile(std::string_view from, std::string_view to) {
  return reply(kernel_.rename(from, to));
}

DosReply<std::string> DosServices::currentDirectory(char driveLetter) {
  return reply(kernel_.currentDirectory(driveLetter));
}

bool DosServices::sameFile(std::string_view a, std::string_view b) {
  return kernel_.sameFile(a, b);
}

DosReply<HostIdentity> DosServices::identity(std::string_view path) {
  return reply(kernel_.identity(path));
}

}  // namespace vqx
