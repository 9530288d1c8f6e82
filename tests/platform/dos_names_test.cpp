// DOS names, aliases and wildcard patterns.

#include <gtest/gtest.h>

#include <map>

#include "platform/dos/directory_table.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/dos_pattern.h"

namespace vqx {
namespace {

// Keyed by host name, so expected results do not depend on the positions the table gives its
// entries.
std::map<std::string, std::string> namesOf(const DirectoryTable& table) {
  std::map<std::string, std::string> names;
  for (std::size_t i = 0; i < table.size(); ++i)
    names[std::string(table.hostNameAt(i))] = table.dosNameAt(i);
  return names;
}

HostListing hostNames(std::initializer_list<const char*> names) {
  HostListing out;
  for (const char* name : names) out.add(name, false);
  return out;
}

// A name fits when it has up to 8 characters, then optionally one dot and 1 to 3 more. Lower case
// is accepted. Device names fail even with an extension, as "Lpt1.txt" shows, but "com5.txt"
// passes.
TEST(DosNames, ValidNamesKeepTheirUpperCaseForm) {
  const struct {
    const char* host;
    bool valid;
  } cases[] = {
      {"readme.txt", true},   {"A", true},
      {"12345678.123", true}, {"x~1.c", true},
      {"{a}-@^_`.$#!", true}, {"123456789.txt", false},
      {"a.text", false},      {"a.", false},
      {".profile", false},    {"a b.txt", false},
      {"a.b.c", false},       {"con", false},
      {"Lpt1.txt", false},    {"com5.txt", true},
      {"café.txt", false},    {"", false},
      {"a+b.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isValidDosName(c.host), c.valid) << c.host;
}

// Trailing spaces are dropped and overlong parts are cut, so "ABCDEFGHIJ.TEXT" keeps 8 and 3
// characters. An empty result means the text cannot name a file: it has wildcards, an inner space
// or nothing but spaces.
TEST(DosNames, TypedNamesNormaliseAsDosDoes) {
  const struct {
    const char* typed;
    const char* dos;
  } cases[] = {
      {"new.txt    ", "NEW.TXT"},
      {"ABCDEFGHIJ.TEXT", "ABCDEFGH.TEX"},
      {"x", "X"},
      {"..", ".."},
      {"*.txt", ""},
      {"a?.c", ""},
      {"   ", ""},
      {"a b", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(normalizeDosName(c.typed), c.dos) << '"' << c.typed << '"';
}

// An alias takes up to six characters of the stem, a tilde with a number, and up to three of the
// extension. Spaces and extra dots fall out, so "a.tar.gz" becomes ATAR~1.GZ, and a leading dot
// starts no extension. One non-ASCII character becomes one underscore, however many bytes it has.
// Of the three README spellings the upper-case one sorts first and keeps the plain name; the
// others are numbered in sorted order.
TEST(DosNames, AliasesAreDeterministicAndValidNamesClaimFirst) {
  DirectoryTable table;
  table.rebuild(hostNames({"CMakeLists.txt", ".bashrc", "a.tar.gz", "my file.txt", "café.txt",
                           "readme.txt", "README.TXT", "Readme.txt", "con.txt", "ok.c", "foo.",
                           "日本.txt", "cmakel~1.txt", "...", "b.c d"}));
  const std::map<std::string, std::string> expected = {
      {"CMakeLists.txt", "CMAKEL~2.TXT"},  // cmakel~1.txt is a valid name and claims ~1
      {"cmakel~1.txt", "CMAKEL~1.TXT"},
      {".bashrc", "BASHRC~1"},
      {"a.tar.gz", "ATAR~1.GZ"},
      {"my file.txt", "MYFILE~1.TXT"},
      {"café.txt", "CAF_~1.TXT"},
      {"README.TXT", "README.TXT"},
      {"Readme.txt", "README~1.TXT"},
      {"readme.txt", "README~2.TXT"},
      {"con.txt", "CON~1.TXT"},
      {"ok.c", "OK.C"},
      {"foo.", "FOO~1"},
      {"日本.txt", "__~1.TXT"},
      {"...", "~1"},
      {"b.c d", "B~1.CD"},
  };
  EXPECT_EQ(namesOf(table), expected);
  ASSERT_TRUE(table.findDos("CMAKEL~2.TXT"));
  EXPECT_EQ(table.findDos("CMAKEL~2.TXT")->hostName, "CMakeLists.txt");
}

// Stem, tilde and number must fit in 8 characters. Six letters leave room for one digit, as in
// VERYLO~9; the tenth name needs two, so the stem drops to five letters in VERYL~10 while the
// count goes on.
TEST(DosNames, TenAndMoreAliasesOfOneBaseShortenTheBase) {
  HostListing names;
  for (int i = 1; i <= 11; ++i) {
    std::string name = "verylongname";
    name += std::to_string(100 + i);
    name += ".txt";
    names.add(name, false);
  }
  DirectoryTable table;
  table.rebuild(std::move(names));
  const std::map<std::string, std::string> got = namesOf(table);
  EXPECT_EQ(got.at("verylongname101.txt"), "VERYLO~1.TXT");
  EXPECT_EQ(got.at("verylongname109.txt"), "VERYLO~9.TXT");
  EXPECT_EQ(got.at("verylongname110.txt"), "VERYL~10.TXT");
  EXPECT_EQ(got.at("verylongname111.txt"), "VERYL~11.TXT");
  for (const auto& [host, dos] : got) {
    EXPECT_TRUE(isValidDosName(dos)) << host << " -> " << dos;
  }
}

// FILE10 and FILE11 shorten alike from ten aliases on (FILE1~10, FILE~100, FIL~1000): the
// later stem goes on after every number the earlier took, around a real file in the way and,
// after a removal, around the retired alias.
TEST(DosNames, StemsThatShortenAlikeShareTheirLongerAliases) {
  HostListing names;
  for (int i = 10000; i < 13000; ++i) names.add("file" + std::to_string(i) + ".dat", false);
  names.add("FILE1~50.DAT", false);
  DirectoryTable table;
  table.rebuild(std::move(names));
  const std::map<std::string, std::string> got = namesOf(table);
  // FILE10 gives ~1 to ~9 to 10000 through 10008, then FILE1~10 to 10009. The real FILE1~50 pushes
  // 10049 on to ~51, and every later number of that stem is one higher, so 10998 gets 1000 and
  // 10999 gets 1001. FILE11 has its own ~1 to ~9, but then finds the shared numbers taken up to
  // 1001, so 11009 gets 1002. The 991 names from 11009 to 11999 end at 1992, and the 991 from
  // 12009 end at 2983.
  const std::map<std::string, std::string> expected = {
      {"file10008.dat", "FILE10~9.DAT"}, {"file10009.dat", "FILE1~10.DAT"},
      {"file10048.dat", "FILE1~49.DAT"}, {"file10049.dat", "FILE1~51.DAT"},
      {"file10090.dat", "FILE1~92.DAT"}, {"file10998.dat", "FIL~1000.DAT"},
      {"file11000.dat", "FILE11~1.DAT"}, {"file11008.dat", "FILE11~9.DAT"},
      {"file11009.dat", "FIL~1002.DAT"}, {"file11010.dat", "FIL~1003.DAT"},
      {"file12999.dat", "FIL~2983.DAT"}, {"FILE1~50.DAT", "FILE1~50.DAT"},
  };
  for (const auto& [host, dos] : expected) EXPECT_EQ(got.at(host), dos) << host;

  // Number 1002 becomes free but stays retired, so the next names of FILE11 and FILE10 continue
  // after 2983 with 2984 and 2985. FILE19 is a new stem and starts at 1.
  table.remove("file11009.dat");
  EXPECT_EQ(table.add("file11-new.dat", false)->dosName, "FIL~2984.DAT");
  EXPECT_EQ(table.add("file10-new.dat", false)->dosName, "FIL~2985.DAT");
  EXPECT_EQ(table.add("file19000.dat", false)->dosName, "FILE19~1.DAT");
  EXPECT_EQ(table.findDos("FIL~1002.DAT"), std::nullopt);
}

// A rebuild on the same table keeps the aliases of names still present and drops those of names
// that are gone. Only a new name needs a number, and it must avoid the ones in use.
TEST(DosNames, AliasesStayWithTheirHostNamesWhenTheDirectoryChanges) {
  DirectoryTable table;
  table.rebuild(hostNames({"CMakeLists.txt", "gone file.txt"}));
  ASSERT_EQ(namesOf(table).at("CMakeLists.txt"), "CMAKEL~1.TXT");
  // "CMake Lists.txt" sorts first and would take ~1 in a fresh directory.
  table.rebuild(hostNames({"CMakeLists.txt", "CMake Lists.txt"}));
  EXPECT_EQ(namesOf(table).at("CMakeLists.txt"), "CMAKEL~1.TXT");
  EXPECT_EQ(namesOf(table).at("CMake Lists.txt"), "CMAKEL~2.TXT");
  EXPECT_EQ(table.findHost("gone file.txt"), std::nullopt);
  EXPECT_EQ(table.findDos("GONEFI~1.TXT"), std::nullopt);

  // Removing one entry and adding another must leave lookups in both directions correct for the
  // entry that stays.
  table.remove("CMake Lists.txt");
  EXPECT_EQ(table.add("new.txt", false)->dosName, "NEW.TXT");
  EXPECT_EQ(table.findDos("CMAKEL~2.TXT"), std::nullopt);
  EXPECT_EQ(table.findDos("NEW.TXT")->hostName, "new.txt");
  EXPECT_EQ(table.findDos("CMAKEL~1.TXT")->hostName, "CMakeLists.txt");
}

// An exact match wins. Otherwise the first spelling in sorted order is chosen: "CMAKELISTS.TXT"
// finds "CMakeLists.txt", because a capital C sorts before a small one.
TEST(DosNames, CaseInsensitiveHostLookupPrefersTheExactName) {
  DirectoryTable table;
  table.rebuild(hostNames({"cmakelists.txt", "CMakeLists.txt", "Other.c"}));
  EXPECT_EQ(table.findHostIgnoringCase("CMakeLists.txt")->hostName, "CMakeLists.txt");
  EXPECT_EQ(table.findHostIgnoringCase("CMAKELISTS.TXT")->hostName, "CMakeLists.txt");
  EXPECT_EQ(table.findHostIgnoringCase("other.C")->hostName, "Other.c");
  EXPECT_EQ(table.findHostIgnoringCase("missing"), std::nullopt);
}

// Both sides are compared as fields padded with blanks. A question mark also matches a blank, so
// "A?.T*" takes "A.T". A star fills the rest of its field and whatever follows it there is
// ignored, so "*A.TXT" takes "B.TXT". A pattern without a dot asks for a blank extension, which is
// why "*" misses "README.TXT".
TEST(DosPatterns, MatchOnTheEightPlusThreeFields) {
  const struct {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "README.TXT", true},
      {"*.*", "MAKEFILE", true},
      {"*.*", "..", true},
      {"*", "MAKEFILE", true},
      {"*", "README.TXT", false},
      {"*", ".", true},
      {"A?.T*", "AB.TXT", true},
      {"A?.T*", "A.T", true},
      {"A?.T*", "ABC.TXT", false},
      {"A?.T*", "AB.DOC", false},
      {"*A.TXT", "README.TXT", true},
      {"*A.TXT", "B.TXT", true},
      {"R*ME.*", "README.DOC", true},
      {"readme.txt", "README.TXT", true},
      {"README", "README.TXT", false},
      {"README.", "README", true},
      {"????????.???", "X.Y", true},
      {"?.C", "AB.C", false},
      {"*.C*X", "A.CPP", true},
      // The first dot ends the name field; later dots belong to the extension field.
      {"A.B*.C", "A.BXY", true},
      {"*.T.*", "A.TXT", false},
      {".", ".", true},
      {".", "..", false},
      {"..", "..", true},
      {"", "A", false},
      {"*.t  ", "A.T", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DosPattern(c.pattern).matches(c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

}  // namespace
}  // namespace vqx
