#pragma once
// The signals a terminal session cares about. Handlers only set flags (the program's wait
// loop acts on them); a crash signal puts the terminal back with async-signal-safe calls and
// then takes its default course.

#include <signal.h>

#include <array>

namespace vqx {

// Installs the handlers for its lifetime and blocks the session's signals: they are delivered
// only while the session sleeps in ppoll() with waitMask(), so drawing is never cut short.
class SessionSignals {
 public:
  static constexpr std::size_t HANDLED_COUNT = 13;

  SessionSignals();
  ~SessionSignals();
  SessionSignals(const SessionSignals&) = delete;
  SessionSignals& operator=(const SessionSignals&) = delete;

  const sigset_t& waitMask() const { return mask_; }

  // SIGINT, SIGTERM or SIGHUP, once one arrived; 0 before.
  static int terminationSignal();
  // Whether the window size changed since the last call.
  static bool takeResize();

 private:
  sigset_t mask_;
  std::array<struct sigaction, HANDLED_COUNT> previous_;
};

}  // namespace vqx
