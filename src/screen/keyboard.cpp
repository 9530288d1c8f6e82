#include "screen/keyboard.h"

namespace vqx {

Key Keyboard::wait() {
  for (;;) {
    presentNow();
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
  if (clock_.steadyMs() - presentedAtMs_ >= PRESENT_INTERVAL_MS) presentNow();
}

void Keyboard::presentNow() {
  idle_.onIdle();
  display_.present(video_);
  presentedAtMs_ = clock_.steadyMs();
}

}  // namespace vqx
