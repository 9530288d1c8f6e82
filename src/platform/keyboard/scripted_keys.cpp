/*
 * Plays back a queue of steps in order. wait() runs the actions at the front and delivers the key
 * behind them. poll() does the same if that key is marked duringWork, and otherwise leaves the
 * queue as it was.
 */
#include "platform/keyboard/scripted_keys.h"

namespace vqx {

ScriptedKeys& ScriptedKeys::press(Key key) {
  steps_.push_back({key, {}, false});
  return *this;
}

ScriptedKeys& ScriptedKeys::press(std::initializer_list<Key> keys) {
  for (Key k : keys) press(k);
  return *this;
}

ScriptedKeys& ScriptedKeys::type(std::string_view text) {
  for (char c : text) press(Key::ch(static_cast<uint8_t>(c)));
  return *this;
}

ScriptedKeys& ScriptedKeys::typedDuringWork(Key key) {
  steps_.push_back({key, {}, true});
  return *this;
}

ScriptedKeys& ScriptedKeys::then(Action action) {
  steps_.push_back({{}, std::move(action), false});
  return *this;
}

void ScriptedKeys::runActions() {
  while (!steps_.empty() && steps_.front().action) {
    // The step leaves the queue before its action runs, so an action that adds steps or asks
    // closed() does not find itself still queued.
    Action action = std::move(steps_.front().action);
    steps_.pop_front();
    action();
  }
}

std::optional<Key> ScriptedKeys::poll() {
  // The actions before a key belong to it: they wait until that key can be delivered.
  auto next = steps_.begin();
  while (next != steps_.end() && next->action) ++next;
  if (next == steps_.end() || !next->duringWork) return std::nullopt;
  runActions();
  Key k = steps_.front().key;
  steps_.pop_front();
  ++delivered_;
  return k;
}

std::optional<Key> ScriptedKeys::wait(int) {
  runActions();
  if (steps_.empty()) return std::nullopt;
  Key k = steps_.front().key;
  steps_.pop_front();
  ++delivered_;
  return k;
}

// Actions after the last key keep the source open until a wait() has run them.
bool ScriptedKeys::closed() const { return steps_.empty(); }

}  // namespace vqx
