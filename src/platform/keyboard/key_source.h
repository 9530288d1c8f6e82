#pragma once
// The keyboard. poll() never waits: long operations call it between files to notice Esc.
// wait() sleeps in the host until a key arrives or the timeout passes, so waiting costs no
// CPU. closed() turns true when no key can ever come again: the scripted keys of a test are
// used up, or the terminal asked the program to end (SIGINT, SIGTERM, SIGHUP).

#include <optional>

#include "platform/keyboard/key.h"

namespace vqx {

class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual std::optional<Key> poll() = 0;
  // poll, for long work that looks for Esc between its steps, many thousand times a second:
  // a source may ask its host less often, as long as a key still takes effect at once to
  // the user.
  virtual std::optional<Key> pollBetweenSteps() { return poll(); }
  virtual std::optional<Key> wait(int timeoutMs) = 0;
  virtual bool closed() const = 0;
  // Whether the program was asked to end (a termination signal): long work asks between two
  // steps, without taking a key. Scripted keys are never asked to end.
  virtual bool endRequested() { return false; }
};

}  // namespace vqx
