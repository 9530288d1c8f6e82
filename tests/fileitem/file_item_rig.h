#pragma once
// A file of drive C: highlighted with the file process menu drawn over the panels, as the
// file items start from, and the host's view of a file: its modification time (local, as
// the DOS layer reads and sets it) and its DOS attribute.

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

#include "support/fileops_rig.h"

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

inline void setHostTime(const std::filesystem::path& path, std::time_t when) {
  const struct timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

inline std::time_t hostTime(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mtime;
}

struct ItemRig : FileOpsRig {
  // Shows C:, highlights the file of that DOS name, draws the file menu and the clock, as
  // the screen is when an item is chosen; returns the file's position.
  int open(const std::string& dosName) {
    show();
    const int pos = filePos(dosName);
    highlightFile(pos);
    paintFileLine(browser, pos, pos, true, FileLineMode::NameOnly);
    menus.drawFileMenu();
    clockLine.refreshClock();
    return pos;
  }
  std::optional<Resume> choose(FileMenuItem item) {
    return run([&] { return menus.chooseFileItem(item); });
  }
  uint8_t attributes(const std::string& dosPath) {
    const DosReply<uint8_t> got = dos.getAttributes(dosPath);
    EXPECT_TRUE(got.ok()) << dosPath;
    return got.value;
  }
};

}  // namespace vqx::test
