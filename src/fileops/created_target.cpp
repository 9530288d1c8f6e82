#include "fileops/created_target.h"

#include "dos/dos_path.h"
#include "dos/dos_services.h"

namespace vqx {

CreatedTarget::~CreatedTarget() {
  if (owned_) remove();
}

void CreatedTarget::own(uint16_t handle, std::string source, std::string targetDir,
                        std::string targetName) {
  handle_ = handle;
  source_ = std::move(source);
  targetDir_ = std::move(targetDir);
  targetName_ = std::move(targetName);
  shown_.clear();
  owned_ = true;
}

bool CreatedTarget::close() {
  if (handle_ && !dos_.closeHandle(*handle_).ok()) return false;
  handle_.reset();
  return true;
}

void CreatedTarget::dropHandle() {
  if (handle_) dos_.closeHandle(*handle_);
  handle_.reset();
}

// Reached by the name the copy target has now, never by a name another file may show; a
// target that is not there any more counts as deleted.
bool CreatedTarget::remove() {
  dropHandle();
  if (shown_.empty()) {
    const DosReply<std::string> name = dos_.copyTargetName(source_, targetDir_, targetName_);
    if (name.kind == FileError::FileNotFound) {
      owned_ = false;
      return true;
    }
    if (!name.ok()) return false;
    shown_ = name.value;
  }
  const DosReply<> deleted = dos_.deleteFile(joinPath(targetDir_, shown_));
  if (deleted.ok() || deleted.kind == FileError::FileNotFound) owned_ = false;
  return !owned_;
}

}  // namespace vqx
