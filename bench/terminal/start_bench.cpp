// The real program in a pseudo-terminal, started in a directory of 1,000,000 entries (half
// DOS names, half long names; none of the program's side files): the time from the start
// to the drive menu on screen, best of the runs (VQX_BENCH_RUNS, 3) with the host caches warm,
// beside the same in an empty directory. Goal: at most 0.3 s. VQX_BENCH_START_FILES sets the
// entries.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_files.h"
#include "bench_report.h"
#include "program_in_pty.h"

namespace {

using vqx::bench::Stopwatch;

double toDriveMenu(const std::string& dir) {
  const auto start = Stopwatch::now();
  auto t = vqx::bench::startAtDriveMenu(dir);
  const double took = vqx::bench::seconds(start, Stopwatch::now());
  vqx::bench::quit(*t);
  return took;
}

double bestRun(const std::string& dir) {
  toDriveMenu(dir);  // warms the host caches
  double best = 1e9;
  for (int run = 0; run < vqx::bench::runs(); ++run) best = std::min(best, toDriveMenu(dir));
  return best;
}

}  // namespace

int main() {
  const long entries = vqx::bench::sizeFromEnv("VQX_BENCH_START_FILES", 1000000);
  char pattern[] = "/tmp/vqx-start-XXXXXX";
  char emptyPattern[] = "/tmp/vqx-start-XXXXXX";
  if (mkdtemp(pattern) == nullptr || mkdtemp(emptyPattern) == nullptr) return 1;
  const std::string dir = pattern;
  vqx::bench::makeEmptyFiles(dir, entries, vqx::bench::Names::Mixed);
  const double empty = bestRun(emptyPattern);
  const double full = bestRun(dir);
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(emptyPattern);

  const std::string where = "a directory of " + vqx::bench::withCommas(entries) + " entries";
  std::printf("start to the drive menu, empty directory: %.3f s\n", empty);
  std::printf("start to the drive menu, %s: %.3f s\n", where.c_str(), full);
  vqx::bench::reportGoal("start in " + where + " to the drive menu", full, " s",
                         vqx::bench::Bound::AtMost, 0.3);
  return 0;
}
