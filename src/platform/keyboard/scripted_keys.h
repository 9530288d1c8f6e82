#pragma once
// Keys for screen scenario tests. A script is a queue of keys and actions; an action runs
// just before the key after it is delivered (to remove a "disk" while a prompt waits, say).
// Keys given with typedDuringWork() are also handed to poll(), as keys typed while an
// operation runs; all others are delivered only to a waiting loop, so an operation that
// checks for Esc between files never swallows the answer meant for its next question, nor
// runs the checks placed before it.
// When the script is used up the source is closed, which ends the program run.

#include <deque>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "platform/keyboard/key_source.h"

namespace vqx {

class ScriptedKeys final : public KeySource {
 public:
  using Action = std::function<void()>;

  ScriptedKeys& press(Key key);
  ScriptedKeys& press(std::initializer_list<Key> keys);
  // Each character of text as an ordinary key.
  ScriptedKeys& type(std::string_view text);
  ScriptedKeys& typedDuringWork(Key key);
  ScriptedKeys& then(Action action);

  std::optional<Key> poll() override;
  std::optional<Key> wait(int timeoutMs) override;
  bool closed() const override;

  // Keys delivered so far, for tests that check nothing was swallowed.
  int delivered() const { return delivered_; }

 private:
  // A step is an action when it has one, else a key.
  struct Step {
    Key key;
    Action action;
    bool duringWork = false;
  };
  void runActions();
  std::deque<Step> steps_;
  int delivered_ = 0;
};

}  // namespace vqx
