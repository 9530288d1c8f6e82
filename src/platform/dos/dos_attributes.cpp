#include "platform/dos/dos_attributes.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/dos/dos_types.h"
#include "platform/dos/host_dir.h"

namespace vqx {

namespace {

constexpr const char* XATTR_NAME = "user.DOSATTRIB";
constexpr std::size_t SHORT_VALUE = 64;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The raw value; empty when the file has none. get(buffer, size) is getxattr of the file.
template <class Get>
std::string readValue(const Get& get) {
  char shortBuffer[SHORT_VALUE];
  ssize_t length = get(shortBuffer, sizeof shortBuffer);
  if (length >= 0) return std::string(shortBuffer, static_cast<std::size_t>(length));
  if (errno != ERANGE) return {};
  length = get(nullptr, 0);
  if (length <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(length));
  length = get(buffer.data(), buffer.size());
  return length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length)) : std::string();
}

std::string readValue(const std::string& hostPath) {
  return readValue([&](void* buffer, std::size_t size) {
    return getxattr(hostPath.c_str(), XATTR_NAME, buffer, size);
  });
}

// getxattrat (Linux 6.13): the attribute of a name in a directory held open, with no walk of
// the directory's path. The C library has no wrapper for it yet, nor older kernel headers its
// number, which is the same on the architectures below; elsewhere only the path is used.
#if !defined(SYS_getxattrat) && (defined(__x86_64__) || defined(__aarch64__))
#define SYS_getxattrat 464
#endif
struct XattrArgs {
  uint64_t value;
  uint32_t size;
  uint32_t flags;
};
std::atomic<bool> getxattratRefused{false};

ssize_t getxattrAt(int dirFd, const char* name, void* buffer, std::size_t size) {
#ifdef SYS_getxattrat
  XattrArgs args{reinterpret_cast<uintptr_t>(buffer), static_cast<uint32_t>(size), 0};
  return syscall(SYS_getxattrat, dirFd, name, 0, XATTR_NAME, &args, sizeof args);
#else
  (void)dirFd, (void)name, (void)buffer, (void)size;
  errno = ENOSYS;
  return -1;
#endif
}

uint8_t storedAttributesOf(const std::string& value, std::string_view hostName) {
  uint8_t bits = 0;
  if (parseStoredAttributes(value, bits)) return bits;
  return !hostName.empty() && hostName[0] == '.' ? dosattr::HIDDEN : 0;
}

}  // namespace

bool parseStoredAttributes(std::string_view value, uint8_t& bits) {
  if (value.size() < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X')) return false;
  unsigned parsed = 0;
  std::size_t i = 2;
  for (; i < value.size() && hexDigit(value[i]) >= 0; ++i) {
    parsed = ((parsed << 4) | static_cast<unsigned>(hexDigit(value[i]))) & 0xFFFFu;
  }
  if (i == 2) return false;
  bits = static_cast<uint8_t>(parsed & STORED_ATTRIBUTE_BITS);
  return true;
}

uint8_t storedAttributes(const std::string& hostPath, std::string_view hostName) {
  return storedAttributesOf(readValue(hostPath), hostName);
}

uint8_t storedAttributesIn(int dirFd, const std::string& dirHost, const char* hostName) {
  if (!getxattratRefused.load(std::memory_order_relaxed)) {
    errno = 0;
    const std::string value = readValue(
        [&](void* buffer, std::size_t size) { return getxattrAt(dirFd, hostName, buffer, size); });
    // An older kernel does not know the call, and a sandbox may forbid one it does not know.
    if (errno != ENOSYS && errno != EPERM) return storedAttributesOf(value, hostName);
    getxattratRefused.store(true, std::memory_order_relaxed);
  }
  return storedAttributes(joinHostPath(dirHost, hostName), hostName);
}

// A directory without write permission reads as read-only like a file; as in DOS the bit only
// describes it: entering it and writing into it stay as the host allows.
uint8_t dosAttributes(uint32_t mode, uint8_t stored) {
  uint8_t attr = S_ISDIR(mode) ? (stored & DIRECTORY_STORED_BITS) | dosattr::DIRECTORY
                               : stored & STORED_ATTRIBUTE_BITS;
  if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attr |= dosattr::READ_ONLY;
  return attr;
}

int storeAttributes(const std::string& hostPath, uint8_t bits) {
  char value[8];
  const int length = std::snprintf(value, sizeof value, "0x%x", bits & STORED_ATTRIBUTE_BITS);
  if (setxattr(hostPath.c_str(), XATTR_NAME, value, static_cast<std::size_t>(length), 0) != 0) {
    return errno;
  }
  return 0;
}

}  // namespace vqx
