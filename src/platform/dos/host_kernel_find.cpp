// Find first / find next: one snapshot per search, in directory order.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/dos/dos_attributes.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/dos_pattern.h"
#include "platform/dos/file_descriptor.h"
#include "platform/dos/host_error.h"
#include "platform/dos/host_kernel.h"
#include "platform/dos/search_state.h"

namespace vqx {

namespace {

bool admitted(uint8_t attr, uint8_t mask) {
  constexpr uint8_t SELECTIVE = dosattr::HIDDEN | dosattr::SYSTEM | dosattr::DIRECTORY;
  return (attr & SELECTIVE & ~mask) == 0;
}

// Reads one host entry into a snapshot entry. What DOS never shows (pipes, sockets,
// devices) and what the mask leaves out stay unlisted.
void describe(int dirFd, const std::string& dirHost, const char* hostName, std::string_view dosName,
              uint8_t attrMask, SearchEntry& out) {
  out.listed = false;
  struct statx sx {};
  if (statx(dirFd, hostName, 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return;
  if (!S_ISREG(sx.stx_mode) && !S_ISDIR(sx.stx_mode)) return;
  const bool isDot = dosName == "." || dosName == "..";
  uint8_t stored = 0;
  if (!isDot) stored = storedAttributesIn(dirFd, dirHost, hostName);
  out.attr = dosAttributes(sx.stx_mode, stored);
  if (!admitted(out.attr, attrMask)) return;
  out.size = S_ISDIR(sx.stx_mode) ? 0 : sx.stx_size;
  const DosDateTime stamp = toDosDateTime(static_cast<std::time_t>(sx.stx_mtime.tv_sec));
  out.date = stamp.date;
  out.time = stamp.time;
  out.bornNs = sx.stx_mask & STATX_BTIME
                   ? static_cast<int64_t>(sx.stx_btime.tv_sec) * 1000000000 + sx.stx_btime.tv_nsec
                   : 0;
  out.inode = sx.stx_ino;
  std::memset(out.name, 0, sizeof out.name);
  std::memcpy(out.name, dosName.data(), std::min(dosName.size(), sizeof out.name));
  out.listed = true;
}

// Reading a huge directory's entries is two system calls each (statx and the attribute
// xattr), nearly all of it waiting on the kernel; spread over a few threads it takes a
// fraction of the time. Small directories are not worth a thread.
constexpr std::size_t ENTRIES_PER_THREAD = 1024;
constexpr unsigned MAX_THREADS = 12;

void describeAll(int dirFd, const std::string& dirHost, const DirectoryTable& table,
                 const std::vector<uint32_t>& candidates, uint8_t attrMask, SearchEntry* out) {
  auto work = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      describe(dirFd, dirHost, table.hostCNameAt(candidates[i]), table.dosNameAt(candidates[i]),
               attrMask, out[i]);
    }
  };
  // The processors are counted (a read of the host's list of them) only where it matters.
  const std::size_t wanted = candidates.size() / ENTRIES_PER_THREAD + 1;
  const unsigned threads =
      wanted == 1 ? 1
                  : static_cast<unsigned>(std::min<std::size_t>(
                        {MAX_THREADS, std::max(1u, std::thread::hardware_concurrency()), wanted}));
  std::vector<std::thread> helpers;
  const std::size_t share = (candidates.size() + threads - 1) / threads;
  // The shares no helper could be started for (a limit on threads) are read here.
  for (unsigned t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(work, t * share, std::min(candidates.size(), (t + 1) * share));
    } catch (const std::system_error&) {
      work(t * share, candidates.size());
      break;
    }
  }
  work(0, std::min(candidates.size(), share));
  for (std::thread& helper : helpers) helper.join();
}

// Hard links to one file share birth time and inode; their DOS names, unique in the
// directory, settle the order.
bool directoryOrder(const SearchEntry& a, const SearchEntry& b) {
  if (a.bornNs != b.bornNs) return a.bornNs < b.bornNs;
  if (a.inode != b.inode) return a.inode < b.inode;
  return std::memcmp(a.name, b.name, sizeof a.name) < 0;
}

DosDirEntry dirEntryOf(const SearchEntry& found) {
  DosDirEntry entry;
  entry.name.assign(found.name, strnlen(found.name, sizeof found.name));
  entry.attribute = found.attr;
  entry.size = found.size;
  entry.date = found.date;
  entry.time = found.time;
  return entry;
}

}  // namespace

