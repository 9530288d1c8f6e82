// Find first / find next: one snapshot per search, in directory order.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/dos/dos_attributes.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/dos_pattern.h"
#include "platform/dos/host_error.h"
#include "platform/dos/host_kernel.h"
#include "platform/dos/search_state.h"

namespace vqx {

namespace {

constexpr uint64_t LARGEST_SHOWN_SIZE = 0xFFFFFFFFu;

struct Found {
  DosDirEntry entry;
  int64_t bornNs = 0;
  uint64_t inode = 0;
  std::string hostName;
};

bool admitted(uint8_t attr, uint8_t mask) {
  constexpr uint8_t SELECTIVE = dosattr::HIDDEN | dosattr::SYSTEM | dosattr::DIRECTORY;
  return (attr & SELECTIVE & ~mask) == 0;
}

// A host file's entry, or nothing for what DOS never shows (pipes, sockets, devices).
std::optional<Found> describe(int dirFd, const std::string& dirHost, const std::string& hostName,
                              const std::string& dosName) {
  struct statx sx {};
  if (statx(dirFd, hostName.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
    return std::nullopt;
  if (!S_ISREG(sx.stx_mode) && !S_ISDIR(sx.stx_mode)) return std::nullopt;
  Found found;
  found.entry.name = dosName;
  const uint8_t stored = hostName == "." || hostName == ".."
                             ? 0
                             : storedAttributes(joinHostPath(dirHost, hostName), hostName);
  found.entry.attr = dosAttributes(sx.stx_mode, stored);
  found.entry.size =
      S_ISDIR(sx.stx_mode)
          ? 0
          : static_cast<uint32_t>(std::min<uint64_t>(sx.stx_size, LARGEST_SHOWN_SIZE));
  const DosDateTime stamp = toDosDateTime(static_cast<std::time_t>(sx.stx_mtime.tv_sec));
  found.entry.date = stamp.date;
  found.entry.time = stamp.time;
  if (sx.stx_mask & STATX_BTIME) {
    found.bornNs = static_cast<int64_t>(sx.stx_btime.tv_sec) * 1000000000 + sx.stx_btime.tv_nsec;
  }
  found.inode = sx.stx_ino;
  found.hostName = hostName;
  return found;
}

// Reading a huge directory's entries is two system calls each (statx and the attribute
// xattr), nearly all of it waiting on the kernel; spread over a few threads it takes a
// fraction of the time. Small directories are not worth a thread.
constexpr std::size_t ENTRIES_PER_THREAD = 4096;
constexpr unsigned MAX_THREADS = 4;

struct Candidate {
  const std::string* hostName;
  const std::string* dosName;
};

std::vector<std::optional<Found>> describeAll(int dirFd, const std::string& dirHost,
                                              const std::vector<Candidate>& candidates) {
  std::vector<std::optional<Found>> described(candidates.size());
  auto work = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
      described[i] = describe(dirFd, dirHost, *candidates[i].hostName, *candidates[i].dosName);
  };
  const unsigned threads = static_cast<unsigned>(
      std::min<std::size_t>({MAX_THREADS, std::max(1u, std::thread::hardware_concurrency()),
                             candidates.size() / ENTRIES_PER_THREAD + 1}));
  std::vector<std::thread> helpers;
  const std::size_t share = (candidates.size() + threads - 1) / threads;
  for (unsigned t = 1; t < threads; ++t)
    helpers.emplace_back(work, t * share, std::min(candidates.size(), (t + 1) * share));
  work(0, std::min(candidates.size(), share));
  for (std::thread& helper : helpers) helper.join();
  return described;
}

bool directoryOrder(const Found& a, const Found& b) {
  if (a.bornNs != b.bornNs) return a.bornNs < b.bornNs;
  if (a.inode != b.inode) return a.inode < b.inode;
  return a.hostName < b.hostName;
}

}  // namespace

DosStatus HostDosKernel::findFirstRequiring(std::string_view pattern, uint8_t attrMask,
                                            uint8_t required, DosSearch& search,
                                            DosDirEntry& entry) {
  search.reset();
  DosSearch::State& state = *search.state();
  DosStatus status = checkDrive(DosCall::FindFirst, pattern, Access::Reading);
  DosLocation at;
  std::string last;
  if (status.ok()) status = resolver_.searchDirectory(pattern, at, last);
  if (status.ok()) status = directoryReadiness(at.dirHost);
  if (!status.ok()) return status;
  state.drive = at.drive->letter;

  const DosPattern match(last);
  auto listed = [&](uint8_t attr) {
    return admitted(attr, attrMask) && (attr & required) == required;
  };
  // The table knows which names are directories, so files need not be read to pass them over.
  const bool directoriesOnly = required & dosattr::DIRECTORY;
  const int dirFd = ::open(at.dirHost.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return DosStatus::fail(doserr::PATH_NOT_FOUND);
  std::vector<Found> found;
  auto consider = [&](const std::string& hostName, const std::string& dosName) {
    if (!match.matches(dosName)) return;
    std::optional<Found> item = describe(dirFd, at.dirHost, hostName, dosName);
    if (item && listed(item->entry.attr)) found.push_back(std::move(*item));
  };
  if (!match.hasWildcards()) {
    const std::string name = normalizeDosName(last);
    const std::optional<TableEntry> hit = name.empty() || name == "." || name == ".."
                                              ? std::nullopt
                                              : cache_.lookup(at.dirHost, name);
    if (hit) consider(hit->hostName, hit->dosName);
  } else if (const DirectoryTable* table = cache_.current(at.dirHost)) {
    std::vector<Candidate> candidates;
    candidates.reserve(table->entries().size());
    for (const TableEntry& item : table->entries())
      if ((item.isDirectory || !directoriesOnly) && match.matches(item.dosName))
        candidates.push_back({&item.hostName, &item.dosName});
    found.reserve(candidates.size());
    for (std::optional<Found>& item : describeAll(dirFd, at.dirHost, candidates))
      if (item && listed(item->entry.attr)) found.push_back(std::move(*item));
  } else {
    status = errno == ENOENT || errno == ENOTDIR ? DosStatus::fail(doserr::PATH_NOT_FOUND)
                                                 : hostErrorStatus(errno);
  }
  // Sorting positions, not the entries with their strings, keeps a huge listing cheap.
  std::vector<uint32_t> order(found.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&found](uint32_t a, uint32_t b) { return directoryOrder(found[a], found[b]); });
  std::vector<Found> dots;
  if (!at.dirParts.empty()) {
    for (const char* dot : {".", ".."}) {
      if (!match.matches(dot)) continue;
      std::optional<Found> item = describe(dirFd, at.dirHost, dot, dot);
      if (item && listed(item->entry.attr)) dots.push_back(std::move(*item));
    }
  }
  ::close(dirFd);
  if (!status.ok()) return status;

  state.entries.reserve(dots.size() + found.size());
  for (Found& item : dots) state.entries.push_back(std::move(item.entry));
  for (uint32_t i : order) state.entries.push_back(std::move(found[i].entry));
  if (state.entries.empty()) return DosStatus::fail(doserr::NO_MORE_FILES);
  entry = state.entries[state.next++];
  return DosStatus::success();
}

DosStatus HostDosKernel::findNext(DosSearch& search, DosDirEntry& entry) {
  if (search.state() == nullptr) search.reset();
  DosSearch::State& state = *search.state();
  if (state.drive != 0) {
    const DosStatus status = injected(DosCall::FindNext, state.drive);
    if (!status.ok()) return status;
  }
  if (state.next >= state.entries.size()) return DosStatus::fail(doserr::NO_MORE_FILES);
  entry = state.entries[state.next++];
  return DosStatus::success();
}

}  // namespace vqx
