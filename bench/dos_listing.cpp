// Listing a directory of 100,000 files through find first / find next against a plain host
// readdir + statx loop over the same directory, and 300 opens by DOS name after the listing.
// Goals: listing at most twice the plain loop; the opens under 10 % of one listing.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench_drive.h"
#include "platform/dos/dos_kernel.h"

namespace {

constexpr int FILE_COUNT = 100000;
constexpr int OPEN_COUNT = 300;

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The host work a listing cannot avoid: every name and one statx each.
int plainListing(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  int count = 0;
  while (const dirent* entry = readdir(d)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    struct statx sx {};
    if (statx(dirfd(d), entry->d_name, 0, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0) ++count;
  }
  closedir(d);
  return count;
}

int dosListing(vqx::DosKernel& dos) {
  vqx::DosSearch search;
  vqx::DosDirEntry entry;
  int count = 0;
  for (vqx::DosStatus s = dos.findFirst("C:\\*.*", 0x16, search, entry); s.ok();
       s = dos.findNext(search, entry)) {
    ++count;
  }
  return count;
}

}  // namespace

int main() {
  char pattern[] = "/tmp/vqx-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::string dir = pattern;
  for (int i = 0; i < FILE_COUNT; ++i) {
    // Half valid DOS names, half long names that need aliases.
    const std::string name = i % 2 == 0 ? "f" + std::to_string(i) + ".txt"
                                        : "long file name " + std::to_string(i) + ".text";
    const int fd = open((dir + "/" + name).c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0) close(fd);
  }

  const auto dos = vqx::bench::kernelOver(dir);
  plainListing(dir);  // both sides start from warm host caches
  auto start = std::chrono::steady_clock::now();
  const int plain = plainListing(dir);
  const double plainSeconds = secondsSince(start);

  start = std::chrono::steady_clock::now();
  const int listed = dosListing(*dos);
  const double firstSeconds = secondsSince(start);

  start = std::chrono::steady_clock::now();
  dosListing(*dos);
  const double againSeconds = secondsSince(start);

  start = std::chrono::steady_clock::now();
  int opened = 0;
  for (int i = 0; i < OPEN_COUNT; ++i) {
    const std::string name =
        "C:\\F" + std::to_string(i * 2 * (FILE_COUNT / 2 / OPEN_COUNT)) + ".TXT";
    const vqx::DosResult<uint16_t> h = dos->open(name, vqx::OpenMode::Read);
    if (h.ok()) {
      ++opened;
      dos->close(h.value);
    }
  }
  const double openSeconds = secondsSince(start);

  std::printf("files                      %d (plain loop saw %d, find listed %d)\n", FILE_COUNT,
              plain, listed);
  std::printf("readdir + statx loop       %8.1f ms\n", plainSeconds * 1e3);
  std::printf("find listing, first        %8.1f ms  ratio %.2f (goal <= 2)\n", firstSeconds * 1e3,
              firstSeconds / plainSeconds);
  std::printf("find listing, again        %8.1f ms  ratio %.2f (goal <= 2)\n", againSeconds * 1e3,
              againSeconds / plainSeconds);
  std::printf(
      "%d opens by DOS name      %8.1f ms  %.1f %% of one listing (goal < 10 %%), %d opened\n",
      OPEN_COUNT, openSeconds * 1e3, 100.0 * openSeconds / againSeconds, opened);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return 0;
}