DosStatus HostDosKernel::findFirstRequiring(std::string_view pattern, uint8_t attrMask,
                                            uint8_t required, DosSearch& search,
                                            DosDirEntry& entry) {
  return readyChecked([&] { return findFirstOnce(pattern, attrMask, required, search, entry); });
}

DosStatus HostDosKernel::findFirstOnce(std::string_view pattern, uint8_t attrMask, uint8_t required,
                                       DosSearch& search, DosDirEntry& entry) {
  search.reset();
  DosSearch::State& state = *search.state();
  DosStatus status = checkDrive(pattern, Access::Reading);
  DosLocation at;
  std::string last;
  if (status.ok()) status = resolver_.searchDirectory(pattern, at, last);
  if (status.ok()) status = directoryReadiness(at.dirHost);
  if (!status.ok()) return status;
  state.drive = at.drive->letter;

  const DosPattern match(last);
  // The table knows which names are directories, so files need not be read to pass them over.
  const bool directoriesOnly = required & dosattr::DIRECTORY;
  const FileDescriptor dirFd(::open(at.dirHost.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dirFd.isOpen()) return DosStatus::fail(doserr::PATH_NOT_FOUND);
  // An entry without every required bit is left out like one the mask does not admit.
  auto describeListed = [&](const char* hostName, const std::string& dosName, SearchEntry& item) {
    describe(dirFd.get(), at.dirHost, hostName, dosName, attrMask, item);
    item.listed = item.listed && (item.attr & required) == required;
  };
  std::vector<SearchEntry>& entries = state.entries;
  if (!at.dirParts.empty()) {
    for (const char* dot : {".", ".."}) {
      if (!match.matches(dot)) continue;
      SearchEntry item;
      describeListed(dot, dot, item);
      if (item.listed) entries.push_back(item);
    }
  }
  const std::size_t dots = entries.size();
  if (!match.hasWildcards()) {
    const std::string name = normalizeDosName(last);
    const std::optional<TableEntry> hit = name.empty() || name == "." || name == ".."
                                              ? std::nullopt
                                              : cache_.lookup(at.dirHost, name);
    if (hit && match.matches(hit->dosName)) {
      SearchEntry item;
      describeListed(hit->hostName.c_str(), hit->dosName, item);
      if (item.listed) entries.push_back(item);
    }
  } else if (const DirectoryTable* table = cache_.current(at.dirHost)) {
    std::vector<uint32_t> candidates;
    for (uint32_t i = 0; i < table->size(); ++i)
      if ((!directoriesOnly || table->isDirectoryAt(i)) && match.matches(table->dosNameAt(i)))
        candidates.push_back(i);
    entries.resize(dots + candidates.size());
    describeAll(dirFd.get(), at.dirHost, *table, candidates, attrMask, entries.data() + dots);
    entries.erase(std::remove_if(entries.begin() + static_cast<std::ptrdiff_t>(dots), entries.end(),
                                 [required](const SearchEntry& item) {
                                   return !item.listed || (item.attr & required) != required;
                                 }),
                  entries.end());
    // A mask that leaves most of a huge directory out must not keep its room.
    if (entries.size() < entries.capacity() / 2) entries.shrink_to_fit();
  } else {
    status = hostErrorStatus(errno, HostErrorOn::SearchedDirectory);
  }
  if (!status.ok()) {
    search.reset();
    return status;
  }
  std::sort(entries.begin() + static_cast<std::ptrdiff_t>(dots), entries.end(), directoryOrder);
  if (entries.empty()) return DosStatus::fail(doserr::NO_MORE_FILES);
  entry = dirEntryOf(entries[state.next++]);
  return DosStatus::success();
}

DosStatus HostDosKernel::findNext(DosSearch& search, DosDirEntry& entry) {
  if (search.state() == nullptr) search.reset();
  DosSearch::State& state = *search.state();
  if (state.next >= state.entries.size()) return DosStatus::fail(doserr::NO_MORE_FILES);
  entry = dirEntryOf(state.entries[state.next++]);
  return DosStatus::success();
}

}  // namespace vqx
