// What the program costs the terminal and the machine: bytes for the first full frame and
// for one Down in the drive menu, the time to the first frame, CPU while it waits, and a
// flood of 1,000 Down keys sent at once in the file panel of a 100,000-file directory.
// Goals: one Down under 150 bytes, idle CPU under 1 %; the flood at most 61 KB, its output
// ending within 100 ms of the last key.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "e2e_binary.h"
#include "pty_terminal.h"

namespace {

using vqx::e2e::Colour;
using vqx::e2e::PtyTerminal;

constexpr int IDLE_SECONDS = 3;
constexpr int DOWNS = 3;  // A: to D:, the menu's four lines
constexpr int FLOOD_FILES = 100'000;
constexpr int FLOOD_KEYS = 1000;
constexpr int QUIET_MS = 500;  // no output for this long: the flood's output has ended

// User and system CPU of a process so far, in seconds.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stol(field);
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

struct Flood {
  uint64_t bytes = 0;
  double lastOutputMs = 0;  // the last change below the clock, after the keys were sent
};

// The screen without the title row's ticking clock, with the highlight's place: what the
// keys change.
std::string screenBelowTheClock(const PtyTerminal& t) {
  std::string out;
  for (int row = 3; row <= t.rows(); ++row) {
    out += t.rowText(row);
    out += vqx::e2e::toHex(t.background(row, 20));  // in the file panel's name column
  }
  return out;
}

// Opens C: (the directory of FLOOD_FILES files), goes to the file panel and sends every
// Down in one write.
std::optional<Flood> keyFlood(const std::string& dir) {
  for (int i = 0; i < FLOOD_FILES; ++i) std::ofstream(dir + "/f" + std::to_string(i) + ".txt");
  vqx::e2e::PtyOptions options;
  options.binary = vqx::e2e::programPath();
  options.cwd = dir;
  std::string error;
  auto t = PtyTerminal::start(options, error);
  if (!t || !t->waitForText(8, 32, " Select Disk Drive ")) return std::nullopt;
  t->send("\x1b[B\x1b[B\r");  // C:
  if (!t->waitForText(12, 16, "TOO MANY DIRECTORIES", 30000)) return std::nullopt;
  t->send("\r");  // the message that not all files are listed
  if (!t->waitForText(4, 3, "Current Directory: C:\\*.*")) return std::nullopt;
  t->waitForQuiet(300);
  t->send("\x1b[C");  // the file panel
  t->waitForQuiet(300);

  std::string downs;
  for (int i = 0; i < FLOOD_KEYS; ++i) downs += "\x1b[B";
  const uint64_t before = t->bytesReceived();
  t->send(downs);
  const auto sent = std::chrono::steady_clock::now();
  Flood flood;
  uint64_t seen = before;
  std::string shown = screenBelowTheClock(*t);
  while (msSince(sent) - flood.lastOutputMs < QUIET_MS) {
    t->pump(5);
    if (t->bytesReceived() == seen) continue;
    seen = t->bytesReceived();
    std::string now = screenBelowTheClock(*t);
    if (now != shown) flood.lastOutputMs = msSince(sent);
    shown = std::move(now);
  }
  flood.bytes = t->bytesReceived() - before;
  t->send("\x1b");
  t->waitForText(12, 26, "  SURE YOU WISH TO QUIT (Y/N)?  ");
  t->send("Y");
  t->waitExit();
  return flood;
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
  if (!t || !t->waitForText(8, 32, " Select Disk Drive ")) {
    std::fprintf(stderr, "terminal_bench: no drive menu %s\n", error.c_str());
    return 1;
  }
  double firstFrameMs = msSince(start);
  t->waitForQuiet(300);
  uint64_t firstFrameBytes = t->bytesReceived();

  uint64_t fewest = UINT64_MAX;
  uint64_t most = 0;
  for (int i = 0; i < DOWNS; ++i) {
    const Colour bar = t->background(12 + i, 40);
    uint64_t before = t->bytesReceived();
    t->send("\x1b[B");
    t->waitFor([&] { return t->background(13 + i, 40) == bar; });
    t->waitForQuiet(200);
    uint64_t bytes = t->bytesReceived() - before;
    fewest = std::min(fewest, bytes);
    most = std::max(most, bytes);
  }

  uint64_t idleBefore = t->bytesReceived();
  double cpuBefore = cpuSeconds(t->pid());
  auto idleStart = std::chrono::steady_clock::now();
  while (msSince(idleStart) < IDLE_SECONDS * 1000.0) t->pump(100);
  double idleCpu = (cpuSeconds(t->pid()) - cpuBefore) / (msSince(idleStart) / 1000.0) * 100.0;
  uint64_t idleBytes = t->bytesReceived() - idleBefore;

  t->send("\x1b");
  t->waitForText(12, 26, "  SURE YOU WISH TO QUIT (Y/N)?  ");
  t->send("Y");
  t->waitExit();
  std::filesystem::remove_all(dirTemplate);

  char floodTemplate[] = "/tmp/vqx-bench-XXXXXX";
  if (mkdtemp(floodTemplate) == nullptr) return 1;
  const std::optional<Flood> flood = keyFlood(floodTemplate);
  std::filesystem::remove_all(floodTemplate);
  if (!flood) {
    std::fprintf(stderr, "terminal_bench: the %d-file directory did not open\n", FLOOD_FILES);
    return 1;
  }

  std::printf("first full frame:        %8llu bytes\n",
              static_cast<unsigned long long>(firstFrameBytes));
  std::printf("time to first frame:     %8.1f ms\n", firstFrameMs);
  std::printf("one Down in drive menu:  %8llu bytes (fewest of %d; most %llu) goal < 150\n",
              static_cast<unsigned long long>(fewest), DOWNS,
              static_cast<unsigned long long>(most));
  std::printf("idle %d s:                %8.2f %% CPU, %llu bytes (the clock) goal < 1 %%\n",
              IDLE_SECONDS, idleCpu, static_cast<unsigned long long>(idleBytes));
  std::printf(
      "%d Downs at once:      %8llu bytes, output ends %.0f ms after the keys; "
      "goal <= 61 KB, <= 100 ms\n",
      FLOOD_KEYS, static_cast<unsigned long long>(flood->bytes), flood->lastOutputMs);
  return 0;
}
