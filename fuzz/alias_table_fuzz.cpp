// The DOS names of a directory's host names. Every name shown is an 8.3 name of DOS name
// characters, unique in its directory; a host name that is a valid DOS name keeps its
// upper-cased name (the first in sorted order of those that differ only in case); every
// other one gets BASE~N.EXT with the smallest free N; the same names always give the same
// table, and a name keeps its DOS name when the directory is listed again.
// Input: two listings of the directory, split by a NUL byte; names within one split by '/',
// which no host name can hold.

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "dos_rules.h"
#include "fuzz_check.h"
#include "platform/dos/directory_table.h"

namespace {

using vqx::fuzz::require;

constexpr std::array<std::string_view, 11> DEVICES = {
    "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3"};

using Names = std::vector<std::string>;
using Mapping = std::map<std::string, std::string>;  // host name -> DOS name

Names listing(std::string_view text) {
  Names names;
  std::set<std::string_view> seen;
  for (std::string_view name : vqx::fuzz::splitAt(text, '/')) {
    // A host file name holds at most NAME_MAX (255) bytes.
    if (name.empty() || name.size() > 255 || vqx::fuzz::isDirectoryEntry(name) ||
        !seen.insert(name).second)
      continue;
    names.emplace_back(name);
  }
  return names;
}

vqx::HostListing hostNames(const Names& names) {
  vqx::HostListing out;
  for (const std::string& name : names) out.add(name, name.size() % 2 == 0);
  return out;
}

bool keepsOwnName(const std::string& hostName) {
  const std::string upper = vqx::fuzz::upperAscii(hostName);
  const std::string_view base = vqx::fuzz::partsOf(upper).name;
  return vqx::fuzz::isEightDotThree(upper) &&
         std::find(DEVICES.begin(), DEVICES.end(), base) == DEVICES.end();
}

// One alias field: blanks and dots dropped, any other character that is no DOS name
// character (a UTF-8 sequence being one character) an underscore, at most `width`.
std::string aliasField(std::string_view text, std::size_t width) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size() && out.size() < width) {
    std::size_t length = 1;
    if (static_cast<unsigned char>(text[i]) >= 0xC0) {
      while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) >> 6) == 2)
        ++length;
    }
    const std::string c = vqx::fuzz::upperAscii(text.substr(i, length));
    i += length;
    if (c == " " || c == ".") continue;
    out += c.size() == 1 && vqx::fuzz::allNameChars(c) ? c : "_";
  }
  return out;
}

// The alias BASE~N.EXT of a host name.
std::string expectedAlias(std::string_view hostName, unsigned number) {
  while (!hostName.empty() && hostName.front() == '.') hostName.remove_prefix(1);
  const std::size_t lastDot = hostName.rfind('.');
  const std::string base = aliasField(hostName.substr(0, lastDot), 6);
  const std::string ext =
      lastDot == std::string_view::npos ? "" : aliasField(hostName.substr(lastDot + 1), 3);
  const std::string tail = "~" + std::to_string(number);
  std::string alias = base.substr(0, 8 - std::min<std::size_t>(8, tail.size())) + tail;
  return ext.empty() ? alias : alias + "." + ext;
}

// The N of an alias: the digits after the last '~' of its name part (BASE and EXT may hold
// a '~' of their own).
unsigned aliasNumber(const std::string& dosName) {
  const std::string_view name = vqx::fuzz::partsOf(dosName).name;
  const std::size_t tilde = name.rfind('~');
  require(tilde != std::string::npos, "a name that is not its host name's own is an alias");
  unsigned n = 0;
  for (char c : name.substr(tilde + 1)) {
    require(c >= '0' && c <= '9' && n < 100000000, "an alias number is decimal");
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  return n;
}

Mapping mappingOf(const vqx::DirectoryTable& table) {
  Mapping mapping;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const vqx::TableEntry entry = table.entryAt(i);
    require(mapping.emplace(entry.hostName, entry.dosName).second, "a host name is listed once");
  }
  return mapping;
}

