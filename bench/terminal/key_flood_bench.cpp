// The real program in a pseudo-terminal, started in a directory of 100,000 files: opening the
// drive (Enter to the panels drawn, against `ls -lU` of the directory in the same run), then
// 1,000 Down keys sent at once to the file panel: the bytes the terminal receives for them
// and how long its output goes on after the last key was handed over.
// Goals: the flood at most 61 KB, its output ending within 0.1 s of the last key; the opening
// at most 0.5 of ls -lU.
// VQX_BENCH_FLOOD_FILES and VQX_BENCH_FLOOD_KEYS set the directory's size and the keys.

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

using vqx::bench::failOn;
using vqx::bench::seconds;
using vqx::bench::Stopwatch;
using vqx::e2e::PtyTerminal;

// Pumps until the program has written nothing for quietMs; the time its last bytes came.
Stopwatch::time_point lastOutput(PtyTerminal& t, int quietMs) {
  Stopwatch::time_point last = Stopwatch::now();
  uint64_t seen = t.bytesReceived();
  while (seconds(last, Stopwatch::now()) * 1000 < quietMs) {
    t.pump(2);
    if (t.bytesReceived() != seen) {
      seen = t.bytesReceived();
      last = Stopwatch::now();
    }
  }
  return last;
}

double lsOnce(const std::string& dir) {
  const std::string command = "ls -lU '" + dir + "' > /dev/null";
  const auto start = Stopwatch::now();
  if (std::system(command.c_str()) != 0) failOn("ls failed");
  return seconds(start, Stopwatch::now());
}

}  // namespace

int main() {
  const long files = vqx::bench::sizeFromEnv("VQX_BENCH_FLOOD_FILES", 100000);
  const long downs = vqx::bench::sizeFromEnv("VQX_BENCH_FLOOD_KEYS", 1000);
  char pattern[] = "/tmp/vqx-flood-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::string dir = pattern;
  vqx::bench::makeEmptyFiles(dir, files, vqx::bench::Names::Dos);
  const double ls = (lsOnce(dir), std::min(lsOnce(dir), lsOnce(dir)));

  auto t = vqx::bench::startAtDriveMenu(dir);
  t->waitForQuiet(300);

  // C: is the third drive of the menu; more files than the lists hold bring a message first.
  t->send(std::string(vqx::e2e::DOWN) + vqx::e2e::DOWN);
  t->waitForQuiet(300);
  // The opening is the time to the panels drawn, less the wait for the key the message asks.
  auto start = Stopwatch::now();
  t->send(vqx::e2e::ENTER);
  double opening = 0;
  if (files > 300) {
    if (!t->waitForText(12, 16, "TOO MANY DIRECTORIES OR FILES", 60000))
      failOn("no message that not all files fit", t.get());
    opening = seconds(start, Stopwatch::now());
    t->waitForQuiet(300);
    start = Stopwatch::now();
    t->send(" ");
  }
  if (!t->waitForText(20, 66, "C:", 60000)) failOn("the drive did not open", t.get());
  opening += seconds(start, Stopwatch::now());
  t->send(vqx::e2e::RIGHT);  // the file panel
  t->waitForQuiet(500);
  const auto bar = t->background(8, 22);

  // Right after a tick of the clock, so the next one comes a second later.
  const uint64_t idle = t->bytesReceived();
  t->waitFor([&] { return t->bytesReceived() != idle; }, 2000);
  t->waitForQuiet(50);
  const uint64_t before = t->bytesReceived();
  std::string flood;
  for (long i = 0; i < downs; ++i) flood += vqx::e2e::DOWN;
  t->send(flood);
  const auto lastKey = Stopwatch::now();
  const auto lastByte = std::max(lastKey, lastOutput(*t, 400));
  const uint64_t bytes = t->bytesReceived() - before;
  const long shown = std::min(files, 300L);
  if (downs >= 10 && shown >= 10 && !(t->background(18, 22) == bar))
    failOn("the bar is not on the panel's last line after the keys", t.get());

  vqx::bench::quit(*t);
  std::filesystem::remove_all(dir);

  const std::string keys = vqx::bench::withCommas(downs) + " Down keys at once in a directory of " +
                           vqx::bench::withCommas(files) + " files";
  std::printf("Enter to the drive drawn:        %.3f s (ls -lU %.3f s)\n", opening, ls);
  std::printf("%s: %llu bytes\n", keys.c_str(), static_cast<unsigned long long>(bytes));
  std::printf("output after the last key:       %.3f s\n", seconds(lastKey, lastByte));
  vqx::bench::reportGoal(keys + ", bytes to the terminal", static_cast<double>(bytes) / 1000, " KB",
                         vqx::bench::Bound::AtMost, 61);
  vqx::bench::reportGoal(keys + ", output after the last key", seconds(lastKey, lastByte), " s",
                         vqx::bench::Bound::AtMost, 0.1);
  vqx::bench::reportGoal("opening a directory of " + vqx::bench::withCommas(files) +
                             " files through the terminal, time against ls -lU",
                         opening / ls, " x", vqx::bench::Bound::AtMost, 0.5);
  return 0;
}
