#include "screen/keyboard.h"

namespace vqx {

Key Keyboard::wait() {
  if (listener_) listener_->beforeWait();
  for (;;) {
    // A key that is already there is handled before anything is drawn: a burst of keys then
    // costs the terminal only the screen it ends on. Work that keeps finding keys waiting is
    // still shown at the pace of long operations.
    idle_.onIdle();
    if (clock_.steadyMs() - presentedAtMs_ < PRESENT_INTERVAL_MS) {
      if (auto key = keys_.poll()) return *key;
    }
    presentScreen();
    const int untilNextSecondMs = 1000 - clock_.now().millisecond;
    if (auto key = keys_.wait(untilNextSecondMs > 0 ? untilNextSecondMs : 1)) return *key;
    if (keys_.closed()) throw InputClosed{};
  }
}

std::optional<Key> Keyboard::poll() {
  showProgress();
  std::optional<Key> key = keys_.pollBetweenSteps();
  endIfRequested();
  return key;
}

void Keyboard::showProgress() {
  if (clock_.steadyMs() - presentedAtMs_ >= PRESENT_INTERVAL_MS) presentNow();
}

void Keyboard::presentNow() {
  idle_.onIdle();
  presentScreen();
}

void Keyboard::presentScreen() {
  display_.present(video_);
  presentedAtMs_ = clock_.steadyMs();
}

}  // namespace vqx
