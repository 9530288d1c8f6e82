/*
 * Adds up the regular files of a directory tree, each rounded up to whole clusters, by descending
 * through open directory descriptors. Entries that cannot be examined or opened add nothing, so
 * the total can come out low but the walk does not fail.
 */
#include "platform/dos/drive_usage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "platform/dos/file_descriptor.h"

namespace vqx {

namespace {

uint64_t usedBelow(FileDescriptor dirFd) {
  DIR* dir = fdopendir(dirFd.get());
  if (dir == nullptr) return 0;
  dirFd.release();  // the stream closes it
  uint64_t used = 0;
  while (const dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    struct stat st {};
    if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode)) {
      // A 513-byte file adds 1024 bytes, an empty one none.
      used += clusterRounded(static_cast<uint64_t>(st.st_size));
    } else if (S_ISDIR(st.st_mode)) {
      // O_NOFOLLOW refuses an entry that became a link after fstatat saw a directory.
      FileDescriptor child(
          openat(dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (child.isOpen()) used += usedBelow(std::move(child));
    }
  }
  closedir(dir);
  return used;
}

}  // namespace

uint64_t usedClusterBytes(const std::string& hostRoot) {
  FileDescriptor root(open(hostRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return root.isOpen() ? usedBelow(std::move(root)) : 0;
}

}  // namespace vqx
