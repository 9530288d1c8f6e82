// Copy All Files and Compare All Files of a directory of 10,000 files of 4 KB as a user runs
// them: the real program in a pseudo-terminal, from the Enter on the target path to the
// count on the terminal; against `cp -r` of the directory and `diff -r` of it and its copy,
// in the same run. The directory is C:\SRC; its copy is drive D:, the empty target E:.
// Each run a fresh program; the goals, each at most 1.2 times its anchor, are measured as
// PairedRuns describes. VQX_BENCH_SMALL_FILES sets the number of files.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "bench_files.h"
#include "bench_report.h"
#include "program_in_pty.h"

namespace {

using vqx::bench::failOn;
using vqx::bench::seconds;
using vqx::bench::Stopwatch;
using vqx::e2e::DOWN;
using vqx::e2e::ENTER;
using vqx::e2e::PtyTerminal;

struct Dirs {
  std::string root, start, source, same, target;
};

void freshDir(const std::string& dir) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ::sync();
}

// Item `downs` + 1 of the directory menu on SRC, its target drive typed over the proposed
// "C:\"; the time from the Enter on the target to `done` on screen at (row, col).
double runItem(const Dirs& d, int downs, char drive, int row, int col, const std::string& done,
               const std::function<bool(const PtyTerminal&)>& right) {
  auto t = vqx::bench::startAtDriveMenu(
      d.start, {"--drive", "D=" + d.same, "--drive", "E=" + d.target, "--quiet"});
  t->send(std::string(DOWN) + DOWN + ENTER);  // C:
  if (!t->waitForText(9, 3, "SRC         ", 30000)) failOn("no SRC", t.get());
  t->send(std::string(DOWN) + ENTER);
  if (!t->waitForText(9, 16, " Copy All Files       ")) failOn("no directory menu", t.get());
  std::string keys;
  for (int i = 0; i < downs; ++i) keys += DOWN;
  t->send(keys + ENTER);
  if (!t->waitForText(13, 9, "C:\\ ")) failOn("no target prompt", t.get());
  t->send(std::string("\x7f") + drive);
  t->waitForQuiet(100);
  const auto start = Stopwatch::now();
  t->send(ENTER);
  if (!t->waitForText(row, col, done, 300000)) failOn("the operation did not end", t.get());
  const double took = seconds(start, Stopwatch::now());
  // The rest of the message may come in a later piece.
  if (!t->waitFor([&] { return right(*t); })) failOn("the count is not what it should be", t.get());
  t->send(ENTER);  // the count
  t->waitForQuiet(100);
  t->send("\x1b");  // the menu
  t->waitForQuiet(100);
  vqx::bench::quit(*t);
  return took;
}

double commandOnce(const std::string& command) {
  const auto start = Stopwatch::now();
  if (std::system(command.c_str()) != 0) failOn(command.c_str());
  return seconds(start, Stopwatch::now());
}

}  // namespace

int main() {
  const long count = vqx::bench::sizeFromEnv("VQX_BENCH_SMALL_FILES", 10000);
  char pattern[] = "/tmp/vqx-manyterm-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string root = pattern;
  const Dirs d{root, root + "/c", root + "/c/SRC", root + "/same", root + "/target"};
  vqx::bench::makeDataFiles(d.source, count, 4096);
  vqx::bench::makeDataFiles(d.same, count, 4096);
  freshDir(d.target);
  const std::string cp = "cp -r '" + d.source + "' '" + d.target + "/SRC'";
  const std::string diff = "diff -r '" + d.source + "' '" + d.same + "' > /dev/null";
  const std::string copied =
      "PROCESS COMPLETE - NUMBER OF FILES COPIED = " + std::to_string(count) + " ";
  commandOnce(diff);  // warm host caches for every side alike

  vqx::bench::PairedRuns copying, comparing;
  for (int run = 0; run < vqx::bench::runs(vqx::bench::SHORT_SIDE_RUNS); ++run) {
    copying.run(
        [&] {
          freshDir(d.target);
          return runItem(d, 1, 'e', 18, 16, copied, [&](const PtyTerminal&) {
            return std::distance(std::filesystem::directory_iterator(d.target),
                                 std::filesystem::directory_iterator()) == count;
          });
        },
        [&] {
          freshDir(d.target);
          return commandOnce(cp);
        });
    // Neither compare starts while a copy before it is still being written back.
    comparing.run(
        [&] {
          ::sync();
          return runItem(d, 5, 'd', 15, 22, "   COMPARE PROCESS COMPLETE",
                         [](const PtyTerminal& t) {
                           return t.text(18, 22, 32) == "FILES COMPARED NOT EQUAL -     0";
                         });
        },
        [&] {
          ::sync();
          return commandOnce(diff);
        });
  }
  std::filesystem::remove_all(root);

  const std::string files = vqx::bench::withCommas(count) + " files of 4 KB";
  std::printf("files:                          %s\n", files.c_str());
  std::printf("Copy All Files, terminal:       %.3f s (cp -r %.3f s)\n", copying.bestSide(),
              copying.bestAnchor());
  std::printf("Compare All Files, terminal:    %.3f s (diff -r %.3f s)\n", comparing.bestSide(),
              comparing.bestAnchor());
  std::printf("paired ratios, copy:           %s\n", copying.ratios().c_str());
  std::printf("paired ratios, compare:        %s\n", comparing.ratios().c_str());
  std::printf("(best of each side; a goal's figure is the median of the runs' paired ratios)\n");
  vqx::bench::reportGoal("Copy All Files of " + files + " through the terminal, time against cp -r",
                         copying.medianRatio(), " x", vqx::bench::Bound::AtMost, 1.2);
  vqx::bench::reportGoal(
      "Compare All Files of " + files + " through the terminal, time against diff -r",
      comparing.medianRatio(), " x", vqx::bench::Bound::AtMost, 1.2);
  return 0;
}
