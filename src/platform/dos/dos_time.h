#pragma once
// DOS date and time words from and to host time stamps, in local time.

#include <cstdint>
#include <ctime>

namespace vqx {

struct DosDateTime {
  uint16_t date = 0;
  uint16_t time = 0;
};

// Seconds rounded down to even; before 1980 shows as 1980-01-01 00:00:00, after 2107 as the
// last DOS date and time.
DosDateTime toDosDateTime(std::time_t seconds);
std::time_t fromDosDateTime(uint16_t date, uint16_t time);

}  // namespace vqx
