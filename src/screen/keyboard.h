#pragma once
// Every wait for a key goes through here: the screen is presented unless a key is already
// waiting, the host sleeps until a key arrives or the clock's second changes, and the idle task
// (the clock in the title row) runs while no key is there. When the key source has closed for good
// the wait ends the program run by throwing InputClosed, which only the run's dispatcher catches.

#include <optional>

#include "platform/clock/clock.h"
#include "platform/keyboard/key_source.h"
#include "platform/video/display.h"

namespace vqx {

struct InputClosed {};

class IdleTask {
 public:
  virtual ~IdleTask() = default;
  virtual void onIdle() = 0;
};

// Work to settle before the program sits waiting for the user: a print job's held output,
// so that a prompt never stands in front of lines the printer was not yet given.
class WaitListener {
 public:
  virtual ~WaitListener() = default;
  virtual void beforeWait() = 0;
};

class Keyboard {
 public:
  Keyboard(KeySource& keys, Display& display, const VideoMemory& video, const Clock& clock,
           IdleTask& idle)
      : keys_(keys), display_(display), video_(video), clock_(clock), idle_(idle) {}

  Key wait();
  // Never waits; for long operations that look for Esc between files. Their work shows on
  // the terminal as it goes: what changed is presented, at most every PRESENT_INTERVAL_MS.
  std::optional<Key> poll();
  // poll, for the long operations that look only for Esc between two steps.
  bool escTyped() {
    const std::optional<Key> typed = poll();
    return typed && *typed == keys::ESC;
  }
  // The same showing of work, without taking a key: for work inside one file, where a typed
  // Esc waits for the file's end. The clock in the title row goes on too.
  void showProgress();
  // A request to end the program ends the run here, as input that closed does (InputClosed):
  // long work calls it between two steps, so what it leaves unfinished is undone on the way
  // out and nothing further is done.
  void endIfRequested() {
    if (keys_.endRequested()) throw InputClosed{};
  }
  // Presents the screen now. Whatever starts long work calls it once its window is painted,
  // so the window is on the terminal while the first step (a directory search that may list
  // a hundred thousand entries) runs, not only after it.
  void presentNow();
  uint64_t steadyMs() const { return clock_.steadyMs(); }
  // No key can come any more: the program is asked to end.
  bool closed() const { return keys_.closed(); }
  // At most one listener; nullptr removes it.
  void setWaitListener(WaitListener* listener) { listener_ = listener; }

  static constexpr uint64_t PRESENT_INTERVAL_MS = 50;

 private:
  KeySource& keys_;
  Display& display_;
  const VideoMemory& video_;
  const Clock& clock_;
  // Draws the screen without the idle work, which the caller has just done.
  void presentScreen();
  IdleTask& idle_;
  WaitListener* listener_ = nullptr;
  uint64_t presentedAtMs_ = 0;
};

}  // namespace vqx
