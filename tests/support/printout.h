#pragma once
// Reading printer output back in tests: lines without their CR LF, pages between page
// breaks; and host file stamps set to a chosen local time, so printed dates are known.

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vqx::test {

// The text between CR LFs; a last piece without one is kept too.
inline std::vector<std::string> printedLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    lines.emplace_back(bytes.substr(0, end));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 2);
  }
  return lines;
}

// The pages of a printout, split at its page breaks (form feed and its line end).
inline std::vector<std::string> printedPages(std::string_view bytes) {
  std::vector<std::string> pages;
  for (;;) {
    const std::size_t end = bytes.find("\f\r\n");
    pages.emplace_back(bytes.substr(0, end));
    if (end == std::string_view::npos) return pages;
    bytes.remove_prefix(end + 3);
  }
}

// Sets a host file's modification time to a local date and time.
inline bool stampHostFile(const std::filesystem::path& path, int year, int month, int day, int hour,
                          int minute, int second) {
  std::tm when{};
  when.tm_year = year - 1900;
  when.tm_mon = month - 1;
  when.tm_mday = day;
  when.tm_hour = hour;
  when.tm_min = minute;
  when.tm_sec = second;
  when.tm_isdst = -1;
  const struct timespec times[2] = {{0, UTIME_OMIT}, {std::mktime(&when), 0}};
  return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

}  // namespace vqx::test
