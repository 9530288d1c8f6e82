/*
 * Rings for a tone unless the last ring was under 100 ms ago; dropped tones do not extend that
 * wait.
 */
#include "platform/speaker/bell_speaker.h"

namespace vqx {

void BellSpeaker::tone(int, double) {
  auto t = now_();
  if (rung_ && t - last_ < std::chrono::milliseconds(100)) return;
  rung_ = true;
  last_ = t;
  ring_();
}

}  // namespace vqx
