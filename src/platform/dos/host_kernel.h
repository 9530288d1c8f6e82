#pragma once
// DosKernel over host directories.

#include <string>
#include <unordered_map>

#include "platform/dos/directory_cache.h"
#include "platform/dos/dos_kernel.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/handle_table.h"
#include "platform/dos/path_resolver.h"

namespace vqx {

class HostDosKernel final : public DosKernel {
 public:
  HostDosKernel() : resolver_(drives_, cache_) {}
  bool init(const std::vector<DriveMapping>& drives, const std::string& startDir,
            std::string& error);

  char currentDrive() const override { return drives_.current(); }
  DosStatus setCurrentDrive(char letter) override;
  DosResult<std::string> currentDirectory(char letter) const override;
  DosStatus changeDirectory(std::string_view path) override;
  DosResult<DiskSpace> diskSpace(uint8_t driveNumber) override;
  DosStatus flushDrive(char letter) override;
  void mediumMayChange(char letter) override;

  DosStatus findFirst(std::string_view pattern, uint8_t attrMask, DosSearch& search,
                      DosDirEntry& entry) override {
    return findFirstRequiring(pattern, attrMask, 0, search, entry);
  }
  DosStatus findFirstRequiring(std::string_view pattern, uint8_t attrMask, uint8_t required,
                               DosSearch& search, DosDirEntry& entry) override;
  DosStatus findNext(DosSearch& search, DosDirEntry& entry) override;

  DosResult<uint16_t> open(std::string_view path, OpenMode mode) override;
  DosResult<uint16_t> create(std::string_view path, uint8_t attr) override;
  DosResult<uint16_t> createNew(std::string_view path, uint8_t attr) override;
  DosResult<uint16_t> createCopyTarget(std::string_view source, std::string_view targetDir,
                                       std::string_view targetName, uint8_t attr) override;
  DosResult<uint16_t> createNewCopyTarget(std::string_view source, std::string_view targetDir,
                                          std::string_view targetName, uint8_t attr) override;
  DosResult<uint16_t> openCopyTarget(std::string_view source, std::string_view targetDir,
                                     std::string_view targetName, OpenMode mode) override;
  DosResult<std::string> copyTargetName(std::string_view source, std::string_view targetDir,
                                        std::string_view targetName) override;
  DosResult<CopyTargetState> copyTargetState(std::string_view source, std::string_view targetDir,
                                             std::string_view targetName) override;
  DosResult<uint16_t> read(uint16_t handle, std::span<uint8_t> buffer) override;
  DosResult<uint16_t> write(uint16_t handle, std::span<const uint8_t> data) override;
  DosStatus close(uint16_t handle) override;
  DosStatus setFileDateTime(uint16_t handle, uint16_t date, uint16_t time) override;
  DosResult<uint32_t> getFileDateTime(uint16_t handle) override;
  DosResult<TransferCount> transfer(uint16_t from, uint16_t to, uint64_t count) override;
  DosResult<FileStamp> handleStamp(uint16_t handle) override;
  DosResult<std::string> handleName(uint16_t handle) override;

  DosResult<bool> readLine(uint16_t handle, std::string& line) override;
  DosStatus writeLine(uint16_t handle, std::string_view line) override;

  DosResult<uint8_t> getAttributes(std::string_view path) override;
  DosStatus setAttributes(std::string_view path, uint8_t attr) override;
  DosStatus deleteFile(std::string_view path) override;
  DosStatus makeDirectory(std::string_view path) override;
  DosStatus removeDirectory(std::string_view path) override;
  DosStatus rename(std::string_view from, std::string_view to) override;
  bool sameFile(std::string_view a, std::string_view b) override;
  DosResult<HostIdentity> identity(std::string_view path) override;
  DosResult<std::string> hostPath(std::string_view path) override;

