/*
 * Decides which host names can stand as 8.3 DOS names and builds the DOS forms of the others.
 * DirectoryTable asks isValidDosName first; a name that fails, or whose upper-case form is taken,
 * goes once through aliasStem and then through aliasName with number after number until a free
 * alias turns up. Results depend on the arguments alone, so uniqueness is the table's job. The
 * character test accepts upper case only, so text is upper-cased before it is checked.
 */
#include "platform/dos/dos_name.h"

#include <array>

namespace vqx {

namespace {

// '~' is valid here, so a host name can itself have the form of an alias, as "abc~1" does.
constexpr std::string_view EXTRA_NAME_CHARS = "!#$%&'()-@^_`{}~";
constexpr std::array<std::string_view, 11> DEVICE_NAMES = {
    "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
constexpr std::size_t NAME_LEN = 8;
constexpr std::size_t EXT_LEN = 3;
// Six characters leave room for "~" and one digit within the eight.
constexpr std::size_t ALIAS_BASE_LEN = 6;

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool allNameChars(std::string_view text) {
  for (char c : text) {
    if (!isDosNameChar(c)) return false;
  }
  return true;
}

// One alias field: blanks and dots dropped, each other invalid character (a whole UTF-8
// sequence counts as one) replaced by '_', upper-cased, at most maxLen characters.
std::string aliasField(std::string_view text, std::size_t maxLen) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && out.size() < maxLen; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || c == '.') continue;
    // Skipping the continuation bytes makes "é" (C3 A9) a single '_'; a stray continuation byte
    // still gets one of its own.
    if (c >= 0xC0) {
      while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
    }
    const char u = upper(static_cast<char>(c));
    out += isDosNameChar(u) ? u : '_';
  }
  return out;
}

}  // namespace

bool isDosNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         EXTRA_NAME_CHARS.find(c) != std::string_view::npos;
}

// Only the part before the first dot counts, so "NUL.TXT" is a device too; lower case never
// matches.
bool isDeviceName(std::string_view dosName) {
  const std::string_view base = dosName.substr(0, dosName.find('.'));
  for (std::string_view device : DEVICE_NAMES) {
    if (base == device) return true;
  }
  return false;
}

bool isValidDosName(std::string_view hostName) {
  const std::string name = asciiUpper(hostName);
  const std::size_t dot = name.find('.');
  const std::string_view base = std::string_view(name).substr(0, dot);
  if (base.empty() || base.size() > NAME_LEN || !allNameChars(base) || isDeviceName(base)) {
    return false;
  }
  if (dot == std::string::npos) return true;
  // A second dot lands in the extension and fails there, as in "a.b.c"; a trailing dot fails as an
  // empty extension.
  const std::string_view ext = std::string_view(name).substr(dot + 1);
  return !ext.empty() && ext.size() <= EXT_LEN && allNameChars(ext);
}

std::string normalizeDosName(std::string_view typed) {
  std::size_t end = typed.find_last_not_of(' ');
  typed = end == std::string_view::npos ? std::string_view() : typed.substr(0, end + 1);
  if (typed == "." || typed == "..") return std::string(typed);
  const std::string name = asciiUpper(typed);
  const std::size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  // Checked before the cut, so a bad character past the eighth still gives the empty result; parts
  // merely too long are shortened: "longname12.text" becomes "LONGNAME.TEX".
  if (base.empty() || !allNameChars(base) || !allNameChars(ext)) return {};
  base.resize(std::min(base.size(), NAME_LEN));
  ext.resize(std::min(ext.size(), EXT_LEN));
  return ext.empty() ? base : base + "." + ext;
}

// Leading dots don't separate an extension: ".bashrc" gives base "BASHRC" alone, while
// "archive.tar.gz" gives "ARCHIV" and "GZ".
AliasStem aliasStem(std::string_view hostName) {
  const std::size_t firstKept = hostName.find_first_not_of('.');
  const std::string_view rest =
      firstKept == std::string_view::npos ? std::string_view() : hostName.substr(firstKept);
  const std::size_t lastDot = rest.rfind('.');
  AliasStem stem;
  stem.base = aliasField(rest.substr(0, lastDot), ALIAS_BASE_LEN);
  if (lastDot != std::string_view::npos) stem.ext = aliasField(rest.substr(lastDot + 1), EXT_LEN);
  return stem;
}

std::string aliasName(const AliasStem& stem, unsigned number) {
  const std::string digits = std::to_string(number);
  // Longer numbers shorten the stem: "ARCHIV" gives "ARCHIV~1" but "ARCH~100". The test keeps the
  // unsigned subtraction from wrapping.
  const std::size_t room = digits.size() + 1 < NAME_LEN ? NAME_LEN - digits.size() - 1 : 0;
  std::string alias = stem.base.substr(0, std::min(stem.base.size(), room));
  alias += '~';
  alias += digits;
  if (!stem.ext.empty()) {
    alias += '.';
    alias += stem.ext;
  }
  return alias;
}

std::string toFcbFields(std::string_view dosName) {
  std::string fields(NAME_LEN + EXT_LEN, ' ');
  // Handled apart because the split below would take their dots for separators and leave the
  // fields blank.
  if (dosName == "." || dosName == "..") {
    fields.replace(0, dosName.size(), dosName);
    return fields;
  }
  const std::size_t dot = dosName.find('.');
  const std::string_view base = dosName.substr(0, std::min(dosName.find('.'), NAME_LEN));
  fields.replace(0, base.size(), base);
  if (dot != std::string_view::npos) {
    const std::string_view ext = dosName.substr(dot + 1, EXT_LEN);
    fields.replace(NAME_LEN, ext.size(), ext);
  }
  return fields;
}

std::string asciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper(c);
  return out;
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower(c);
  return out;
}

}  // namespace vqx
