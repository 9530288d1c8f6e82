#pragma once
// DOS names: the 8.3 form, its character set, and the short aliases that stand in for host
// names DOS could not show.

#include <string>
#include <string_view>

namespace vqx {

// Whether c may appear in a DOS name (upper-case form).
bool isDosNameChar(char c);

// Whether a DOS name's name part is a device name (CON, PRN, AUX, NUL, COM1-COM4, LPT1-LPT3),
// with or without an extension.
bool isDeviceName(std::string_view dosName);

// Whether the host name, upper-cased, is a valid DOS name: 1-8 name characters, optionally a
// dot and 1-3 more, and a name part that is not a device name.
bool isValidDosName(std::string_view hostName);

// A typed name in canonical DOS form: trailing blanks dropped, upper case, the name part cut
// to eight and the extension to three characters, as DOS does. Empty when the name holds a
// character DOS does not allow (wildcards included).
std::string normalizeDosName(std::string_view typed);

// What a host name's aliases are made of: BASE (at most six characters) and EXT.
struct AliasStem {
  std::string base;
  std::string ext;
};
AliasStem aliasStem(std::string_view hostName);
// BASE~N.EXT, BASE shortened so that BASE~N fits in eight characters.
std::string aliasName(const AliasStem& stem, unsigned number);

// The 11-character blank-padded name and extension fields of a DOS name ("." and ".." keep
// their dots in the name field).
std::string toFcbFields(std::string_view dosName);

std::string asciiUpper(std::string_view text);
std::string asciiLower(std::string_view text);

}  // namespace vqx
