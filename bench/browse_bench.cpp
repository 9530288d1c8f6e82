// From Enter on a drive of 100,000 files to the panels on screen, against `ls -lU` of the
// same directory in the same run. Goal: ratio at most 1.5.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_drive.h"
#include "platform/keyboard/scripted_keys.h"

using namespace vqx;
using bench::seconds;
using bench::Stopwatch;

namespace {

constexpr int FILES = 100000;

double browseOnce(const std::string& dir) {
  bench::ProgramOnDrive program(dir);
  ScriptedKeys script;
  Stopwatch::time_point start, end;
  script.press({keys::DOWN, keys::DOWN});
  script.then([&] { start = Stopwatch::now(); });
  script.press(keys::ENTER);
  script.then([&] { end = Stopwatch::now(); });
  script.press(keys::DOWN);
  program.run(script);
  if (program.video.text(8, 21, 10) == "-NO FILES-") {
    std::fprintf(stderr, "the file panel stayed empty\n");
    std::exit(1);
  }
  return seconds(start, end);
}

double lsOnce(const std::string& dir) {
  const std::string command = "ls -lU '" + dir + "' > /dev/null";
  auto start = Stopwatch::now();
  if (std::system(command.c_str()) != 0) std::exit(1);
  return seconds(start, Stopwatch::now());
}

}  // namespace

int main() {
  char pattern[] = "/tmp/vqx-browse-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  for (int i = 0; i < FILES; ++i) {
    const std::string name = dir + "/file" + std::to_string(i) + ".dat";
    int fd = ::open(name.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd < 0) return 1;
    ::close(fd);
  }
  // Warm the host caches for both sides alike, then take the best of three.
  lsOnce(dir);
  double browse = 1e9, ls = 1e9;
  for (int run = 0; run < 3; ++run) {
    browse = std::min(browse, browseOnce(dir));
    ls = std::min(ls, lsOnce(dir));
  }
  std::printf("files in the directory:        %d\n", FILES);
  std::printf("Enter to panels on screen:     %.3f s\n", browse);
  std::printf("ls -lU of the same directory:  %.3f s\n", ls);
  std::printf("ratio:                         %.2f (goal: at most 1.5)\n", browse / ls);
  std::filesystem::remove_all(dir);
  return 0;
}
