// Find File over a tree of 100,000 files in 1,000 directories, printing its finds (one file
// in each directory matches), from the Y that starts the search to the summary on screen,
// against `find DIR -iname MASK` of the same tree in the same run. Each run starts a fresh
// DOS layer, as a program run does. Goal: ratio at most 1.5.
// VQX_BENCH_FIND_DIRS and VQX_BENCH_FIND_FILES_PER_DIR set the tree's size.

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/run_program.h"
#include "bench_drive.h"
#include "bench_files.h"
#include "bench_report.h"
#include "platform/keyboard/scripted_keys.h"
#include "platform/printer/make_printer.h"
#include "platform/video/display.h"
#include "platform/video/video_memory.h"

using namespace vqx;
using bench::seconds;
using bench::Stopwatch;

namespace {

// Stops the clock when the summary of the search is on screen.
struct SummaryWatch final : Display {
  void present(const VideoMemory& video) override {
    if (!shown && video.text(17, 24, 15) == "SEARCH COMPLETE") {
      end = Stopwatch::now();
      shown = true;
      finds = video.text(18, 24, 31);
      finds.erase(finds.find_last_not_of(' ') + 1);
    }
  }
  Stopwatch::time_point end;
  bool shown = false;
  std::string finds;
};

double findFileOnce(const std::string& tree, const std::string& printout, long dirs) {
  auto kernel = bench::kernelOver(tree);
  std::filesystem::remove(printout);
  auto printer = makePrinter(printout, tree);
  VideoMemory video;
  SummaryWatch display;
  ScriptedKeys script;
  FixedClock clock;
  SilentSpeaker speaker;
  Stopwatch::time_point start;
  script.press({keys::DOWN, keys::DOWN, keys::ENTER});  // C:
  script.press({keys::ENTER, keys::UP, keys::ENTER});   // Find File on "(current)"
  script.type("*.TXT").press(keys::ENTER);
  script.then([&] { start = Stopwatch::now(); });
  script.press(Key::ch('Y'));
  script.press(keys::ENTER);  // the key after the summary
  runProgram(Host{video, display, script, clock, speaker, *kernel, *printer});
  if (!display.shown || display.finds != "NUMBER OF FINDS ON FILE:  " + std::to_string(dirs)) {
    std::fprintf(stderr, "the search did not find every file: '%s'\n", display.finds.c_str());
    return -1;
  }
  return seconds(start, display.end);
}

double findOnce(const std::string& tree) {
  const std::string command = "find '" + tree + "' -iname '*.TXT' > /dev/null";
  const auto start = Stopwatch::now();
  if (std::system(command.c_str()) != 0) std::exit(1);
  return seconds(start, Stopwatch::now());
}

}  // namespace

int main() {
  const bench::FindTree shape = bench::findTreeFromEnv();
  char pattern[] = "/tmp/vqx-find-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string root = pattern;
  const std::string tree = root + "/tree";
  const std::string printout = root + "/finds.txt";
  bench::makeFindTree(tree, shape);
  // Warm the host caches for both sides alike, then take the best of the runs.
  findOnce(tree);
  double findFile = 1e9, find = 1e9;
  for (int run = 0; run < bench::runs(); ++run) {
    const double once = findFileOnce(tree, printout, shape.dirs());
    if (once < 0) {
      std::filesystem::remove_all(root);
      return 1;
    }
    findFile = std::min(findFile, once);
    find = std::min(find, findOnce(tree));
  }
  const long files = shape.files();
  std::printf("directories, files in the tree: %ld, %ld\n", shape.dirs(), files);
  std::printf("Find File, finds printed:        %.3f s\n", findFile);
  std::printf("find -iname of the same tree:    %.3f s\n", find);
  std::filesystem::remove_all(root);
  bench::reportGoal("Find File printed over " + bench::withCommas(files) + " files in " +
                        bench::withCommas(shape.dirs()) + " directories, time against find -iname",
                    findFile / find, " x", bench::Bound::AtMost, 1.5);
  return 0;
}
