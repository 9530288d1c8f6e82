#include "screen/keyboard.h"

namespace vqx {

Key Keyboard::wait() {
  for (;;) {
    idle_.onIdle();
    display_.present(video_);
    const int untilNextSecondMs = 1000 - clock_.now().millisecond;
    if (auto key = keys_.wait(untilNextSecondMs > 0 ? untilNextSecondMs : 1)) return *key;
    if (keys_.closed()) throw InputClosed{};
  }
}

}  // namespace vqx
