#pragma once
// The speaker of a terminal: every tone rings the terminal bell, at most one per 100 ms so a
// burst of refused keys does not turn into a din.

#include <chrono>
#include <functional>

#include "platform/speaker/speaker.h"

namespace vqx {

class BellSpeaker final : public Speaker {
 public:
  using Ring = std::function<void()>;
  using Now = std::function<std::chrono::steady_clock::time_point()>;

  explicit BellSpeaker(Ring ring, Now now = std::chrono::steady_clock::now)
      : ring_(std::move(ring)), now_(std::move(now)) {}
  void tone(int hz, double ticks) override;

 private:
  Ring ring_;
  Now now_;
  std::chrono::steady_clock::time_point last_{};
  bool rung_ = false;
};

}  // namespace vqx
