#pragma once
// The faults tests inject into chosen calls.

#include <optional>
#include <vector>

#include "platform/dos/dos_kernel.h"

namespace vqx {

class FaultInjector {
 public:
  void add(const FaultRule& rule) { rules_.push_back({rule, 0}); }
  void clear() { rules_.clear(); }
  // The fault this call meets, counting it against every rule it matches. A call between
  // two drives (a transfer) matches the rules of either.
  std::optional<Fault> check(DosCall call, char drive, char otherDrive = 0);
  int met() const { return met_; }

 private:
  struct Armed {
    FaultRule rule;
    int seen = 0;
  };
  std::vector<Armed> rules_;
  int met_ = 0;
};

// The critical error a fault stands for (a short write is no error).
DosStatus faultStatus(Fault fault);

}  // namespace vqx
