// A directory of 10,000 files of 4 KB: Copy All Files of it by the copy engine from C: to an
// empty D:, against `cp -r` of the same directory, and Compare All Files of it against that
// copy by the compare engine, against `diff -r` of the two, in the same run. Each engine run
// starts a fresh DOS layer, as a program run does, and ends with its summary answered.
// Goals: each at most 1.2 times its anchor's time (see PairedRuns).
// VQX_BENCH_SMALL_FILES sets the number of files.

#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_drive.h"
#include "bench_files.h"
#include "bench_report.h"
#include "fileops/compare.h"
#include "fileops/copy.h"
#include "platform/keyboard/scripted_keys.h"

using namespace vqx;
using bench::fail;
using bench::freshTarget;
using bench::seconds;
using bench::Stopwatch;

namespace {

constexpr std::size_t FILE_BYTES = 4096;

// The processor time, user and system, that this process (who = RUSAGE_SELF) or its
// finished children (RUSAGE_CHILDREN) have used so far: far steadier than the time on the
// clock on a busy machine, so it shows where a difference comes from.
double cpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto secs = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return secs(usage.ru_utime) + secs(usage.ru_stime);
}

// The least processor time of the runs of each side.
struct CpuTimes {
  double copyAll = 1e9, cpR = 1e9, compareAll = 1e9, diffR = 1e9;
};
CpuTimes cpu;

void keepLeast(double& least, int who, double before) {
  least = std::min(least, cpuSeconds(who) - before);
}

double copyAllOnce(const std::string& source, const std::string& target, long count) {
  freshTarget(target);
  bench::EnginesOnTwoDrives drives(source, target);
  drives.keys.press(keys::ENTER);  // the summary
  const double cpuBefore = cpuSeconds(RUSAGE_SELF);
  const auto start = Stopwatch::now();
  const CopyCount copied = copyFiles(drives.ops(), drives.job);
  const auto end = Stopwatch::now();
  keepLeast(cpu.copyAll, RUSAGE_SELF, cpuBefore);
  if (copied.filesCopied != static_cast<uint32_t>(count))
    fail("the engine did not copy every file");
  return seconds(start, end);
}

double compareAllOnce(const std::string& source, const std::string& target, long count) {
  bench::EnginesOnTwoDrives drives(source, target);
  drives.keys.press(keys::ENTER);  // the summary
  const double cpuBefore = cpuSeconds(RUSAGE_SELF);
  const auto start = Stopwatch::now();
  const CompareCount compared = compareFiles(drives.ops(), drives.job);
  const auto end = Stopwatch::now();
  keepLeast(cpu.compareAll, RUSAGE_SELF, cpuBefore);
  if (compared.pairsEqual != static_cast<uint32_t>(count) || compared.pairsNotEqual != 0)
    fail("the engine did not find every pair equal");
  return seconds(start, end);
}

double commandOnce(const std::string& command, double* leastCpu = nullptr) {
  const double cpuBefore = cpuSeconds(RUSAGE_CHILDREN);
  const auto start = Stopwatch::now();
  if (std::system(command.c_str()) != 0) fail(command + " failed");
  const double took = seconds(start, Stopwatch::now());
  if (leastCpu != nullptr) keepLeast(*leastCpu, RUSAGE_CHILDREN, cpuBefore);
  return took;
}

}  // namespace

int main() {
  const long count = bench::sizeFromEnv("VQX_BENCH_SMALL_FILES", 10000);
  char pattern[] = "/tmp/vqx-many-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  const std::string source = dir + "/src", target = dir + "/dst", same = dir + "/same";
  bench::makeDataFiles(source, count, FILE_BYTES);
  const std::string cp = "cp -r '" + source + "' '" + target + "/src'";
  const std::string diff = "diff -r '" + source + "' '" + same + "' > /dev/null";
  commandOnce("cp -r '" + source + "' '" + same + "'");
  ::sync();

  // Warm host caches for every side alike, then the runs, each side beside its anchor.
  commandOnce(diff);
  bench::PairedRuns copying, comparing;
  for (int run = 0; run < bench::runs(bench::SHORT_SIDE_RUNS); ++run) {
    copying.run([&] { return copyAllOnce(source, target, count); },
                [&] {
                  freshTarget(target);
                  return commandOnce(cp, &cpu.cpR);
                });
    // Neither compare starts while a copy before it is still being written back.
    comparing.run(
        [&] {
          ::sync();
          return compareAllOnce(source, same, count);
        },
        [&] {
          ::sync();
          return commandOnce(diff, &cpu.diffR);
        });
  }
  std::filesystem::remove_all(dir);

  const std::string files = bench::withCommas(count) + " files of 4 KB";
  std::printf("files:                       %s\n", files.c_str());
  std::printf("Copy All Files (engine):     %.3f s (processor %.3f s)\n", copying.bestSide(),
              cpu.copyAll);
  std::printf("cp -r:                       %.3f s (processor %.3f s)\n", copying.bestAnchor(),
              cpu.cpR);
  std::printf("Compare All Files (engine):  %.3f s (processor %.3f s)\n", comparing.bestSide(),
              cpu.compareAll);
  std::printf("diff -r:                     %.3f s (processor %.3f s)\n", comparing.bestAnchor(),
              cpu.diffR);
  std::printf("paired ratios, copy:           %s\n", copying.ratios().c_str());
  std::printf("paired ratios, compare:        %s\n", comparing.ratios().c_str());
  std::printf("(best of each side; a goal's figure is the median of the runs' paired ratios)\n");
  bench::reportGoal("Copy All Files of " + files + ", time against cp -r", copying.medianRatio(),
                    " x", bench::Bound::AtMost, 1.2);
  bench::reportGoal("Compare All Files of " + files + ", time against diff -r",
                    comparing.medianRatio(), " x", bench::Bound::AtMost, 1.2);
  return 0;
}
