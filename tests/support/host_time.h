#pragma once
// Host file stamps for tests: a local date and time as the host's clock value, set on a file
// or read back, so the dates the program shows and prints are known.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>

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

// A host file's birth time in nanoseconds; nothing where the file system does not record it.
inline std::optional<int64_t> birthNs(const std::filesystem::path& path) {
  struct statx sx {};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &sx) != 0 || !(sx.stx_mask & STATX_BTIME))
    return std::nullopt;
  return static_cast<int64_t>(sx.stx_btime.tv_sec) * 1000000000 + sx.stx_btime.tv_nsec;
}

// Birth times are only as fine as the file system's clock tick, so two files made in a row
// may share one and fall back to inode order. Returns once a file made now is born later than
// the one at path, so the next file made is too; false where births are not recorded. The
// probe is made in probeDir, which should lie outside any drive under test.
inline bool waitForLaterBirths(const std::filesystem::path& path,
                               const std::filesystem::path& probeDir) {
  const std::optional<int64_t> born = birthNs(path);
  if (!born) return false;
  const std::filesystem::path probe = probeDir / "birth-probe";
  for (int attempt = 0; attempt < 1000000; ++attempt) {
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    const std::optional<int64_t> probeBorn = birthNs(probe);
    ::unlink(probe.c_str());
    if (!probeBorn) return false;
    if (*probeBorn > *born) return true;
  }
  return false;
}

}  // namespace vqx::test
