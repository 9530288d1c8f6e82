#pragma once
// DOS attribute bits of host files: read-only is the permission, directory the file type,
// hidden, system and archive live in the extended attribute user.DOSATTRIB.

#include <cstdint>
#include <string>
#include <string_view>

namespace vqx {

// The bits user.DOSATTRIB holds for us.
constexpr uint8_t STORED_ATTRIBUTE_BITS = 0x26;
// Of those, the ones a directory shows. Other programs store the archive bit on directories
// too (Samba writes 0x30), but a directory here is never also a file to back up: its byte
// stays within 10h to 17h, which the program's range tests read as a directory.
constexpr uint8_t DIRECTORY_STORED_BITS = 0x06;

// Hidden, system and archive of a host file: the stored value, or hidden alone for a dot
// name that has none.
uint8_t storedAttributes(const std::string& hostPath, std::string_view hostName);
// The same of a name in a directory held open as dirFd (at dirHost), read through the
// descriptor where the host can, else through the whole path.
uint8_t storedAttributesIn(int dirFd, const std::string& dirHost, const char* hostName);

// The whole attribute byte from the host mode bits and the stored bits.
uint8_t dosAttributes(uint32_t mode, uint8_t stored);

// Stores hidden, system and archive; 0 or the host errno.
int storeAttributes(const std::string& hostPath, uint8_t bits);

// Reads the leading "0x" hex of an attribute value and ignores what follows it.
bool parseStoredAttributes(std::string_view value, uint8_t& bits);

}  // namespace vqx
