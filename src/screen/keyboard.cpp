#include "screen/keyboard.h"

namespace vqx {

Key Keyboard::wait() {
  for (;;) {
    idle_.onIdle();
    display_.present(video_);
    presentedAtMs_ = clock_.steadyMs();
    const int untilNextSecondMs = 1000 - clock_.now().millisecond;
    if (auto key = keys_.wait(untilNextSecondMs > 0 ? untilNextSecondMs : 1)) return *key;
    if (keys_.closed()) throw InputClosed{};
  }
}

std::optional<Key> Keyboard::poll() {
  showProgress();
  std::optional<Key> key = keys_.poll();
  endIfRequested();
  return key;
}

void Keyboard::showProgress() {
  const uint64_t nowMs = clock_.steadyMs();
  if (nowMs - presentedAtMs_ < PRESENT_INTERVAL_MS) return;
  idle_.onIdle();
  display_.present(video_);
  presentedAtMs_ = nowMs;
}

}  // namespace vqx
