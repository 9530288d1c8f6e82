// Find first / find next: one snapshot per search, in directory order.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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
  if (statx(dirFd, hostName.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return std::nullopt;
  if (!S_ISREG(sx.stx_mode) && !S_ISDIR(sx.stx_mode)) return std::nullopt;
  Found found;
  found.entry.name = dosName;
  const uint8_t stored = hostName == "." || hostName == ".."
                             ? 0
                             : storedAttributes(joinHostPath(dirHost, hostName), hostName);
  found.entry.attr = dosAttributes(sx.stx_mode, stored);
  found.entry.size = S_ISDIR(sx.stx_mode) ? 0 : static_cast<uint32_t>(std::min<uint64_t>(sx.stx_size, LARGEST_SHOWN_SIZE));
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

bool directoryOrder(const Found& a, const Found& b) {
  if (a.bornNs != b.bornNs) return a.bornNs < b.bornNs;
  if (a.inode != b.inode) return a.inode < b.inode;
  return a.hostName < b.hostName;
}

}  // namespace

DosStatus HostDosKernel::findFirst(std::string_view pattern, uint8_t attrMask, DosSearch& search,
                                   DosDirEntry& entry) {
  search.reset();
  DosSearch::State& state = *search.state();
  DosStatus status = checkDrive(DosCall::FindFirst, pattern, Access::Reading);
  DosLocation at;
  std::string last;
  if (status.ok()) status = resolver_.searchDirectory(pattern, at, last);
  if (!status.ok()) return status;
  state.drive = at.drive->letter;

  const DosPattern match(last);
  const int dirFd = ::open(at.dirHost.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return DosStatus::fail(doserr::PATH_NOT_FOUND);
  std::vector<Found> found;
  auto consider = [&](const std::string& hostName, const std::string& dosName) {
    if (!match.matches(dosName)) return;
    std::optional<Found> item = describe(dirFd, at.dirHost, hostName, dosName);
    if (item && admitted(item->entry.attr, attrMask)) found.push_back(std::move(*item));
  };
  if (!match.hasWildcards()) {
    const std::string name = normalizeDosName(last);
    const std::optional<TableEntry> hit =
        name.empty() || name == "." || name == ".." ? std::nullopt : cache_.lookup(at.dirHost, name);
    if (hit) consider(hit->hostName, hit->dosName);
  } else if (const DirectoryTable* table = cache_.current(at.dirHost)) {
    found.reserve(table->entries().size());
    for (const TableEntry& item : table->entries()) consider(item.hostName, item.dosName);
  } else {
    status = errno == ENOENT || errno == ENOTDIR ? DosStatus::fail(doserr::PATH_NOT_FOUND)
                                                 : hostErrorStatus(errno);
  }
  std::sort(found.begin(), found.end(), directoryOrder);
  if (!at.dirParts.empty()) {
    std::vector<Found> dots;
    for (const char* dot : {".", ".."}) {
      if (!match.matches(dot)) continue;
      std::optional<Found> item = describe(dirFd, at.dirHost, dot, dot);
      if (item && admitted(item->entry.attr, attrMask)) dots.push_back(std::move(*item));
    }
    found.insert(found.begin(), std::make_move_iterator(dots.begin()), std::make_move_iterator(dots.end()));
  }
  ::close(dirFd);
  if (!status.ok()) return status;

  state.entries.reserve(found.size());
  for (Found& item : found) state.entries.push_back(std::move(item.entry));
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
