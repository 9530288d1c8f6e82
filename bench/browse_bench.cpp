// From Enter on a drive of 100,000 files to the panels on screen, against `ls -lU` of the
// same directory in the same run. Goal: ratio at most 0.5.
// VQX_BENCH_BROWSE_FILES sets the number of files.

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_drive.h"
#include "bench_files.h"
#include "bench_report.h"
#include "platform/keyboard/scripted_keys.h"

using namespace vqx;
using bench::seconds;
using bench::Stopwatch;

namespace {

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
  const long files = bench::sizeFromEnv("VQX_BENCH_BROWSE_FILES", 100000);
  char pattern[] = "/tmp/vqx-browse-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  bench::makeEmptyFiles(dir, files, bench::Names::Dos);
  // Warm the host caches for both sides alike, then take the best of the runs.
  lsOnce(dir);
  double browse = 1e9, ls = 1e9;
  for (int run = 0; run < bench::runs(); ++run) {
    browse = std::min(browse, browseOnce(dir));
    ls = std::min(ls, lsOnce(dir));
  }
  std::printf("files in the directory:        %ld\n", files);
  std::printf("Enter to panels on screen:     %.3f s\n", browse);
  std::printf("ls -lU of the same directory:  %.3f s\n", ls);
  std::filesystem::remove_all(dir);
  bench::reportGoal(
      "opening a directory of " + bench::withCommas(files) + " files, time against ls -lU",
      browse / ls, " x", bench::Bound::AtMost, 0.5);
  return 0;
}
