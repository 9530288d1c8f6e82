#pragma once
// The faults tests inject into chosen calls: a DosKernel that wraps another and fails the
// calls its rules pick, at the very point of each call where the kernel would meet a real
// fault of the drive. A call on a drive the kernel does not have, a handle it never gave or
// one opened the wrong way fails as the kernel fails it, before any rule sees the call.

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/dos/dos_kernel.h"

namespace vqx {

enum class DosCall : uint8_t {
  Any,
  FindFirst,
  FindNext,
  Open,
  Create,
  Read,
  Write,
  Close,
  GetAttributes,
  SetAttributes,
  GetFileTime,
  SetFileTime,
  Delete,
  MakeDir,
  RemoveDir,
  ChangeDir,
  Rename,
  DiskFree,
  Flush,
  Transfer,
};

enum class Fault : uint8_t { NotReady, WriteProtected, IoError, ShortWrite };

// Make calls of one kind (or Any) on one drive (or 0 for every drive) fail: the first
// `skip` matching calls pass, the next `count` fail (count < 0: every one after that).
// ShortWrite makes a write store half of what it was given (at least one byte less), and a
// transfer move half of what it would have moved, its target full. A transfer meets the
// rules of both its drives.
struct FaultRule {
  DosCall call = DosCall::Any;
  char drive = 0;
  Fault fault = Fault::IoError;
  int skip = 0;
  int count = 1;
};

class FaultInjector {
 public:
  void add(const FaultRule& rule) { rules_.push_back({rule, 0}); }
  void clear() { rules_.clear(); }
  // The fault this call meets, counting it against every rule it matches. A call between
  // two drives (a transfer) matches the rules of either.
  std::optional<Fault> check(DosCall call, char drive, char otherDrive = 0);
  int met() const { return met_; }

 private:
  struct Armed {
    FaultRule rule;
    int seen = 0;
  };
  std::vector<Armed> rules_;
  int met_ = 0;
};

// The critical error a fault stands for (a short write is no error).
DosStatus faultStatus(Fault fault);

class FaultInjectingKernel final : public DosKernel {
 public:
  explicit FaultInjectingKernel(std::unique_ptr<DosKernel> inner) : inner_(std::move(inner)) {}

  void injectFault(const FaultRule& rule) { faults_.add(rule); }
  void clearFaults() { faults_.clear(); }
  // How many calls an injected fault has failed (or shortened) so far.
  int faultsMet() const { return faults_.met(); }

  char currentDrive() const override { return inner_->currentDrive(); }
  DosStatus setCurrentDrive(char letter) override { return inner_->setCurrentDrive(letter); }
  DosResult<std::string> currentDirectory(char letter) const override {
    return inner_->currentDirectory(letter);
  }
  DosStatus changeDirectory(std::string_view path) override;
  DosResult<DiskSpace> diskSpace(uint8_t driveNumber) override;
  DosStatus flushDrive(char letter) override;
  void mediumMayChange(char letter) override { inner_->mediumMayChange(letter); }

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
  DosResult<FileStamp> handleStamp(uint16_t handle) override { return inner_->handleStamp(handle); }
  DosResult<std::string> handleName(uint16_t handle) override;

  // A line is read and written with one read or write: their rules are the lines' too.
  DosResult<bool> readLine(uint16_t handle, std::string& line) override;
  DosStatus writeLine(uint16_t handle, std::string_view line) override;

  DosResult<uint8_t> getAttributes(std::string_view path) override;
  DosStatus setAttributes(std::string_view path, uint8_t attr) override;
  DosStatus deleteFile(std::string_view path) override;
  DosStatus makeDirectory(std::string_view path) override;
  DosStatus removeDirectory(std::string_view path) override;
  DosStatus rename(std::string_view from, std::string_view to) override;
  bool sameFile(std::string_view a, std::string_view b) override { return inner_->sameFile(a, b); }
  DosResult<HostIdentity> identity(std::string_view path) override {
    return inner_->identity(path);
  }
  DosResult<std::string> hostPath(std::string_view path) override { return inner_->hostPath(path); }

 private:
  // What the kernel keeps of a handle it gave, as far as a rule needs it.
  struct Handle {
    char drive = 0;
    OpenMode mode = OpenMode::Read;
    // Moved by reads and transfers; a handle read by lines is never transferred from.
    uint64_t position = 0;
  };
  // The mapped drive letter a path starts on (its own or the current one); 0 for none.
  char driveOf(std::string_view path) const;
  // The letter of a mapped drive in upper case (0: the current one); 0 when not mapped.
  char mapped(char letter) const;
  // The failure of a call on a drive the rules pick; success when none does.
  DosStatus injected(DosCall call, char drive);
  DosStatus injectedOnPath(DosCall call, std::string_view path);
  // A copy target call meets the rules twice: for its source, and, once the source is
  // reached, for the target directory.
  DosStatus injectedOnCopy(DosCall call, std::string_view source, std::string_view targetDir);
  Handle* handle(uint16_t number);
  DosResult<uint16_t> opened(DosResult<uint16_t> result, char drive, OpenMode mode);
  // A copy target call that gives a handle: the rules first, then the kernel's own call.
  template <class Open>
  DosResult<uint16_t> openedOnCopy(DosCall call, std::string_view source,
                                   std::string_view targetDir, OpenMode mode, Open open) {
    const DosStatus status = injectedOnCopy(call, source, targetDir);
    if (!status.ok()) return {0, status};
    return opened(open(), driveOf(targetDir), mode);
  }

  std::unique_ptr<DosKernel> inner_;
  FaultInjector faults_;
  std::unordered_map<uint16_t, Handle> handles_;
};

}  // namespace vqx
