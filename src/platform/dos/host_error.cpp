/*
 * Translates errno values in two steps: the kind of call is looked at first, and what it does not
 * settle falls through to the table for names. ENOENT thus becomes file not found for a name, path
 * not found for either kind of directory, and success for a close.
 */
#include "platform/dos/host_error.h"

#include <cerrno>

namespace vqx {

namespace {

DosStatus nameErrorStatus(int hostErrno) {
  switch (hostErrno) {
    case 0:
      return DosStatus::success();
    case ENOENT:
      return DosStatus::fail(doserr::FILE_NOT_FOUND);
    case ENOTDIR:
      return DosStatus::fail(doserr::PATH_NOT_FOUND);
    case EACCES:
    case EPERM:
    case EEXIST:
    case EISDIR:
    case ENOTEMPTY:
      // DOS has one answer for all of these, so a name that exists and a directory that is not
      // empty look the same to the caller.
      return DosStatus::fail(doserr::ACCESS_DENIED);
    case EMFILE:
    case ENFILE:
      return DosStatus::fail(doserr::TOO_MANY_OPEN_FILES);
    case EBADF:
      return DosStatus::fail(doserr::INVALID_HANDLE);
    case EROFS:
      return DosStatus::criticalError(critical::WRITE_PROTECTED);
    case EIO:
      return DosStatus::criticalError(critical::GENERAL_FAILURE);
    default:
      return DosStatus::fail(doserr::GENERAL_FAILURE);
  }
}

bool directoryMissing(int hostErrno) { return hostErrno == ENOENT || hostErrno == ENOTDIR; }

}  // namespace

DosStatus hostErrorStatus(int hostErrno, HostErrorOn on) {
  // Must come first, or an entered directory with no error would be reported as not ready.
  if (hostErrno == 0) return DosStatus::success();
  switch (on) {
    case HostErrorOn::Name:
      break;
    case HostErrorOn::SearchedDirectory:
      // Changes the answer for ENOENT only; the table already gives path not found for ENOTDIR.
      if (directoryMissing(hostErrno)) return DosStatus::fail(doserr::PATH_NOT_FOUND);
      break;
    case HostErrorOn::EnteredDirectory:
      return directoryMissing(hostErrno) ? DosStatus::fail(doserr::PATH_NOT_FOUND)
                                         : DosStatus::criticalError(critical::NOT_READY);
    case HostErrorOn::Close:
      // EIO goes on to the table and becomes a critical general failure.
      if (hostErrno != EIO) return DosStatus::success();
      break;
  }
  return nameErrorStatus(hostErrno);
}

}  // namespace vqx
