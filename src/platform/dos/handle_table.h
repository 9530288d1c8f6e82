#pragma once
// Open DOS file handles and what each one remembers until it is closed.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_time.h"
#include "platform/dos/dos_types.h"
#include "platform/dos/file_descriptor.h"
#include "platform/dos/host_dir.h"

namespace vqx {

struct OpenFile {
  FileDescriptor fd;
  char drive = 'C';
  OpenMode mode = OpenMode::Read;
  std::string dirHost;  // the host directory that lists it
  std::string hostName;
  // A handle opened to read a DOS path: the path as given.
  std::string openedAs = {};
  // The file's DOS name where the open knew it (a name once given stays with its file).
  std::string dosName = {};
  bool archiveSet = false;  // the handle has set the file's archive bit
  // A date and time set through the handle, applied at close, and the host time it stands for.
  struct PendingTime {
    DosDateTime stamp;
    std::time_t hostTime = 0;
  };
  std::optional<PendingTime> pendingTime = std::nullopt;
  bool storesAttributes = false;  // it may store the archive bit (never through a
                                  // link to elsewhere, nor only by reading)
  bool writeProtected = false;    // it lies on a write-protected drive
  bool solid = false;             // every byte had its block when opened: no hole to look for
  // A handle that only reads, while its reads and transfers alone moved it: where it stands,
  // and the size the file had when it was opened.
  std::optional<uint64_t> readPosition = std::nullopt;
  uint64_t sizeAtOpen = 0;
  // The file's stamp as the open found it, while nothing has been done through the handle
  // since: asked for at once, it needs no second look at the file.
  std::optional<FileStamp> stampAtOpen = std::nullopt;

  std::string hostPath() const { return joinHostPath(dirHost, hostName); }
};

// Writing through a handle, and a date and time set through it once they take effect, mark
// the file as changed since its last backup, as DOS does; only where the handle may store
// attributes.
void markArchived(OpenFile& file);

class HandleTable {
 public:
  HandleTable();
  // The lowest free handle; too many open files (4) when every handle is in use.
  DosResult<uint16_t> add(OpenFile file);
  // Stays valid until the handle is taken.
  OpenFile* find(uint16_t handle);
  std::optional<OpenFile> take(uint16_t handle);

 private:
  // By handle, from the first; room for every handle is reserved at once, so an open file
  // never moves.
  std::vector<std::optional<OpenFile>> open_;
};

}  // namespace vqx
