#pragma once
// Host file stamps for tests: a local date and time as the host's clock value, set on a file
// or read back, so the dates the program shows and prints are known.

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>

namespace vqx::test {

inline std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Sets a host file's modification time; false when the host refused.
inline bool stampHostFile(const std::filesystem::path& path, std::time_t when) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
  return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

inline bool stampHostFile(const std::filesystem::path& path, int year, int month, int day, int hour,
                          int minute, int second) {
  return stampHostFile(path, localTime(year, month, day, hour, minute, second));
}

inline std::time_t hostTime(const std::filesystem::path& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return -1;
  return st.st_mtime;
}

}  // namespace vqx::test
