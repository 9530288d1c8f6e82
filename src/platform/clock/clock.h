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
};

class SystemClock final : public Clock {
 public:
  LocalTime now() const override;
};

// A clock that stands still until a test moves it.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(LocalTime t = {}) : time_(t) {}
  LocalTime now() const override { return time_; }
  void set(LocalTime t) { time_ = t; }

 private:
  LocalTime time_;
};

}  // namespace vqx
