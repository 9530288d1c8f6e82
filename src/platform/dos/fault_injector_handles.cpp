// The handle calls of the fault-injecting kernel. A rule sees a handle call only after the
// kernel would have accepted the handle and the direction of the call.

#include <algorithm>

#include "platform/dos/fault_injector.h"
#include "platform/dos/search_state.h"
#include "platform/dos/text_lines.h"

namespace vqx {

// Looks the number up among the handles this kernel has recorded itself. Null means it never saw
// the handle opened, or has since seen it closed. Callers then pass the call straight to the inner
// kernel, which decides about the number, and no rule is consulted.
FaultInjectingKernel::Handle* FaultInjectingKernel::handle(uint16_t number) {
  const auto found = handles_.find(number);
  return found == handles_.end() ? nullptr : &found->second;
}

// Records a handle that was really opened and hands the result on unchanged. Assigning by number
// also replaces any older entry left under a number that is given out again, so its position
// starts at 0.
DosResult<uint16_t> FaultInjectingKernel::opened(DosResult<uint16_t> result, char drive,
                                                 OpenMode mode) {
  if (result.ok()) handles_[result.value] = Handle{drive, mode, 0};
  return result;
}

DosResult<uint16_t> FaultInjectingKernel::open(std::string_view path, OpenMode mode) {
  const DosStatus status = injectedOnPath(DosCall::Open, path);
  // The inner kernel is not called on an injected failure, so no file is opened and no handle is
  // recorded.
  if (!status.ok()) return {0, status};
  return opened(inner_->open(path, mode), driveOf(path), mode);
}

DosResult<uint16_t> FaultInjectingKernel::create(std::string_view path, uint8_t attr) {
  const DosStatus status = injectedOnPath(DosCall::Create, path);
  if (!status.ok()) return {0, status};
  // The entry is ReadWrite whatever the attribute byte says, so later reads and writes through the
  // handle both reach the rules.
  return opened(inner_->create(path, attr), driveOf(path), OpenMode::ReadWrite);
}

DosResult<uint16_t> FaultInjectingKernel::createNew(std::string_view path, uint8_t attr) {
  // Checked as DosCall::Create, just as create is, so a rule on that call covers both.
  const DosStatus status = injectedOnPath(DosCall::Create, path);
  if (!status.ok()) return {0, status};
  return opened(inner_->createNew(path, attr), driveOf(path), OpenMode::ReadWrite);
}

DosResult<uint16_t> FaultInjectingKernel::createCopyTarget(std::string_view source,
                                                           std::string_view targetDir,
                                                           std::string_view targetName,
                                                           uint8_t attr) {
  // The inner call is handed over as a lambda, not run here. It captures the arguments by
  // reference, so it must run before this method returns.
  return openedOnCopy(DosCall::Create, source, targetDir, OpenMode::ReadWrite, [&] {
    return inner_->createCopyTarget(source, targetDir, targetName, attr);
  });
}

DosResult<uint16_t> FaultInjectingKernel::createNewCopyTarget(std::string_view source,
                                                              std::string_view targetDir,
                                                              std::string_view targetName,
                                                              uint8_t attr) {
  return openedOnCopy(DosCall::Create, source, targetDir, OpenMode::ReadWrite, [&] {
    return inner_->createNewCopyTarget(source, targetDir, targetName, attr);
  });
}

DosResult<uint16_t> FaultInjectingKernel::openCopyTarget(std::string_view source,
                                                         std::string_view targetDir,
                                                         std::string_view targetName,
                                                         OpenMode mode) {
  // Unlike the two creating calls, this one is checked as DosCall::Open and keeps the caller's
  // mode, which later decides whether reads or writes through the handle meet a rule.
  return openedOnCopy(DosCall::Open, source, targetDir, mode,
                      [&] { return inner_->openCopyTarget(source, targetDir, targetName, mode); });
}

DosResult<std::string> FaultInjectingKernel::copyTargetName(std::string_view source,
                                                            std::string_view targetDir,
                                                            std::string_view targetName) {
  // Opens nothing, so there is no handle to record. To a rule, working out the name looks like a
  // query of attributes, as copyTargetState does.
  const DosStatus status = injectedOnCopy(DosCall::GetAttributes, source, targetDir);
  if (!status.ok()) return {{}, status};
  return inner_->copyTargetName(source, targetDir, targetName);
}

DosResult<CopyTargetState> FaultInjectingKernel::copyTargetState(std::string_view source,
                                                                 std::string_view targetDir,
                                                                 std::string_view targetName) {
  const DosStatus status = injectedOnCopy(DosCall::GetAttributes, source, targetDir);
  if (!status.ok()) return {{}, status};
  return inner_->copyTargetState(source, targetDir, targetName);
}

DosResult<uint16_t> FaultInjectingKernel::read(uint16_t number, std::span<uint8_t> buffer) {
  Handle* file = handle(number);
  // A handle open only for writing goes to the inner kernel for its answer, and no rule is used up
  // on it.
  if (file == nullptr || file->mode == OpenMode::Write) return inner_->read(number, buffer);
  const DosStatus status = injected(DosCall::Read, file->drive);
  if (!status.ok()) return {0, status};
  const DosResult<uint16_t> result = inner_->read(number, buffer);
  // The position moves by the bytes really read, not by the size of the buffer: two reads of 512
  // from a file of 700 bytes leave it at 512 and then 700. A short-write fault in transfer needs
  // it to work out how much of the source is left.
  if (result.ok()) file->position += result.value;
  return result;
}

DosResult<uint16_t> FaultInjectingKernel::write(uint16_t number, std::span<const uint8_t> data) {
  Handle* file = handle(number);
  if (file == nullptr || file->mode == OpenMode::Read) return inner_->write(number, data);
  // Asks faults_ directly instead of through injected, because ShortWrite is carried out here and
  // not turned into an error status.
  const std::optional<Fault> fault = faults_.check(DosCall::Write, file->drive);
  if (fault && *fault != Fault::ShortWrite) return {0, faultStatus(*fault)};
  // The size is capped before it is halved: half of a request more than twice LARGEST_TRANSFER
  // would still be above that limit. 100 bytes become 50 and a single byte becomes 0. The inner
  // result is returned as it is, so the caller has to notice the shortage from the count.
  if (fault) data = data.first(std::min(data.size(), LARGEST_TRANSFER) / 2);
  return inner_->write(number, data);
}

DosResult<bool> FaultInjectingKernel::readLine(uint16_t number, std::string& line) {
  const Handle* file = handle(number);
  if (file == nullptr || file->mode == OpenMode::Write) return inner_->readLine(number, line);
  // Shares DosCall::Read with read, so a rule on reading sees lines and blocks alike.
  const DosStatus status = injected(DosCall::Read, file->drive);
  if (!status.ok()) {
    // The caller's string may still hold the line before; it is emptied so that old text is not
    // taken for a line just read.
    line.clear();
    return {false, status};
  }
  return inner_->readLine(number, line);
}

DosStatus FaultInjectingKernel::writeLine(uint16_t number, std::string_view line) {
  const Handle* file = handle(number);
  if (file == nullptr || file->mode == OpenMode::Read) return inner_->writeLine(number, line);
  const std::optional<Fault> fault = faults_.check(DosCall::Write, file->drive);
  if (!fault) return inner_->writeLine(number, line);
  if (*fault != Fault::ShortWrite) return faultStatus(*fault);
  // Half of the line's bytes reach the file, and the line is not written.
  std::string text(line);
  // The line end belongs to what is halved. With an end of two bytes, a line of six characters
  // makes 8 bytes, and 4 of them are written.
  text += DOS_LINE_END;
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  const DosResult<uint16_t> put =
      inner_->write(number, bytes.first(std::min(bytes.size(), LARGEST_TRANSFER) / 2));
  // This call returns no count that could show the shortage, so a half write that succeeded is
  // reported as a general failure. If the half write failed by itself, its own status is returned
  // instead.
  return put.ok() ? DosStatus::fail(doserr::GENERAL_FAILURE) : put.status;
}

DosStatus FaultInjectingKernel::close(uint16_t number) {
  const Handle* file = handle(number);
  if (file == nullptr) return inner_->close(number);
  // The rule is asked before anything is given up. After an injected failure the handle is still
  // recorded here and still open in the inner kernel, so it can be used or closed again. The drive
  // must also be read before the erase, which ends the life of the entry.
  const DosStatus status = injected(DosCall::Close, file->drive);
  if (!status.ok()) return status;
  // Past its checks a close gives the handle up, whatever else fails.
  handles_.erase(number);
  return inner_->close(number);
}

DosStatus FaultInjectingKernel::setFileDateTime(uint16_t number, uint16_t date, uint16_t time) {
  const Handle* file = handle(number);
  // An unrecorded handle counts as success here only to let the call through; the answer then
  // comes from the inner kernel.
  const DosStatus status =
      file == nullptr ? DosStatus::success() : injected(DosCall::SetFileTime, file->drive);
  return status.ok() ? inner_->setFileDateTime(number, date, time) : status;
}

DosResult<uint32_t> FaultInjectingKernel::getFileDateTime(uint16_t number) {
  const Handle* file = handle(number);
  const DosStatus status =
      file == nullptr ? DosStatus::success() : injected(DosCall::GetFileTime, file->drive);
  if (!status.ok()) return {0, status};
  return inner_->getFileDateTime(number);
}

DosResult<std::string> FaultInjectingKernel::handleName(uint16_t number) {
  const Handle* file = handle(number);
  // Asking for the name of a handle is checked as DosCall::GetAttributes, on the drive the handle
  // was opened on.
  const DosStatus status =
      file == nullptr ? DosStatus::success() : injected(DosCall::GetAttributes, file->drive);
  if (!status.ok()) return {{}, status};
  return inner_->handleName(number);
}

DosResult<TransferCount> FaultInjectingKernel::transfer(uint16_t from, uint16_t to,
                                                        uint64_t count) {
  Handle* source = handle(from);
  Handle* target = handle(to);
  if (source == nullptr || target == nullptr || source->mode == OpenMode::Write ||
      target->mode == OpenMode::Read)
    return inner_->transfer(from, to, count);
  // Both drives go into one check, so a single rule decides about the whole transfer. Without a
  // fault the limit stays at count and the file size is not needed.
  const std::optional<Fault> fault = faults_.check(DosCall::Transfer, source->drive, target->drive);
  if (fault && *fault != Fault::ShortWrite) return {{}, faultStatus(*fault)};
  uint64_t limit = count;
  uint64_t sourceSize = 0;
  if (fault) {
    // Asked of the inner kernel directly, so this look at the size does not meet a rule of its
    // own. If it fails, nothing has been moved yet.
    const DosResult<FileStamp> stamp = inner_->handleStamp(from);
    if (!stamp.ok()) return {{}, stamp.status};
    sourceSize = stamp.value.size;
    // The guard keeps the unsigned subtraction from wrapping when the position is at or past the
    // end.
    const uint64_t left = sourceSize > source->position ? sourceSize - source->position : 0;
    // Half of what can really be moved, since half of a large count could still cover the whole
    // file. With a size of 1000, position 200 and count 5000, 800 are left and the limit is 400.
    // The position then becomes 600, short of 1000, so the target is reported full. At the end of
    // the source the limit is 0 and it is not.
    limit = std::min(count, left) / 2;
  }
  DosResult<TransferCount> result = inner_->transfer(from, to, limit);
  // Added without looking at the status, so bytes reported along with a failure still move the
  // position.
  source->position += result.value.bytes;
  // Held at half while the source goes on: the target is full.
  if (fault && result.ok() && limit < count && result.value.bytes == limit &&
      source->position < sourceSize)
    result.value.targetFull = true;
  return result;
}

DosStatus FaultInjectingKernel::findNext(DosSearch& search, DosDirEntry& entry) {
  // Only a search that reached its directory has a drive for a rule to see.
  if (search.state() != nullptr && search.state()->drive != 0) {
    // On an injected failure the inner search is not advanced and the entry is not filled in, so a
    // repeated call asks for the same entry.
    const DosStatus status = injected(DosCall::FindNext, search.state()->drive);
    if (!status.ok()) return status;
  }
  return inner_->findNext(search, entry);
}

}  // namespace vqx
