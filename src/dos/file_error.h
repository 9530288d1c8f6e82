#pragma once
// The classification of a failed file operation. A critical error takes precedence over the
// DOS error code, also for making and removing directories.

#include "platform/dos/dos_types.h"

namespace vqx {

enum class FileError {
  None,
  FileNotFound,
  PathNotFound,
  AccessDenied,
  CannotMakeDir,
  WriteProtected,
  NotReady,
  Other,
};

enum class FileOperation { Ordinary, MakeDirectory, RemoveDirectory };

FileError classifyFileError(const DosStatus& status, FileOperation op = FileOperation::Ordinary);

}  // namespace vqx
