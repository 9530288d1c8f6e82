// A drive of 1,000,000 files: opening it in the program (Enter on the drive to the panels on
// screen) with the memory the process holds then and at its peak, and the erase walk over
// it: one find first snapshot, then each file deleted by its DOS name with a find next in
// between, measured in the layer and in the program's Erase All Files (the longest time
// between two looks for Esc).
// Goals: at most 120 bytes resident per host entry, 130 MB in all after the opening, peak at
// most 1.2 times that; Esc taking effect within 0.2 s.
//
// dos_scale [DIR]: DIR, when given, is a directory of files to use as it is (the erase walk
// puts back what it removed); otherwise one is made in /tmp and removed at the end.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "bench_drive.h"
#include "platform/keyboard/scripted_keys.h"

using namespace vqx;
using bench::seconds;
using bench::Stopwatch;

namespace {

constexpr int FILES = 1000000;
constexpr int ERASED = 20000;

// VmRSS or VmHWM of this process, in bytes.
uint64_t statusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return std::stoull(line.substr(prefix.size())) * 1024;
  return 0;
}

void resetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

void makeFiles(const std::string& dir) {
  for (int i = 0; i < FILES; ++i) {
    // Half valid DOS names, half long names that need aliases of one stem.
    std::string path = dir;
    path += i % 2 == 0 ? "/f" : "/long file name ";
    path += std::to_string(i);
    path += i % 2 == 0 ? ".txt" : ".text";
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd < 0) std::exit(1);
    ::close(fd);
  }
}

void openInTheProgram(const std::string& dir, std::size_t entries) {
  const uint64_t before = statusBytes("VmRSS");
  resetPeak();
  bench::ProgramOnDrive program(dir);
  ScriptedKeys script;
  Stopwatch::time_point start, end;
  uint64_t resident = 0, peak = 0;
  script.press({keys::DOWN, keys::DOWN});
  script.then([&] { start = Stopwatch::now(); });
  script.press(keys::ENTER);
  script.then([&] {
    end = Stopwatch::now();
    resident = statusBytes("VmRSS");
    peak = statusBytes("VmHWM");
  });
  script.press(keys::DOWN);
  const Stopwatch::time_point launched = Stopwatch::now();
  program.run(script);
  if (program.video.text(8, 21, 10) == "-NO FILES-") {
    std::fprintf(stderr, "the file panel stayed empty\n");
    std::exit(1);
  }
  const double mb = 1024.0 * 1024.0;
  // The side files in the start directory are looked up at start-up, which already reads
  // its names; Enter then lists it.
  std::printf("opening the drive:             %.3f s from Enter, %.3f s from start-up\n",
              seconds(start, end), seconds(launched, end));
  std::printf(
      "resident after opening:        %.1f MB (%.1f MB before), %.1f bytes per entry "
      "(goal: at most 120, 130 MB in all)\n",
      resident / mb, before / mb, double(resident - before) / double(entries));
  std::printf("peak while opening:            %.1f MB, %.2f times resident (goal: at most 1.2)\n",
              peak / mb, double(peak) / double(resident));
}

std::vector<std::string> hostNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(dir))
    names.push_back(item.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void putBack(const std::string& dir, const std::vector<std::string>& before) {
  const std::vector<std::string> after = hostNames(dir);
  std::vector<std::string> gone;
  std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                      std::back_inserter(gone));
  for (const std::string& name : gone) {
    const int fd = ::open((dir + "/" + name).c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0) ::close(fd);
  }
}

// Keys for Erase All Files of the open directory; the walk's looks for Esc are timed, and
// the ERASED-th is answered with Esc.
class EraseKeys final : public KeySource {
 public:
  std::optional<Key> poll() override {
    if (next_ <= confirm_) return std::nullopt;
    const Stopwatch::time_point now = Stopwatch::now();
    if (polls_ > 0) longestGap = std::max(longestGap, seconds(lastPoll_, now));
    lastPoll_ = now;
    if (++polls_ == 1) firstPoll = now;
    if (polls_ != ERASED) return std::nullopt;
    escPressed = now;
    return keys::ESC;
  }
  std::optional<Key> wait(int) override {
    if (polls_ >= ERASED && !escSeen) {
      escSeen = true;
      escShown = Stopwatch::now();
    }
    if (next_ >= script_.size()) return std::nullopt;
    if (next_ == confirm_) started = Stopwatch::now();
    return script_[next_++];
  }
  bool closed() const override { return next_ >= script_.size(); }

