// The key wait: what reaches the terminal when keys come faster than they are handled.

#include "screen/keyboard.h"

#include <gtest/gtest.h>

#include <deque>

namespace vqx {
namespace {

// Keys typed ahead: all of them already there, for poll() and wait() alike.
class TypedAhead final : public KeySource {
 public:
  explicit TypedAhead(int count) : keys_(static_cast<std::size_t>(count), keys::DOWN) {}
  std::optional<Key> poll() override { return take(); }
  std::optional<Key> wait(int) override { return take(); }
  bool closed() const override { return keys_.empty(); }

 private:
  std::optional<Key> take() {
    if (keys_.empty()) return std::nullopt;
    Key k = keys_.front();
    keys_.pop_front();
    return k;
  }
  std::deque<Key> keys_;
};

class CountingDisplay final : public Display {
 public:
  void present(const VideoMemory&) override { ++presents; }
  int presents = 0;
};

class CountingIdle final : public IdleTask {
 public:
  void onIdle() override { ++runs; }
  int runs = 0;
};

struct Rig {
  explicit Rig(int typed) : keys(typed) {}
  TypedAhead keys;
  CountingDisplay display;
  VideoMemory video;
  FixedClock clock;
  CountingIdle idle;
  Keyboard keyboard{keys, display, video, clock, idle};

  // Waits for every key, then once more with none left.
  void handleAll(int typed) {
    for (int i = 0; i < typed; ++i) EXPECT_EQ(keyboard.wait(), keys::DOWN) << i;
    EXPECT_THROW(keyboard.wait(), InputClosed);
  }
};

TEST(Keyboard, KeysTypedAheadAreHandledBeforeTheScreenIsPresented) {
  Rig rig(1000);
  rig.handleAll(1000);
  // Only the wait that found no key drew the screen; the clock ran at every wait.
  EXPECT_EQ(rig.display.presents, 1);
  EXPECT_EQ(rig.idle.runs, 1001);
}

// Keys that keep coming while handling them takes long still show the work as it goes.
TEST(Keyboard, KeysThatNeverStopWaitingStillShowTheScreenAsItGoes) {
  Rig rig(10);
  rig.clock.setSteadyStep(Keyboard::PRESENT_INTERVAL_MS);
  rig.handleAll(10);
  EXPECT_EQ(rig.display.presents, 11);
}

}  // namespace
}  // namespace vqx
