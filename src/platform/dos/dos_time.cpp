#include "platform/dos/dos_time.h"

namespace vqx {

namespace {
constexpr int FIRST_YEAR = 1980;
constexpr int LAST_YEAR = 2107;
constexpr DosDateTime FIRST = {(1 << 5) | 1, 0};
constexpr DosDateTime LAST = {((LAST_YEAR - FIRST_YEAR) << 9) | (12 << 5) | 31,
                              (23 << 11) | (59 << 5) | 29};
}  // namespace

namespace {

// Local time changes its offset only at quarter hours, and the files of one listing mostly
// share a few of them: the conversion of the quarter's start is kept.
constexpr std::time_t QUARTER_HOUR = 900;

bool localTime(std::time_t seconds, std::tm& local) {
  thread_local std::time_t cachedQuarter = -1;
  thread_local std::tm cachedStart{};
  const std::time_t quarter = seconds / QUARTER_HOUR;
  if (seconds >= 0 && quarter != cachedQuarter) {
    const std::time_t start = quarter * QUARTER_HOUR;
    if (localtime_r(&start, &cachedStart) == nullptr) return false;
    cachedQuarter = quarter;
  }
  if (seconds < 0) return localtime_r(&seconds, &local) != nullptr;
  const int offset = static_cast<int>(seconds - quarter * QUARTER_HOUR);
  local = cachedStart;
  local.tm_sec += offset % 60;
  local.tm_min += offset / 60;
  return true;
}

}  // namespace

DosDateTime toDosDateTime(std::time_t seconds) {
  std::tm local{};
  if (!localTime(seconds, local)) return FIRST;
  const int year = local.tm_year + 1900;
  if (year < FIRST_YEAR) return FIRST;
  if (year > LAST_YEAR) return LAST;
  DosDateTime out;
  out.date =
      static_cast<uint16_t>(((year - FIRST_YEAR) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  out.time =
      static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  return out;
}

std::time_t fromDosDateTime(uint16_t date, uint16_t time) {
  // A copy gives many files the one date and time, and the zone reads its rules anew at
  // every conversion: the last conversion is kept.
  thread_local uint32_t cachedStamp = 0;
  thread_local std::time_t cachedSeconds = 0;
  const uint32_t stamp = uint32_t{date} << 16 | time;
  if (stamp == cachedStamp && stamp != 0) return cachedSeconds;
  std::tm local{};
  local.tm_year = FIRST_YEAR + (date >> 9) - 1900;
  local.tm_mon = ((date >> 5) & 0x0F) - 1;
  local.tm_mday = date & 0x1F;
  local.tm_hour = time >> 11;
  local.tm_min = (time >> 5) & 0x3F;
  local.tm_sec = (time & 0x1F) * 2;
  local.tm_isdst = -1;
  cachedSeconds = std::mktime(&local);
  cachedStamp = stamp;
  return cachedSeconds;
}

}  // namespace vqx