  double longestGap = 0;
  Stopwatch::time_point started, firstPoll, escPressed, escShown;
  bool escSeen = false;

 private:
  // The drive, a key for the message that not all files fit the lists, the directory menu
  // on "(current)", its item 8, Y, and a key after the count.
  std::vector<Key> script_ = {keys::DOWN, keys::DOWN, keys::ENTER, keys::ENTER,  keys::ENTER,
                              keys::DOWN, keys::DOWN, keys::DOWN,  keys::DOWN,   keys::DOWN,
                              keys::DOWN, keys::DOWN, keys::ENTER, Key::ch('Y'), keys::ENTER};
  std::size_t confirm_ = 13;
  std::size_t next_ = 0;
  int polls_ = 0;
  Stopwatch::time_point lastPoll_;
};

void eraseInTheProgram(const std::string& dir) {
  const std::vector<std::string> before = hostNames(dir);
  bench::ProgramOnDrive program(dir);
  EraseKeys keys;
  program.run(keys);
  putBack(dir, before);
  if (!keys.escSeen) {
    std::fprintf(stderr, "the erase walk did not run\n");
    std::exit(1);
  }
  std::printf(
      "program erase walk:            first file %.3f s after the confirmation, longest "
      "time between two looks for Esc %.3f ms, Esc to the count %.3f ms "
      "(goal: at most 200 ms)\n",
      seconds(keys.started, keys.firstPoll), keys.longestGap * 1e3,
      seconds(keys.escPressed, keys.escShown) * 1e3);
}

void eraseWalk(const std::string& dir) {
  auto kernel = bench::kernelOver(dir);
  DosSearch search;
  DosDirEntry entry;
  auto start = Stopwatch::now();
  DosStatus found = kernel->findFirst("C:\\*.*", 0x13, search, entry);
  const double findFirst = seconds(start, Stopwatch::now());
  std::vector<std::string> erased;
  double longest = 0, total = 0, first = 0;
  for (int i = 0; i < ERASED && found.ok(); ++i) {
    start = Stopwatch::now();
    const std::string path = "C:\\" + entry.name;
    const std::string host = kernel->hostPath(path).value;
    if (!kernel->deleteFile(path).ok()) {
      std::fprintf(stderr, "could not delete %s\n", path.c_str());
      std::exit(1);
    }
    found = kernel->findNext(search, entry);
    const double step = seconds(start, Stopwatch::now());
    erased.push_back(host);
    if (i == 0) first = step;
    longest = std::max(longest, step);
    total += step;
  }
  std::printf("find first over the drive:     %.3f s\n", findFirst);
  std::printf(
      "erase walk, %d files:       first step %.3f ms, mean %.4f ms, longest %.3f ms "
      "(goal: at most 200 ms)\n",
      static_cast<int>(erased.size()), first * 1e3, total / erased.size() * 1e3, longest * 1e3);
  for (const std::string& host : erased) {
    const int fd = ::open(host.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0) ::close(fd);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir;
  const bool own = argc < 2;
  if (own) {
    char pattern[] = "/tmp/vqx-scale-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    dir = pattern;
    makeFiles(dir);
  } else {
    dir = argv[1];
  }
  std::size_t entries = 0;
  for (auto it = std::filesystem::directory_iterator(dir);
       it != std::filesystem::directory_iterator(); ++it)
    ++entries;
  std::printf("files in the directory:        %zu\n", entries);
  openInTheProgram(dir, entries);
  eraseWalk(dir);
  eraseInTheProgram(dir);
  if (own) std::filesystem::remove_all(dir);
  return 0;
}
