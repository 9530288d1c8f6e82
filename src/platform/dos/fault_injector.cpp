/*
 * Asks the fault rules about a call before handing it to the wrapped kernel. A method works out
 * the drive, lets the injector count the call, and on a picked fault returns the matching critical
 * error instead of making the kernel's own call. Where no mapped drive is found the rules are
 * skipped, so the kernel answers with its own error. Rule counters advance with each check, so the
 * number and order of checks decide which calls fail.
 */
#include "platform/dos/fault_injector.h"

namespace vqx {

// A matching rule counts the call even when an earlier rule has already supplied the fault; the
// first failing rule in the order added wins. The call adds at most one to met_, however many
// rules pick it.
std::optional<Fault> FaultInjector::check(DosCall call, char drive, char otherDrive) {
  std::optional<Fault> hit;
  for (Armed& armed : rules_) {
    const FaultRule& rule = armed.rule;
    if ((rule.call != DosCall::Any && rule.call != call) ||
        (rule.drive != 0 && rule.drive != drive && rule.drive != otherDrive)) {
      continue;
    }
    ++armed.seen;
    // With skip 2 and count 3, matching calls 3 to 5 fail. With skip 2 and a negative count, every
    // matching call from the third on fails; a count of 0 fails none.
    const bool failing =
        armed.seen > rule.skip && (rule.count < 0 || armed.seen <= rule.skip + rule.count);
    if (failing && !hit) hit = rule.fault;
  }
  if (hit) ++met_;
  return hit;
}

DosStatus faultStatus(Fault fault) {
  switch (fault) {
    case Fault::NotReady:
      return DosStatus::criticalError(critical::NOT_READY);
    case Fault::WriteProtected:
      return DosStatus::criticalError(critical::WRITE_PROTECTED);
    case Fault::IoError:
      return DosStatus::criticalError(critical::GENERAL_FAILURE);
    case Fault::ShortWrite:
      break;
  }
  return DosStatus::success();
}

char FaultInjectingKernel::mapped(char letter) const {
  if (letter == 0) return inner_->currentDrive();
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return 0;
  // The kernel's answer for the drive's current directory serves as the test of whether the letter
  // is mapped.
  return inner_->currentDirectory(letter).ok() ? letter : 0;
}

char FaultInjectingKernel::driveOf(std::string_view path) const {
  if (path.size() < 2 || path[1] != ':') return mapped(0);
  // A NUL before the colon is no letter, not the 0 that stands for the current drive.
  return path[0] == '\0' ? 0 : mapped(path[0]);
}

DosStatus FaultInjectingKernel::injected(DosCall call, char drive) {
  const std::optional<Fault> fault = faults_.check(call, drive);
  // A ShortWrite picked here still uses up one of its rule's count, but the call goes on.
  if (!fault || *fault == Fault::ShortWrite) return DosStatus::success();
  return faultStatus(*fault);
}

DosStatus FaultInjectingKernel::injectedOnPath(DosCall call, std::string_view path) {
  const char drive = driveOf(path);
  return drive == 0 ? DosStatus::success() : injected(call, drive);
}

// A rule for every drive can count one copy call twice, once for each side. With skip 1 and count
// 1 it lets the source side pass and fails the call at the target, provided both drives are mapped
// and the source is reached.
DosStatus FaultInjectingKernel::injectedOnCopy(DosCall call, std::string_view source,
                                               std::string_view targetDir) {
  const char sourceDrive = driveOf(source);
  if (sourceDrive == 0) return DosStatus::success();
  const DosStatus status = injected(call, sourceDrive);
  // The target is looked at only once the source was reached: its drive ready, its path
  // there to walk.
  if (!status.ok() || !inner_->hostPath(source).ok()) return status;
  return injectedOnPath(call, targetDir);
}

// A picked fault returns before the kernel is asked, so the current directory stays as it was.
DosStatus FaultInjectingKernel::changeDirectory(std::string_view path) {
  const DosStatus status = injectedOnPath(DosCall::ChangeDir, path);
  return status.ok() ? inner_->changeDirectory(path) : status;
}

DosResult<DiskSpace> FaultInjectingKernel::diskSpace(uint8_t driveNumber) {
  // Number 0 means the current drive and 1 to 26 mean A to Z, so 3 asks for C. A higher number
  // gives no drive and reaches the kernel without meeting a rule.
  const char drive = driveNumber == 0    ? mapped(0)
                     : driveNumber <= 26 ? mapped(static_cast<char>('A' + driveNumber - 1))
                                         : 0;
  const DosStatus status = drive == 0 ? DosStatus::success() : injected(DosCall::DiskFree, drive);
  if (!status.ok()) return {{}, status};
  return inner_->diskSpace(driveNumber);
}

DosStatus FaultInjectingKernel::flushDrive(char letter) {
  const char drive = mapped(letter);
  const DosStatus status = drive == 0 ? DosStatus::success() : injected(DosCall::Flush, drive);
  return status.ok() ? inner_->flushDrive(letter) : status;
}

DosStatus FaultInjectingKernel::findFirstRequiring(std::string_view pattern, uint8_t attrMask,
                                                   uint8_t required, DosSearch& search,
                                                   DosDirEntry& entry) {
  const DosStatus status = injectedOnPath(DosCall::FindFirst, pattern);
  if (status.ok()) return inner_->findFirstRequiring(pattern, attrMask, required, search, entry);
  // A find first that fails ends the search under way, whatever failed it.
  search.reset();
  return status;
}

DosResult<uint8_t> FaultInjectingKernel::getAttributes(std::string_view path) {
  const DosStatus status = injectedOnPath(DosCall::GetAttributes, path);
  // The 0 only fills the value beside a failed status; it is no attribute reading.
  if (!status.ok()) return {0, status};
  return inner_->getAttributes(path);
}

DosStatus FaultInjectingKernel::setAttributes(std::string_view path, uint8_t attr) {
  const DosStatus status = injectedOnPath(DosCall::SetAttributes, path);
  return status.ok() ? inner_->setAttributes(path, attr) : status;
}

DosStatus FaultInjectingKernel::deleteFile(std::string_view path) {
  const DosStatus status = injectedOnPath(DosCall::Delete, path);
  return status.ok() ? inner_->deleteFile(path) : status;
}

DosStatus FaultInjectingKernel::makeDirectory(std::string_view path) {
  const DosStatus status = injectedOnPath(DosCall::MakeDir, path);
  return status.ok() ? inner_->makeDirectory(path) : status;
}

DosStatus FaultInjectingKernel::removeDirectory(std::string_view path) {
  const DosStatus status = injectedOnPath(DosCall::RemoveDir, path);
  return status.ok() ? inner_->removeDirectory(path) : status;
}

DosStatus FaultInjectingKernel::rename(std::string_view from, std::string_view to) {
  // Both drives are known, and the same, before a rule sees the call.
  const char drive = driveOf(from);
  // A rename from C: to D:, or from an unmapped drive, counts against no rule and goes straight to
  // the kernel. Only one check is made for both paths, so a rule for every drive counts a rename
  // once.
  if (drive != 0 && drive == driveOf(to)) {
    const DosStatus status = injected(DosCall::Rename, drive);
    if (!status.ok()) return status;
  }
  return inner_->rename(from, to);
}

}  // namespace vqx
