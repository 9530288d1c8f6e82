/*
 * Reads the local date and time from the adjustable system clock, and the steady milliseconds from
 * a separate clock that setting the date does not move.
 */
#include <sys/time.h>

#include <chrono>
#include <ctime>

#include "platform/clock/clock.h"

namespace vqx {

LocalTime SystemClock::now() const {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm tm{};
  localtime_r(&tv.tv_sec, &tm);
  // tm counts years from 1900 and months from 0.
  return LocalTime{tm.tm_year + 1900,
                   tm.tm_mon + 1,
                   tm.tm_mday,
                   tm.tm_hour,
                   tm.tm_min,
                   tm.tm_sec,
                   static_cast<int>(tv.tv_usec / 1000)};
}

uint64_t SystemClock::steadyMs() const {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace vqx
