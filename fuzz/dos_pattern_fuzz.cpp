// DosPattern against a matcher written straight from the rules of DOS wildcards: the
// pattern is split at its first dot into an 8-character name field and a 3-character
// extension field, both blank-padded; '*' fills the rest of its field with '?', whatever
// follows it in that field is ignored, and '?' matches any character, the padding included.
// Input: the pattern on the first line, names to match on the following ones.

#include <string>

#include "dos_rules.h"
#include "fuzz_check.h"
#include "platform/dos/dos_pattern.h"

namespace {

using vqx::fuzz::isDirectoryEntry;
using vqx::fuzz::NameParts;
using vqx::fuzz::partsOf;

std::string_view withoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// What the pattern asks for at position i of a field.
char demanded(std::string_view part, std::size_t i) {
  const std::size_t star = part.find('*');
  if (star != std::string_view::npos && star <= i) return '?';
  return i < part.size() ? part[i] : ' ';
}

char offered(std::string_view part, std::size_t i) { return i < part.size() ? part[i] : ' '; }

bool fieldMatches(std::string_view pattern, std::string_view name, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) {
    const char want = demanded(pattern, i);
    if (want != '?' && want != offered(name, i)) return false;
  }
  return true;
}

bool fieldHasWildcard(std::string_view pattern, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) {
    if (demanded(pattern, i) == '?') return true;
  }
  return false;
}

bool referenceMatch(std::string_view pattern, std::string_view name) {
  // "." and ".." stand for the directory entries of those names, not for wildcards.
  if (isDirectoryEntry(pattern) || isDirectoryEntry(name)) {
    if (isDirectoryEntry(pattern)) return pattern == name;
    const NameParts p = partsOf(pattern);
    return fieldMatches(p.name, name, 8) && fieldMatches(p.ext, {}, 3);
  }
  const NameParts p = partsOf(pattern);
  const NameParts n = partsOf(name);
  return fieldMatches(p.name, n.name, 8) && fieldMatches(p.ext, n.ext, 3);
}

// A name the pattern is likely to match: its wildcards filled in, its fields cut to size.
std::string filledIn(std::string_view pattern) {
  const auto fill = [](std::string_view part, std::size_t width) {
    std::string out(part.substr(0, width));
    for (char& c : out) c = c == '?' || c == '*' ? 'X' : c;
    return out;
  };
  const NameParts p = partsOf(pattern);
  const std::string ext = fill(p.ext, 3);
  return fill(p.name, 8) + (ext.empty() ? "" : "." + ext);
}

void check(const vqx::DosPattern& pattern, std::string_view patternText, std::string_view name) {
  if (!vqx::fuzz::isShownName(name)) return;
  vqx::fuzz::require(pattern.matches(name) == referenceMatch(patternText, name),
                     "a name matches as the wildcard rules say");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> lines =
      vqx::fuzz::splitAt(vqx::fuzz::asText(data, size), '\n');
  const std::string patternText = vqx::fuzz::upperAscii(withoutTrailingBlanks(lines.front()));
  const vqx::DosPattern pattern(lines.front());

  const NameParts p = partsOf(patternText);
  const bool wildcards =
      !isDirectoryEntry(patternText) && (fieldHasWildcard(p.name, 8) || fieldHasWildcard(p.ext, 3));
  vqx::fuzz::require(pattern.hasWildcards() == wildcards, "wildcards are seen where they act");

  check(pattern, patternText, filledIn(patternText));
  for (std::size_t i = 1; i < lines.size(); ++i) check(pattern, patternText, lines[i]);
  return 0;
}
