// One 1 GiB file copied by the copy engine (20,480-byte reads and writes through the DOS
// layer), against `cp` of the same file, in the same run. Goal: at least 0.8 of cp's
// throughput. Where cp copies inside the host kernel (copy_file_range), no copy through a
// buffer of the program's own can keep up with it; a bare loop of 20,480-byte reads and
// writes is measured too, as the floor of a buffered copy on the host. The files live in a
// directory under /tmp that is removed at the end.

#include <fcntl.h>
#include <stdlib.h>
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
double engineOnce(const std::string& source, const std::string& target) {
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
  const FileJob job{{"C:", "C:\\*.*"}, "D:", std::nullopt};
  const auto start = Stopwatch::now();
  const CopyCount count = copyFiles(ops, job);
  const auto end = Stopwatch::now();
  if (count.filesCopied != 1 || std::filesystem::file_size(target + "/BIG.DAT") != FILE_BYTES)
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

}  // namespace

int main() {
  char pattern[] = "/tmp/vqx-copy-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  const std::string source = dir + "/src";
  const std::string target = dir + "/dst";
  std::filesystem::create_directory(source);
  writeSource(source + "/BIG.DAT");
  // Both sides read the source from the same warm cache; the best of three runs each.
  cpOnce(source, target);
  double engine = 1e9, cp = 1e9, bare = 1e9;
  for (int run = 0; run < 3; ++run) {
    engine = std::min(engine, engineOnce(source, target));
    cp = std::min(cp, cpOnce(source, target));
    bare = std::min(bare, bareLoopOnce(source, target));
  }
  std::filesystem::remove_all(dir);
  const double mib = static_cast<double>(FILE_BYTES) / (1 << 20);
  std::printf("file size:                 %.0f MiB\n", mib);
  std::printf("copy engine:               %.3f s  (%.0f MiB/s)\n", engine, mib / engine);
  std::printf("cp:                        %.3f s  (%.0f MiB/s)\n", cp, mib / cp);
  std::printf("bare 20,480-byte loop:     %.3f s  (%.0f MiB/s)\n", bare, mib / bare);
  std::printf("throughput ratio to cp:    %.2f (goal: at least 0.8)\n", cp / engine);
  std::printf("ratio to the bare loop:    %.2f\n", bare / engine);
  return 0;
}
