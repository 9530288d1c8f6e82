// Opening one of the program's side files in a start directory of 1,000,000 entries, each on
// a fresh DOS layer as at start-up: spelt in upper or lower case (two host probes), in mixed
// case or missing (a scan of the names), against a plain readdir loop over the directory
// and against a name only the directory's table resolves (the full listing with aliases).
// Goals: the probes under 1 ms; a scan at most 1.5 times the readdir loop, the least it
// takes to find a mixed-case spelling or to know that a name is missing.
// Usage: side_files [entries]

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "bench_drive.h"
#include "platform/dos/dos_kernel.h"

namespace {

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void touch(const std::string& path) {
  const int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0644);
  if (fd >= 0) close(fd);
}

int readdirLoop(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  int count = 0;
  while (readdir(d) != nullptr) ++count;
  closedir(d);
  return count;
}

// The time of one open by DOS name on a layer that has not listed the directory yet.
double openOnFreshLayer(const std::string& dir, const std::string& dosName, bool& found) {
  const auto dos = vqx::bench::kernelOver(dir);
  const auto start = std::chrono::steady_clock::now();
  const vqx::DosResult<uint16_t> h = dos->open(dosName, vqx::OpenMode::Read);
  const double ms = msSince(start);
  found = h.ok();
  if (found) dos->close(h.value);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const int entries = argc > 1 ? std::atoi(argv[1]) : 1000000;
  char pattern[] = "/tmp/vqx-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::string dir = pattern;
  std::printf("creating %d entries in %s\n", entries, dir.c_str());
  for (int i = 0; i < entries; ++i) {
    // Half valid DOS names, half long names that need aliases.
    const std::string number = std::to_string(i);
    touch(i % 2 == 0 ? dir + "/f" + number + ".txt" : dir + "/long file name " + number + ".text");
  }
  touch(dir + "/vrnqdexc.clr");
  touch(dir + "/VRNQDEXA.BAT");
  touch(dir + "/VrnqDexb.Bat");

  readdirLoop(dir);  // every measurement starts from warm host caches
  auto start = std::chrono::steady_clock::now();
  readdirLoop(dir);
  const double plainMs = msSince(start);

  const struct {
    const char* label;
    const char* dosName;
  } opens[] = {
      {"lower case, probed", "VRNQDEXC.CLR"},    {"upper case, probed", "VRNQDEXA.BAT"},
      {"mixed case, scanned", "VRNQDEXB.BAT"},   {"missing, scanned", "VRNQDEXD.BAT"},
      {"alias, listed in full", "LONGFI~1.TEX"},
  };
  std::printf("readdir loop                 %9.2f ms\n", plainMs);
  for (const auto& o : opens) {
    bool found = false;
    const double ms = openOnFreshLayer(dir, o.dosName, found);
    std::printf("%-28s %9.2f ms  %5.2f x readdir  (%s %s)\n", o.label, ms, ms / plainMs, o.dosName,
                found ? "opened" : "not found");
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return 0;
}
