#include "platform/dos/dos_attributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/dos/dos_types.h"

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

// The raw value; empty when the file has none.
std::string readValue(const std::string& hostPath) {
  char shortBuffer[SHORT_VALUE];
  ssize_t length = getxattr(hostPath.c_str(), XATTR_NAME, shortBuffer, sizeof shortBuffer);
  if (length >= 0) return std::string(shortBuffer, static_cast<std::size_t>(length));
  if (errno != ERANGE) return {};
  length = getxattr(hostPath.c_str(), XATTR_NAME, nullptr, 0);
  if (length <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(length));
  length = getxattr(hostPath.c_str(), XATTR_NAME, buffer.data(), buffer.size());
  return length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length)) : std::string();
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
  uint8_t bits = 0;
  if (parseStoredAttributes(readValue(hostPath), bits)) return bits;
  return !hostName.empty() && hostName[0] == '.' ? dosattr::HIDDEN : 0;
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
