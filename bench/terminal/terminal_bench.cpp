// What the program costs the terminal and the machine: bytes for the first full frame and
// for one Down in the drive menu, the time to the first frame, and CPU while it waits.
// Goals: one Down under 150 bytes, idle CPU under 1 %.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench_report.h"
#include "e2e_binary.h"
#include "pty_terminal.h"

namespace {

using vqx::e2e::Colour;
using vqx::e2e::PtyTerminal;

// CPU time comes in whole clock ticks, so the span sets the resolution: at 100 ticks a second, one
// tick in 3 s is 0.33 %.
constexpr int IDLE_SECONDS = 3;
constexpr int DOWNS = 3;  // A: to D:, the menu's four lines

// User and system CPU of a process so far, in seconds.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  // The process name stands in parentheses and may itself hold blanks or ')', so counting starts
  // behind the last ')'. Skipping ") " makes the first field read number 3.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  // Fields 14 and 15 are user and system time in clock ticks; 150 and 50 at 100 ticks a second
  // give 2.0 s.
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stol(field);
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main() {
  char dirTemplate[] = "/tmp/vqx-bench-XXXXXX";
  if (mkdtemp(dirTemplate) == nullptr) return 1;
  vqx::e2e::PtyOptions options;
  options.binary = vqx::e2e::programPath();
  options.cwd = dirTemplate;

  std::string error;
  auto start = std::chrono::steady_clock::now();
  auto t = PtyTerminal::start(options, error);
  // A failed start leaves t empty, and the test stops there before using it.
  if (!t || !t->waitForText(8, 32, " Select Disk Drive ")) {
    std::fprintf(stderr, "terminal_bench: no drive menu %s\n", error.c_str());
    return 1;
  }
  // Taken before the wait for quiet, which would otherwise count towards the time.
  double firstFrameMs = msSince(start);
  t->waitForQuiet(300);
  uint64_t firstFrameBytes = t->bytesReceived();

  uint64_t fewest = UINT64_MAX;
  uint64_t most = 0;
  for (int i = 0; i < DOWNS; ++i) {
    // The bar is known by its background colour, read before the key moves it: the first Down
    // takes it from row 12 to 13, the last from 14 to 15.
    const Colour bar = t->background(12 + i, 40);
    uint64_t before = t->bytesReceived();
    t->send("\x1b[B");
    t->waitFor([&] { return t->background(13 + i, 40) == bar; });
    // The bar may arrive before the rest of the redraw; the count waits for both.
    t->waitForQuiet(200);
    uint64_t bytes = t->bytesReceived() - before;
    // Output unrelated to the key can only add bytes, so the goal is held against the smallest
    // count.
    fewest = std::min(fewest, bytes);
    most = std::max(most, bytes);
  }

  uint64_t idleBefore = t->bytesReceived();
  double cpuBefore = cpuSeconds(t->pid());
  auto idleStart = std::chrono::steady_clock::now();
  while (msSince(idleStart) < IDLE_SECONDS * 1000.0) t->pump(100);
  // Divided by the time really passed, since the last pump may overrun; 0.03 s of CPU in 3 s is 1
  // %.
  double idleCpu = (cpuSeconds(t->pid()) - cpuBefore) / (msSince(idleStart) / 1000.0) * 100.0;
  uint64_t idleBytes = t->bytesReceived() - idleBefore;

  t->send("\x1b");
  // Y is an answer only once the question is up.
  t->waitForText(12, 26, "  SURE YOU WISH TO QUIT (Y/N)?  ");
  t->send("Y");
  t->waitExit();
  std::filesystem::remove_all(dirTemplate);

  std::printf("first full frame:        %8llu bytes\n",
              static_cast<unsigned long long>(firstFrameBytes));
  std::printf("time to first frame:     %8.1f ms\n", firstFrameMs);
  std::printf("one Down in drive menu:  %8llu bytes (fewest of %d; most %llu) goal < 150\n",
              static_cast<unsigned long long>(fewest), DOWNS,
              static_cast<unsigned long long>(most));
  std::printf("idle %d s:                %8.2f %% CPU, %llu bytes (the clock) goal < 1 %%\n",
              IDLE_SECONDS, idleCpu, static_cast<unsigned long long>(idleBytes));
  vqx::bench::reportGoal("one Down in the drive menu, bytes to the terminal",
                         static_cast<double>(fewest), " bytes", vqx::bench::Bound::AtMost, 150);
  vqx::bench::reportGoal("idle, CPU", idleCpu, " %", vqx::bench::Bound::AtMost, 1);
  return 0;
}
