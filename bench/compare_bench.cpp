// Two equal files of 1 GiB through the compare engine (the Compare of one file, summary
// included), against `cmp` of the same files in the same run, and against a bare loop of
// 5,120-byte reads and memcmp: what a compare reading one compare block at a time could reach.
// Goal: at least twice cmp's throughput. VQX_BENCH_COMPARE_MIB sets the files' size.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run_context.h"
#include "bench_drive.h"
#include "bench_report.h"
#include "fileops/compare.h"
#include "platform/keyboard/scripted_keys.h"

using namespace vqx;
using bench::fail;
using bench::seconds;
using bench::Stopwatch;

namespace {

constexpr std::size_t CHUNK = 1 << 20;
constexpr double GIB = 1024.0 * 1024.0 * 1024.0;

void writeFile(const std::string& path, const std::vector<char>& chunk, long chunks) {
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  if (fd < 0) fail("cannot create a file");
  for (long i = 0; i < chunks; ++i)
    if (::write(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size()))
      fail("cannot write a file");
  ::close(fd);
}

double compareOnce(const std::string& dir) {
  bench::ProgramOnDrive program(dir);
  ScriptedKeys script;
  script.press(keys::ENTER);  // the summary
  const Host host = program.host(script);
  RunContext ctx(host);
  FileOps& ops = ctx.fileOps;
  FileJob job = singleFileJob("C:", DosName("ONE.BIN"));
  job.targetDir = "C:";
  job.single->targetName = DosName("TWO.BIN");
  const auto start = Stopwatch::now();
  const CompareCount count = compareFiles(ops, job);
  const auto end = Stopwatch::now();
  if (!(count == CompareCount{1, 0})) fail("the files did not compare equal");
  return seconds(start, end);
}

double cmpOnce(const std::string& one, const std::string& two) {
  const std::string command = "cmp '" + one + "' '" + two + "'";
  const auto start = Stopwatch::now();
  if (std::system(command.c_str()) != 0) fail("cmp failed");
  return seconds(start, Stopwatch::now());
}

double blockLoopOnce(const std::string& one, const std::string& two) {
  const auto start = Stopwatch::now();
  const int a = ::open(one.c_str(), O_RDONLY);
  const int b = ::open(two.c_str(), O_RDONLY);
  char x[COMPARE_BLOCK_SIZE], y[COMPARE_BLOCK_SIZE];
  for (;;) {
    const ssize_t n = ::read(a, x, sizeof x);
    const ssize_t m = ::read(b, y, sizeof y);
    if (n != m || std::memcmp(x, y, static_cast<std::size_t>(n)) != 0) fail("loop: differ");
    if (n <= 0) break;
  }
  ::close(a);
  ::close(b);
  return seconds(start, Stopwatch::now());
}

}  // namespace

int main() {
  const long chunks = bench::sizeFromEnv("VQX_BENCH_COMPARE_MIB", 1024);
  char pattern[] = "/tmp/vqx-compare-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  std::vector<char> chunk(CHUNK);
  uint32_t seed = 12345;
  for (char& c : chunk) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 24);
  const std::string one = dir + "/one.bin", two = dir + "/two.bin";
  writeFile(one, chunk, chunks);
  writeFile(two, chunk, chunks);

  // Warm the page cache for every side alike, then take the best of the runs.
  cmpOnce(one, two);
  double engine = 1e9, cmp = 1e9, loop = 1e9;
  for (int run = 0; run < bench::runs(); ++run) {
    engine = std::min(engine, compareOnce(dir));
    cmp = std::min(cmp, cmpOnce(one, two));
    loop = std::min(loop, blockLoopOnce(one, two));
  }
  const double size = static_cast<double>(chunks) * static_cast<double>(CHUNK) / GIB;
  std::printf("two equal files of:            %.3g GiB\n", size);
  std::printf("compare engine:                %.3f s  %.2f GiB/s\n", engine, size / engine);
  std::printf("cmp of the same files:         %.3f s  %.2f GiB/s\n", cmp, size / cmp);
  std::printf("read(2) of 5,120 + memcmp:     %.3f s  %.2f GiB/s\n", loop, size / loop);
  std::filesystem::remove_all(dir);
  bench::reportGoal(
      "Compare of two equal " + bench::withCommas(chunks) + " MiB files, throughput against cmp",
      cmp / engine, " x", bench::Bound::AtLeast, 2.0);
  return 0;
}
