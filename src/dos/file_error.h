#pragma once
// The classification of a failed file operation. A critical error takes precedence over the
// DOS error code, also for making and removing directories.

namespace vqx {

struct DosStatus;

enum class FileError {
  None,
  FileNotFound,
  PathNotFound,
  AccessDenied,
  FileExists,
  CannotMakeDir,
  WriteProtected,
  NotReady,
  Other,
};

enum class FileOperation { Ordinary, MakeDirectory, RemoveDirectory };

FileError classifyFileError(const DosStatus& status, FileOperation op = FileOperation::Ordinary);

}  // namespace vqx
