#include "platform/dos/fault_injector.h"

namespace vqx {

std::optional<Fault> FaultInjector::check(DosCall call, char drive, char otherDrive) {
  std::optional<Fault> hit;
  for (Armed& armed : rules_) {
    const FaultRule& rule = armed.rule;
    if ((rule.call != DosCall::Any && rule.call != call) ||
        (rule.drive != 0 && rule.drive != drive && rule.drive != otherDrive)) {
      continue;
    }
    ++armed.seen;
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

}  // namespace vqx
