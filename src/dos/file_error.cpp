/*
 * Reduces a DOS status to one error kind; the order of the tests sets which cause wins.
 */
#include "dos/file_error.h"

#include "platform/dos/dos_types.h"

namespace vqx {

FileError classifyFileError(const DosStatus& status, FileOperation op) {
  if (status.critical == critical::WRITE_PROTECTED) return FileError::WriteProtected;
  if (status.critical == critical::NOT_READY) return FileError::NotReady;
  if (status.critical != critical::NONE) return FileError::Other;
  if (status.ok()) return FileError::None;
  // The operation outranks the error code: even PATH_NOT_FOUND gives CannotMakeDir here.
  if (op == FileOperation::MakeDirectory) return FileError::CannotMakeDir;
  if (op == FileOperation::RemoveDirectory) return FileError::AccessDenied;
  switch (status.error) {
    case doserr::FILE_NOT_FOUND:
    case doserr::INVALID_DRIVE:
    // An exhausted search shares this kind with a missing file; only the status code separates
    // them, as noMoreFiles() does.
    case doserr::NO_MORE_FILES:
      return FileError::FileNotFound;
    case doserr::PATH_NOT_FOUND:
      return FileError::PathNotFound;
    case doserr::ACCESS_DENIED:
    case doserr::CURRENT_DIRECTORY:
      return FileError::AccessDenied;
    case doserr::FILE_EXISTS:
      return FileError::FileExists;
    default:
      return FileError::Other;
  }
}

}  // namespace vqx
