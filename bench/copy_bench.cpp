// One 1 GiB file copied by the copy engine as Copy All Files runs it, against `cp` of the
// same file, in the same run; a bare loop of 20,480-byte reads and writes is measured too, the
// floor of a copy through a buffer of that size. Then a sparse file of 5 GiB with one 4 KB
// block of data in its middle, copied by the engine: the blocks the copy allocates.
// Goals: at least 0.95 of cp's throughput (measured as PairedRuns describes: a side of well
// under a second swings from run to run by more than the goal's margin); at most 1 MiB
// allocated for the sparse copy.
// The files live in a directory under /tmp that is removed at the end.
// VQX_BENCH_COPY_MIB and VQX_BENCH_SPARSE_MIB set the two files' sizes.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_drive.h"
#include "bench_report.h"
#include "fileops/copy.h"

using namespace vqx;
using bench::fail;
using bench::freshTarget;
using bench::seconds;
using bench::Stopwatch;

namespace {

constexpr uint64_t MIB = 1 << 20;
constexpr uint64_t SPARSE_DATA_BYTES = 4096;

void writeSource(const std::string& path, uint64_t bytes) {
  std::vector<char> block(MIB);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131 % 251);
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  if (fd < 0) fail("cannot create " + path);
  for (uint64_t done = 0; done < bytes; done += block.size())
    if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size()))
      fail("cannot write " + path);
  ::close(fd);
}

// A file of `bytes` that is one hole but for 4 KB of data in its middle.
void writeSparseSource(const std::string& path, uint64_t bytes) {
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  const std::vector<char> data(SPARSE_DATA_BYTES, 'x');
  if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(bytes)) != 0 ||
      ::pwrite(fd, data.data(), data.size(), static_cast<off_t>(bytes / 2)) !=
          static_cast<ssize_t>(data.size()))
    fail("cannot write " + path);
  ::close(fd);
}

uint64_t allocatedBytes(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) fail("cannot stat " + path);
  return static_cast<uint64_t>(st.st_blocks) * 512;
}

// The engine as Copy All Files runs it, from C: (the source directory with the one file
// `name`) to D:.
double engineOnce(const std::string& source, const std::string& target, const std::string& name,
                  uint64_t bytes) {
  freshTarget(target);
  bench::EnginesOnTwoDrives drives(source, target);
  const auto start = Stopwatch::now();
  const CopyCount count = copyFiles(drives.ops(), drives.job);
  const auto end = Stopwatch::now();
  if (count.filesCopied != 1 || std::filesystem::file_size(target + "/" + name) != bytes)
    fail("the engine did not copy " + name);
  return seconds(start, end);
}

double bareLoopOnce(const std::string& source, const std::string& target) {
  freshTarget(target);
  std::vector<char> buffer(COPY_BUFFER_SIZE);
  const auto start = Stopwatch::now();
  const int in = ::open((source + "/BIG.DAT").c_str(), O_RDONLY);
  const int out = ::open((target + "/BIG.DAT").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0) fail("cannot open the files of the bare loop");
  for (ssize_t got; (got = ::read(in, buffer.data(), buffer.size())) > 0;)
    if (::write(out, buffer.data(), static_cast<std::size_t>(got)) != got) fail("short write");
  ::close(in);
  ::close(out);
  return seconds(start, Stopwatch::now());
}

double cpOnce(const std::string& source, const std::string& target,
              const std::string& name = "BIG.DAT") {
  freshTarget(target);
  const std::string command = "cp '" + source + "/" + name + "' '" + target + "/" + name + "'";
  const auto start = Stopwatch::now();
  if (std::system(command.c_str()) != 0) fail("cp failed");
  return seconds(start, Stopwatch::now());
}

}  // namespace

int main() {
  const uint64_t bytes =
      static_cast<uint64_t>(bench::sizeFromEnv("VQX_BENCH_COPY_MIB", 1024)) * MIB;
  const uint64_t sparseBytes =
      static_cast<uint64_t>(bench::sizeFromEnv("VQX_BENCH_SPARSE_MIB", 5120)) * MIB;
  char pattern[] = "/tmp/vqx-copy-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  const std::string source = dir + "/src";
  const std::string target = dir + "/dst";
  std::filesystem::create_directory(source);
  writeSource(source + "/BIG.DAT", bytes);
  // Both sides read the source from the same warm cache.
  cpOnce(source, target);
  bench::PairedRuns copying;
  double bare = 1e9;
  for (int run = 0; run < bench::runs(bench::SHORT_SIDE_RUNS); ++run) {
    copying.run([&] { return engineOnce(source, target, "BIG.DAT", bytes); },
                [&] { return cpOnce(source, target); });
    bare = std::min(bare, bareLoopOnce(source, target));
  }
  const double engine = copying.bestSide(), cp = copying.bestAnchor();
  std::filesystem::remove_all(source);
  std::filesystem::create_directory(source);
  writeSparseSource(source + "/SPARSE.DAT", sparseBytes);
  const double sparseCpSeconds = cpOnce(source, target, "SPARSE.DAT");
  const uint64_t sparseCpAllocated = allocatedBytes(target + "/SPARSE.DAT");
  const double sparseSeconds = engineOnce(source, target, "SPARSE.DAT", sparseBytes);
  const uint64_t sparseAllocated = allocatedBytes(target + "/SPARSE.DAT");
  std::filesystem::remove_all(dir);

  const double mib = static_cast<double>(bytes) / MIB;
  std::printf("file size:                 %.0f MiB\n", mib);
  std::printf("copy engine:               %.3f s  (%.0f MiB/s)\n", engine, mib / engine);
  std::printf("cp:                        %.3f s  (%.0f MiB/s)\n", cp, mib / cp);
  std::printf("bare 20,480-byte loop:     %.3f s  (%.0f MiB/s)\n", bare, mib / bare);
  std::printf("ratio to the bare loop:    %.2f\n", bare / engine);
  std::printf("paired time ratios:        %s\n", copying.ratios().c_str());
  std::printf("(best of each side; the goal's figure is the inverse of the median ratio)\n");
  std::printf("sparse file of %.0f MiB:   engine %.3f s, %.1f KiB allocated; cp %.3f s, %.1f KiB\n",
              static_cast<double>(sparseBytes) / MIB, sparseSeconds,
              static_cast<double>(sparseAllocated) / 1024, sparseCpSeconds,
              static_cast<double>(sparseCpAllocated) / 1024);
  const std::string size = bench::withCommas(static_cast<long>(mib)) + " MiB";
  bench::reportGoal("copy of one " + size + " file, throughput against cp",
                    1 / copying.medianRatio(), " x", bench::Bound::AtLeast, 0.95);
  bench::reportGoal("copy of a " + bench::withCommas(static_cast<long>(sparseBytes / MIB)) +
                        " MiB sparse file with 4 KB of data, allocated",
                    static_cast<double>(sparseAllocated) / MIB, " MiB", bench::Bound::AtMost, 1.0);
  return 0;
}
