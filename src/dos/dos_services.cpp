#include "dos/dos_services.h"

#include <algorithm>

namespace vqx {

namespace {

HandleResult handleResult(const DosResult<uint16_t>& result) {
  if (result.ok()) return {result.value, false, result.status};
  return {result.status.error, true, result.status};
}

}  // namespace

DosServices::DosServices(DosKernel& kernel) : kernel_(kernel) {}

const FindResult& DosServices::findEntry(std::string_view mask, uint8_t attrMask) {
  DosDirEntry entry;
  const DosStatus status = mask.empty() ? kernel_.findNext(search_, entry)
                                        : kernel_.findFirst(mask, attrMask, search_, entry);
  find_.code = status.error;
  if (status.ok()) {
    find_.name = entry.name;
    find_.attribute = entry.attr;
    find_.size = entry.size;
    find_.date = entry.date;
    find_.time = entry.time;
  }
  return find_;
}

HandleResult DosServices::openHandle(std::string_view name, OpenMode mode) {
  return handleResult(kernel_.open(name, mode));
}

HandleResult DosServices::closeHandle(uint16_t handle) {
  const DosStatus status = kernel_.close(handle);
  return handleResult({0, status});
}

HandleResult DosServices::readToBuffer(uint16_t handle, std::span<uint8_t> buffer) {
  return handleResult(kernel_.read(handle, buffer));
}

HandleResult DosServices::writeFromBuffer(uint16_t handle, std::span<const uint8_t> buffer) {
  return handleResult(kernel_.write(handle, buffer));
}

HandleResult DosServices::readToString(uint16_t handle, std::string& buffer, std::size_t count) {
  const std::size_t wanted = std::min(count, buffer.size());
  return readToBuffer(handle,
                      std::span<uint8_t>(reinterpret_cast<uint8_t*>(buffer.data()), wanted));
}

uint16_t DosServices::setAttributes(std::string_view name, uint8_t attribute) {
  return kernel_.setAttributes(name, attribute).error;
}

uint16_t DosServices::setFileDateTime(uint16_t handle, uint16_t date, uint16_t time) {
  return kernel_.setFileDateTime(handle, date, time).error;
}

DiskBytes DosServices::getDiskSpace(char driveLetter) {
  uint8_t number = 0;
  if (driveLetter != ' ') {
    const char upper = driveLetter >= 'a' && driveLetter <= 'z'
                           ? static_cast<char>(driveLetter - 32)
                           : driveLetter;
    if (upper < 'A' || upper > 'Z') return {};
    number = static_cast<uint8_t>(upper - 64);
  }
  const DosResult<DiskSpace> space = kernel_.diskSpace(number);
  if (!space.ok()) return {};
  return {space.value.totalBytes, space.value.freeBytes};
}

bool DosServices::deleteFile(std::string_view name) { return !kernel_.deleteFile(name).ok(); }

FileError DosServices::probeOpen(std::string_view name) {
  const DosResult<uint16_t> opened = kernel_.open(name, OpenMode::Read);
  if (!opened.ok()) return classifyFileError(opened.status);
  return classifyFileError(kernel_.close(opened.value));
}

FileError DosServices::makeDirectory(std::string_view path) {
  return classifyFileError(kernel_.makeDirectory(path), FileOperation::MakeDirectory);
}

FileError DosServices::removeDirectory(std::string_view path) {
  return classifyFileError(kernel_.removeDirectory(path), FileOperation::RemoveDirectory);
}

FileError DosServices::changeDirectory(std::string_view path) {
  return classifyFileError(kernel_.changeDirectory(path));
}

FileError DosServices::renameFile(std::string_view from, std::string_view to) {
  return classifyFileError(kernel_.rename(from, to));
}

}  // namespace vqx
