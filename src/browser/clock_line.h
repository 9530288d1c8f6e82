#pragma once
// The clock in the title row, refreshed by every wait for a key while none is there; it
// redraws only when the second has changed, and stands still while the program is busy.

#include <string>

#include "screen/keyboard.h"

namespace vqx {

class Clock;
struct ColorRoles;
struct LocalTime;
class ScreenWriter;

// " mm-dd-yy " (10 characters) and " h:mm:ss am " (13 characters) as the title row shows them.
std::string clockDateText(const LocalTime& t);
std::string clockTimeText(const LocalTime& t);

class ClockLine final : public IdleTask {
 public:
  ClockLine(ScreenWriter& screen, const ColorRoles& roles, const Clock& clock)
      : screen_(screen), roles_(roles), clock_(clock) {}

  void onIdle() override { refreshClock(); }
  void refreshClock();
  // The title row was repainted: the next refresh draws the clock even within the second.
  void invalidate() { lastClockTime_.clear(); }

 private:
  ScreenWriter& screen_;
  const ColorRoles& roles_;
  const Clock& clock_;
  std::string lastClockTime_;
};

}  // namespace vqx
