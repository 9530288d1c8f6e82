// One 1 GiB file copied by the copy engine (the host transfer between its two handles,
// chunk by chunk), against `cp` of the same file, in the same run. Goal: at least 0.95 of
// cp's throughput. A bare loop of 20,480-byte reads and writes is measured too, as the
// floor of a copy through a buffer of the program's own. Then a sparse file: 5 GiB with one
// 4 KB block of data in the middle, whose copy must stay sparse (goal: at most 1 MiB of
// blocks allocated). The files live in a directory under /tmp that is removed at the end.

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

#include "app/run_context.h"
#include "bench_drive.h"
#include "fileops/copy.h"
#include "platform/keyboard/scripted_keys.h"
#include "platform/printer/recording_printer.h"

using namespace vqx;
using bench::seconds;
using bench::Stopwatch;

namespace {

constexpr uint64_t FILE_BYTES = 1ULL << 30;

// The previous run's target goes and its writeback ends before a copy is timed, so no run
// pays for another's dirty pages.
void freshTarget(const std::string& target) {
  std::filesystem::remove_all(target);
  std::filesystem::create_directory(target);
  ::sync();
}

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  std::exit(1);
}

void writeSource(const std::string& path) {
  std::vector<char> block(1 << 20);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131 % 251);
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  if (fd < 0) fail("cannot create " + path);
  for (uint64_t done = 0; done < FILE_BYTES; done += block.size())
    if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size()))
      fail("cannot write " + path);
  ::close(fd);
}

// The engine as Copy All Files runs it, from C: (the source directory) to D:.
double engineOnce(const std::string& source, const std::string& target,
                  uint64_t bytes = FILE_BYTES) {
  freshTarget(target);
  std::string error;
  auto kernel =
      DosKernel::create({DriveMapping{'C', source}, DriveMapping{'D', target}}, source, error);
  if (!kernel) fail(error);
  VideoMemory video;
  NullDisplay display;
  ScriptedKeys keys;
  SystemClock clock;
  SilentSpeaker speaker;
  RecordingPrinter printer;
  RunContext ctx(Host{video, display, keys, clock, speaker, *kernel, printer});
  FileOps& ops = ctx.fileOps;
  ops.sourceDir = "C:";
  ops.targetDir = "D:";
  ops.searchSpec = "C:\\*.*";
  const auto start = Stopwatch::now();
  const CopyCount count = copyFiles(ops, CopyScope::DirectoryFiles);
  const auto end = Stopwatch::now();
  if (count.filesCopied != 1 || std::filesystem::file_size(target + "/BIG.DAT") != bytes)
    fail("the engine did not copy the file");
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

double cpOnce(const std::string& source, const std::string& target) {
  freshTarget(target);
  const std::string command = "cp '" + source + "/BIG.DAT' '" + target + "/BIG.DAT'";
  const auto start = Stopwatch::now();
  if (std::system(command.c_str()) != 0) fail("cp failed");
  return seconds(start, Stopwatch::now());
}

constexpr uint64_t SPARSE_BYTES = uint64_t{5} << 30;

// The blocks the engine's copy of a sparse 5 GiB file takes.
uint64_t sparseCopyBlocks(const std::string& dir) {
  const std::string source = dir + "/sparse";
  const std::string target = dir + "/sparse-copy";
  std::filesystem::create_directory(source);
  const int fd = ::open((source + "/BIG.DAT").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  const std::string block(4096, 's');
  if (fd < 0 || ::pwrite(fd, block.data(), block.size(), SPARSE_BYTES / 2) != 4096 ||
      ::ftruncate(fd, static_cast<off_t>(SPARSE_BYTES)) != 0)
    fail("cannot write the sparse file");
  ::close(fd);
  engineOnce(source, target, SPARSE_BYTES);
  struct stat st {};
  if (::stat((target + "/BIG.DAT").c_str(), &st) != 0) fail("no sparse copy");
  return static_cast<uint64_t>(st.st_blocks) * 512;
}

}  // namespace

int main() {
  char pattern[] = "/tmp/vqx-copy-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  const std::string source = dir + "/src";
  const std::string target = dir + "/dst";
  std::filesystem::create_directory(source);
  writeSource(source + "/BIG.DAT");
  // Both sides read the source from the same warm cache; the best of five runs each (the figures
  // vary with the load of the machine).
  cpOnce(source, target);
  double engine = 1e9, cp = 1e9, bare = 1e9;
  for (int run = 0; run < 5; ++run) {
    engine = std::min(engine, engineOnce(source, target));
    cp = std::min(cp, cpOnce(source, target));
    bare = std::min(bare, bareLoopOnce(source, target));
  }
  std::filesystem::remove_all(target);
  const uint64_t sparseBlocks = sparseCopyBlocks(dir);
  std::filesystem::remove_all(dir);
  const double mib = static_cast<double>(FILE_BYTES) / (1 << 20);
  std::printf("file size:                 %.0f MiB\n", mib);
  std::printf("copy engine:               %.3f s  (%.0f MiB/s)\n", engine, mib / engine);
  std::printf("cp:                        %.3f s  (%.0f MiB/s)\n", cp, mib / cp);
  std::printf("bare 20,480-byte loop:     %.3f s  (%.0f MiB/s)\n", bare, mib / bare);
  std::printf("throughput ratio to cp:    %.2f (goal: at least 0.95)\n", cp / engine);
  std::printf("ratio to the bare loop:    %.2f\n", bare / engine);
  std::printf("sparse 5 GiB copy:         %llu KiB allocated (goal: at most 1024)\n",
              static_cast<unsigned long long>(sparseBlocks / 1024));
  return 0;
}