// What every table must show, however it came about.
Mapping checkTable(const vqx::DirectoryTable& table, const Names& names) {
  const Mapping mapping = mappingOf(table);
  require(mapping.size() == names.size(), "every host name is listed");
  std::set<std::string> dosNames;
  for (const auto& [host, dos] : mapping) {
    require(vqx::fuzz::isEightDotThree(dos), "a DOS name is 8.3 of DOS name characters");
    require(dosNames.insert(dos).second, "a DOS name is unique in its directory");
    const std::optional<vqx::TableEntry> byDos = table.findDos(dos);
    require(byDos && byDos->hostName == host, "a DOS name finds its host name");
    const std::optional<vqx::TableEntry> byHost = table.findHost(host);
    require(byHost && byHost->dosName == dos, "a host name finds its DOS name");
  }
  for (const auto& [host, dos] : mapping) {
    if (dos == vqx::fuzz::upperAscii(host) && keepsOwnName(host)) continue;
    const unsigned number = aliasNumber(dos);
    require(number >= 1 && dos == expectedAlias(host, number), "an alias is BASE~N.EXT");
  }
  return mapping;
}

// Names given just now took the smallest N free; names kept from before may lie above a gap.
// An alias given earlier in the run is never free again, even once its host name is gone, so
// a stale name on screen can only miss.
void checkSmallest(const Mapping& mapping, const Names& given,
                   const std::set<std::string>& givenBefore = {}) {
  std::set<std::string> dosNames = givenBefore;
  for (const auto& entry : mapping) dosNames.insert(entry.second);
  for (const std::string& host : given) {
    const std::string& dos = mapping.at(host);
    if (dos == vqx::fuzz::upperAscii(host) && keepsOwnName(host)) continue;
    for (unsigned smaller = 1; smaller < aliasNumber(dos); ++smaller) {
      require(dosNames.contains(expectedAlias(host, smaller)),
              "an alias takes the smallest free N");
    }
  }
}

// A table built from these names alone: valid names keep theirs.
void checkFresh(const Mapping& mapping) {
  std::set<std::string> claimed;
  for (const auto& [host, dos] : mapping) {  // in sorted order of the host names
    const std::string upper = vqx::fuzz::upperAscii(host);
    if (keepsOwnName(host) && claimed.insert(upper).second) {
      require(dos == upper, "a valid host name keeps its upper-cased name");
    }
  }
}

void checkKept(const Mapping& before, const Mapping& after) {
  for (const auto& [host, dos] : before) {
    const auto found = after.find(host);
    require(found == after.end() || found->second == dos, "a name keeps its DOS name");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text = vqx::fuzz::asText(data, size);
  const std::size_t split = text.find('\0');
  const Names first = listing(text.substr(0, split));
  const Names second = listing(split == std::string_view::npos ? "" : text.substr(split + 1));

  vqx::DirectoryTable table;
  table.rebuild(hostNames(first));
  const Mapping firstMapping = checkTable(table, first);
  checkFresh(firstMapping);
  checkSmallest(firstMapping, first);

  Names reversed(first.rbegin(), first.rend());
  vqx::DirectoryTable again;
  again.rebuild(hostNames(reversed));
  require(mappingOf(again) == firstMapping, "the same names give the same table");

  table.rebuild(hostNames(second));
  const Mapping secondMapping = checkTable(table, second);
  checkKept(firstMapping, secondMapping);
  Names named;
  for (const std::string& name : second) {
    if (!firstMapping.contains(name)) named.push_back(name);
  }
  std::set<std::string> givenBefore;
  for (const auto& entry : firstMapping) givenBefore.insert(entry.second);
  checkSmallest(secondMapping, named, givenBefore);
  for (const auto& entry : secondMapping) givenBefore.insert(entry.second);

  // The layer's own creations: the names of the first listing that the second lacks.
  Names now = second;
  Names added;
  for (const std::string& name : first) {
    if (secondMapping.contains(name)) continue;
    table.add(name, false);
    now.push_back(name);
    added.push_back(name);
  }
  const Mapping thirdMapping = checkTable(table, now);
  checkKept(secondMapping, thirdMapping);
  checkSmallest(thirdMapping, added, givenBefore);
  return 0;
}
