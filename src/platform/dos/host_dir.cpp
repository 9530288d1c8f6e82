/*
 * Reads the host's directories and file status through POSIX calls and turns them into identities,
 * stamps and packed listings. Device and inode together stand for a file, so two paths to one
 * directory compare equal. The listing relies on this to leave out links that lead back up the
 * tree.
 */
#include "platform/dos/host_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace vqx {

namespace {

int64_t nanoseconds(const statx_timestamp& t) {
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The identities of a directory and of every directory above it on the host.
std::vector<FileIdentity> ancestry(const std::string& hostDir) {
  std::vector<FileIdentity> chain;
  // The real path holds no links and no "..", so cutting it at the last slash gives the true
  // parent each time: /home/user, /home, then /. An unresolvable path gives an empty chain.
  char* real = realpath(hostDir.c_str(), nullptr);
  if (real == nullptr) return chain;
  std::string path = real;
  free(real);
  for (;;) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) chain.push_back(identityOf(st));
    if (path == "/") break;
    const std::size_t slash = path.rfind('/');
    // A slash at 0 means the parent is the root, which substr would turn into an empty string.
    path = slash == 0 ? "/" : path.substr(0, slash);
  }
  return chain;
}

}  // namespace

std::optional<DirStamp> dirStamp(const std::string& hostDir) {
  struct statx sx {};
  if (statx(AT_FDCWD, hostDir.c_str(), 0, STATX_TYPE | STATX_INO | STATX_MTIME | STATX_CTIME,
            &sx) != 0) {
    return std::nullopt;
  }
  if (!S_ISDIR(sx.stx_mode)) {
    // statx succeeded, so errno has to be set by hand for the caller.
    errno = ENOTDIR;
    return std::nullopt;
  }
  DirStamp stamp;
  // Packed with makedev to match the st_dev form that identityOf uses, so that the two kinds of
  // identity can be compared.
  stamp.identity = {static_cast<uint64_t>(makedev(sx.stx_dev_major, sx.stx_dev_minor)), sx.stx_ino};
  stamp.modifiedNs = nanoseconds(sx.stx_mtime);
  stamp.changedNs = nanoseconds(sx.stx_ctime);
  return stamp;
}

FileIdentity identityOf(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

FileStamp stampOf(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
          static_cast<uint64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

std::optional<FileIdentity> fileIdentity(const std::string& hostPath) {
  struct stat st {};
  if (stat(hostPath.c_str(), &st) != 0) return std::nullopt;
  return identityOf(st);
}

HostKind hostKind(const std::string& hostPath) {
  struct stat st {};
  // Only these two errors mean that nothing is there; a path that is merely forbidden is Other.
  if (stat(hostPath.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? HostKind::Missing : HostKind::Other;
  if (S_ISREG(st.st_mode)) return HostKind::File;
  return S_ISDIR(st.st_mode) ? HostKind::Directory : HostKind::Other;
}

bool HostListing::add(std::string_view name, bool isDirectory) {
  // Host names never exceed 255 bytes (NAME_MAX), so one byte holds the length.
  if (name.empty() || name.size() > 255 || packed_.size() + name.size() + 3 > UINT32_MAX)
    return false;
  // A record is the name plus 3 bytes: "ab" takes 5, so the next record starts at offset 5. The
  // check above keeps the total within 32 bits.
  packed_ += static_cast<char>(name.size());
  packed_ += static_cast<char>(isDirectory);
  packed_ += name;
  packed_ += '\0';
  ++count_;
  return true;
}

bool listHostDirectory(const std::string& hostDir, HostListing& names, FileDescriptor* kept) {
  names = HostListing();
  DIR* dir = opendir(hostDir.c_str());
  if (dir == nullptr) return false;
  const int fd = dirfd(dir);
  // A duplicate, because closedir closes the stream's own descriptor. Should fcntl fail, the -1
  // leaves kept empty.
  if (kept != nullptr) *kept = FileDescriptor(fcntl(fd, F_DUPFD_CLOEXEC, 0));
  // Worked out at the first entry that needs it and then reused, since most directories have no
  // link to check.
  std::optional<std::vector<FileIdentity>> ancestors;
  while (const dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    bool listed = true;
    // The type from readdir spares a stat for each plain file and directory.
    if (entry->d_type == DT_REG || entry->d_type == DT_DIR) {
      listed = names.add(name, entry->d_type == DT_DIR);
    } else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat st {};
      // Flags of 0 follow the link; one that leads nowhere is passed over.
      if (fstatat(fd, name, &st, 0) != 0) continue;
      if (S_ISREG(st.st_mode)) {
        listed = names.add(name, false);
      } else if (S_ISDIR(st.st_mode)) {
        if (!ancestors) ancestors = ancestry(hostDir);
        bool loops = false;
        // The chain begins with the directory itself, so a link to "." is left out as well.
        for (const FileIdentity& id : *ancestors) loops = loops || id == identityOf(st);
        if (!loops) listed = names.add(name, true);
      }
    }
    if (!listed) {
      closedir(dir);
      // Set after closedir, which may change errno itself.
      errno = EOVERFLOW;
      return false;
    }
  }
  closedir(dir);
  return true;
}

std::string realHostPath(const std::string& path) {
  if (char* real = realpath(path.c_str(), nullptr)) {
    std::string out = real;
    free(real);
    return out;
  }
  const std::size_t slash = path.rfind('/');
  // For a last name that does not exist yet, only its directory is resolved. A name right below
  // the root, a bare name or a trailing slash goes on to the purely textual form at the end.
  if (slash != std::string::npos && slash > 0 && slash + 1 < path.size()) {
    if (char* dir = realpath(path.substr(0, slash).c_str(), nullptr)) {
      std::string out = joinHostPath(dir, path.substr(slash + 1));
      free(dir);
      return out;
    }
  }
  return std::filesystem::absolute(path).lexically_normal().string();
}

bool isWithin(const std::string& root, const std::string& path) {
  // The slash after the root's length is what tells /a/b, which is inside /a, from /ab, which is
  // not. A root other than "/" must come without a trailing slash.
  return path == root || root == "/" ||
         (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
          path[root.size()] == '/');
}

std::string joinHostPath(const std::string& dir, const std::string& name) {
  // Keeps the root from giving "//name".
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace vqx
