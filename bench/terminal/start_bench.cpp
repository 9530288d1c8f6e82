// The real program in a pseudo-terminal, started in a directory of 1,000,000 entries (half
// DOS names, half long names; none of the program's side files): the time from the start
// to the drive menu on screen, best of three with the host caches warm, beside the same in
// an empty directory. Goal: at most 0.3 s. VQX_BENCH_START_FILES sets the entries.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_files.h"
#include "bench_report.h"
#include "e2e_binary.h"
#include "pty_terminal.h"
#include "screen_texts.h"

namespace {

using vqx::e2e::PtyTerminal;
using Stopwatch = std::chrono::steady_clock;

double toDriveMenu(const std::string& dir) {
  vqx::e2e::PtyOptions options;
  options.binary = vqx::e2e::programPath();
  options.cwd = dir;
  std::string error;
  const auto start = Stopwatch::now();
  auto t = PtyTerminal::start(options, error);
  if (!t || !t->waitForText(8, 32, vqx::e2e::DRIVE_MENU, 30000)) {
    std::fprintf(stderr, "start_bench: no drive menu %s\n", error.c_str());
    std::exit(1);
  }
  const double took = std::chrono::duration<double>(Stopwatch::now() - start).count();
  t->send("\x1b");
  t->waitForText(12, 26, vqx::e2e::QUIT_QUESTION);
  t->send("Y");
  t->waitExit();
  return took;
}

double bestOfThree(const std::string& dir) {
  toDriveMenu(dir);  // warms the host caches
  double best = 1e9;
  for (int run = 0; run < 3; ++run) best = std::min(best, toDriveMenu(dir));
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
  const double empty = bestOfThree(emptyPattern);
  const double full = bestOfThree(dir);
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(emptyPattern);

  const std::string where = "a directory of " + vqx::bench::withCommas(entries) + " entries";
  std::printf("start to the drive menu, empty directory: %.3f s\n", empty);
  std::printf("start to the drive menu, %s: %.3f s\n", where.c_str(), full);
  vqx::bench::reportGoal("start in " + where + " to the drive menu", full, " s",
                         vqx::bench::Bound::AtMost, 0.3);
  return 0;
}
