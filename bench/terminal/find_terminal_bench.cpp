// Find File as a user runs it: the real program in a pseudo-terminal, printing to a file
// (--printer), over a tree of 100,000 files in 1,000 directories (one match in each), from
// the Y that starts the printed search to its summary on the terminal, against
// `find DIR -iname '*.TXT'` of the same tree in the same run. Best of the runs (VQX_BENCH_RUNS, 3).
// Goal: at most 1.5 times find's time.
// VQX_BENCH_FIND_DIRS and VQX_BENCH_FIND_FILES_PER_DIR set the tree's size.

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench_files.h"
#include "bench_report.h"
#include "program_in_pty.h"

namespace {

using vqx::bench::failOn;
using vqx::bench::seconds;
using vqx::bench::Stopwatch;

long lines(const std::string& path) {
  std::ifstream in(path);
  return std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
}

double findFileOnce(const std::string& tree, const std::string& printout, long dirs) {
  std::filesystem::remove(printout);
  auto t = vqx::bench::startAtDriveMenu(tree, {"--printer", printout});
  t->send(std::string(vqx::e2e::DOWN) + vqx::e2e::DOWN + vqx::e2e::ENTER);  // C:
  if (!t->waitForText(20, 66, "C:", 30000)) failOn("the drive did not open", t.get());
  // Find File, the last item of the menu of "(current)".
  t->send(std::string(vqx::e2e::ENTER) + vqx::e2e::UP + vqx::e2e::ENTER + "*.TXT" +
          vqx::e2e::ENTER);
  if (!t->waitForText(12, 11, "PRINT FILE PATHS ON PRINTER (Y/N)?"))
    failOn("no question whether to print", t.get());
  t->waitForQuiet(100);
  const auto start = Stopwatch::now();
  t->send("Y");
  if (!t->waitForText(17, 24, "SEARCH COMPLETE", 120000)) failOn("no summary", t.get());
  const double took = seconds(start, Stopwatch::now());
  const std::string count = "NUMBER OF FINDS ON FILE:  " + std::to_string(dirs);
  // The count's line may come in a later piece.
  if (!t->waitForText(18, 24, count)) failOn("finds missing", t.get());
  t->send(vqx::e2e::ENTER);
  t->waitForQuiet(100);
  vqx::bench::quit(*t);
  if (lines(printout) < dirs) failOn("the printout misses finds");
  return took;
}

double findOnce(const std::string& tree) {
  const std::string command = "find '" + tree + "' -iname '*.TXT' > /dev/null";
  const auto start = Stopwatch::now();
  if (std::system(command.c_str()) != 0) failOn("find failed");
  return seconds(start, Stopwatch::now());
}

}  // namespace

int main() {
  const vqx::bench::FindTree shape = vqx::bench::findTreeFromEnv();
  char pattern[] = "/tmp/vqx-findterm-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string root = pattern;
  const std::string tree = root + "/tree";
  const std::string printout = root + "/finds.txt";
  vqx::bench::makeFindTree(tree, shape);
  findOnce(tree);  // warm host caches for both sides alike
  double findFile = 1e9, find = 1e9;
  for (int run = 0; run < vqx::bench::runs(); ++run) {
    findFile = std::min(findFile, findFileOnce(tree, printout, shape.dirs()));
    find = std::min(find, findOnce(tree));
  }
  std::filesystem::remove_all(root);
  std::printf("directories, files in the tree:  %ld, %ld\n", shape.dirs(), shape.files());
  std::printf("Find File through the terminal:  %.3f s\n", findFile);
  std::printf("find -iname of the same tree:    %.3f s\n", find);
  vqx::bench::reportGoal("Find File printed over " + vqx::bench::withCommas(shape.files()) +
                             " files in " + vqx::bench::withCommas(shape.dirs()) +
                             " directories through the terminal, time against find -iname",
                         findFile / find, " x", vqx::bench::Bound::AtMost, 1.5);
  return 0;
}