 private:
  enum class Access { Reading, Changing };
  // Drive, readiness and write protection, then the path itself.
  DosStatus locate(std::string_view path, Access access, DosLocation& out);
  DosStatus locateDirectory(std::string_view path, Access access, DosLocation& out);
  DosStatus checkDrive(std::string_view path, Access access);
  // Ready when known to be, else asked once; a drive taken as ready is noted for
  // readyChecked.
  DosStatus readiness(Drive& drive);
  // The status of a call that failed on drives it took as ready: "not ready" where one of
  // them no longer is, as the check that was left out would have answered.
  DosStatus readinessAfterFailure(DosStatus failed);
  // Changes land where links lead: a write-protected drive that holds that place protects
  // it, whichever drive the path came through.
  DosStatus writableThere(const std::string& hostPath) const;
  DosStatus writableAt(const std::string& realPath) const;
  // Mode bits and stored attributes are written only inside the drive's own tree, never
  // through a link to what lies elsewhere.
  bool attributesWritable(const Drive& drive, const std::string& hostPath) const;
  // Where a host path really lies, links followed. A file's is its directory's real path and
  // its name unless the file is a link itself; the real paths of directories are kept until
  // a failure, a move or removal of a directory by the layer, or a possible change of disk,
  // so a call costs no walk of every component of its path.
  std::string realPathOf(const std::string& hostPath) const;
  const std::string& realDirectoryOf(const std::string& dir) const;
  DosResult<uint16_t> openLocated(const DosLocation& at, OpenMode mode);
  // Reads the file of exactly the location's host name, whatever the table says of it.
  DosResult<uint16_t> openNamedForReading(const DosLocation& at);
  // Opens the location's file (at path) to read it, as openRegular does.
  FileDescriptor openListedForReading(const DosLocation& at, const std::string& path,
                                      struct stat& st);
  DosResult<uint16_t> addOpened(FileDescriptor fd, const struct stat& st, const DosLocation& at,
                                OpenMode mode, bool writeProtected);
  // copyTarget: a symbolic link under the name goes, and a new file takes its place; the
  // file is made as DosKernel::createCopyTarget says.
  DosResult<uint16_t> createLocated(const DosLocation& at, uint8_t attr, bool copyTarget = false);
  // The same only where nothing stands under the name: file exists wherever anything does.
  DosResult<uint16_t> createLocatedNew(const DosLocation& at, uint8_t attr,
                                       bool copyTarget = false);
  // How a copy target kept under its source's host name is looked up. Entry: its entry in
  // the current table. ForNewFile: only a file made exclusively follows, which fails
  // wherever anything stands under the name, so a known table may answer (see
  // DirectoryCache::takesUncheckedNewFiles). NameOnly: no entry; the caller's host call on
  // the exact name is the look.
  enum class TargetLook { Entry, ForNewFile, NameOnly };
  // The entry of exactly this host name: no other case of it, unless the file system folds
  // case and the name reaches that very file.
  // Fails only where the directory cannot be read.
  DosStatus exactEntry(const std::string& dirHost, const std::string& hostName, Access access,
                       std::optional<TableEntry>& entry, TargetLook look);
  // The entry of a copy's source: that of the file open to read it, when the handle last
  // opened to read a path was opened by this one and is still open (what a copy or compare
  // works on, even where the name has led to another file since), else where the path leads.
  DosStatus copySource(std::string_view source, std::optional<TableEntry>& entry);
  // The copy target's location: the source's host name (createAs) when the DOS name is kept.
  DosStatus copyTarget(std::string_view source, std::string_view targetDir,
                       std::string_view targetName, Access access, DosLocation& out,
                       TargetLook look = TargetLook::Entry);
  // Nothing (with success) where the host has nothing under the name.
  DosResult<uint16_t> createCopyTargetOnce(std::string_view source, std::string_view targetDir,
                                           std::string_view targetName, uint8_t attr, bool onlyNew);
  DosResult<std::optional<CopyTargetState>> targetStateOnce(std::string_view source,
                                                            std::string_view targetDir,
                                                            std::string_view targetName);
  // The open file a call works through: from then on it is no longer just as its open found
  // it.
  OpenFile* handleFor(uint16_t handle, DosStatus& status);
  // The calls themselves, each made again by answer() when the host contradicts the cache.
  DosResult<uint16_t> openOnce(std::string_view path, OpenMode mode);
  DosStatus findFirstOnce(std::string_view pattern, uint8_t attrMask, uint8_t required,
                          DosSearch& search, DosDirEntry& entry);
  DosResult<uint16_t> createOnce(std::string_view path, uint8_t attr, bool onlyNew);
  DosResult<uint8_t> attributesOf(std::string_view path);
  DosStatus changeAttributes(std::string_view path, uint8_t attr);
  DosStatus deleteOnce(std::string_view path);
  DosStatus makeDirectoryOnce(std::string_view path);
  DosStatus removeDirectoryOnce(std::string_view path);
  DosStatus renameOnce(std::string_view from, std::string_view to);

  // A cached name may make a lookup faster; it never decides a change. Where the host
  // contradicts the name a call acted on (a file the table has is gone or another kind, a
  // name it lacks is there), that directory's table is read again and the call made once
  // more, so the host's own answer is the one given.
  template <class Call>
  auto answer(Call call) {
    return readyChecked([&] {
      contradicted_ = false;
      auto result = call();
      if (contradicted_) result = call();
      contradicted_ = false;
      return result;
    });
  }
  // A call that found its drives as known ready, judged again where it fails.
  template <class Call>
  auto readyChecked(Call call) {
    assumedReady_ = 0;
    auto result = call();
    DosStatus& status = statusOf(result);
    if (!status.ok() && assumedReady_ != 0) status = readinessAfterFailure(status);
    assumedReady_ = 0;
    return result;
  }
  static DosStatus& statusOf(DosStatus& status) { return status; }
  template <class T>
  static DosStatus& statusOf(DosResult<T>& result) {
    return result.status;
  }
  // The status of the host call on `at` that just failed (errno), noting whether it
  // contradicts the location's cached entry or its absence.
  DosStatus hostFailure(const DosLocation& at);
  // Whether the host has the cached entry as the table says; false is a contradiction.
  bool confirmed(const DosLocation& at);
  std::optional<uint64_t> driveFree(Drive& drive);
  // The size and free space the host gives for a drive without a size of its own.
  DosResult<DiskSpace> hostSpace(Drive& drive);
  void noteUsage(char letter, uint64_t oldSize, uint64_t newSize);
  // What a drive of a given size still takes at position in a file of size bytes: the
  // file's own clusters and the drive's free ones. None: the host's own space decides.
  std::optional<uint64_t> roomAt(char letter, uint64_t size, uint64_t position);
  DosResult<uint16_t> writeBytes(OpenFile& file, std::span<const uint8_t> data);

  DriveTable drives_;
  DirectoryCache cache_;
  PathResolver resolver_;
  HandleTable handles_;
  // The handle last opened to read a path, which a copy target of that path is named after.
  uint16_t lastOpenedToRead_ = 0;
  bool contradicted_ = false;
  uint32_t assumedReady_ = 0;  // a bit per drive letter, from A:
  mutable std::unordered_map<std::string, std::string> realDirectories_;
  // The buffer of transfers the host kernel refuses to make itself, taken at the first.
  std::vector<uint8_t> transferBuffer_;
};

}  // namespace vqx
