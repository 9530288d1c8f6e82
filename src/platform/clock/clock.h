#pragma once
// The system date and time, local.

#include <cstdint>

namespace vqx {

struct LocalTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() const = 0;
  // Milliseconds that only ever go forward, whatever happens to the date and time: for
  // spacing out work such as screen updates during a long operation.
  virtual uint64_t steadyMs() const = 0;
};

class SystemClock final : public Clock {
 public:
  LocalTime now() const override;
  uint64_t steadyMs() const override;
};

// A clock that stands still until a test moves it. Its steady milliseconds stand still too,
// unless a test makes every reading advance them by a step.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(LocalTime t = {}) : time_(t) {}
  LocalTime now() const override { return time_; }
  uint64_t steadyMs() const override { return steadyMs_ += stepMs_; }
  void set(LocalTime t) { time_ = t; }
  void setSteadyStep(uint64_t stepMs) { stepMs_ = stepMs; }

 private:
  LocalTime time_;
  mutable uint64_t steadyMs_ = 0;
  uint64_t stepMs_ = 0;
};

}  // namespace vqx
