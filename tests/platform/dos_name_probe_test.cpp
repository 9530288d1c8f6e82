// Names found in a directory without building its table must be the names the table gives.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dos/name_probe.h"
#include "support/temp_dir.h"

namespace vqx {
namespace {

enum class Made { File, Dir, Fifo, LinkToFile, BrokenLink };

struct Entry {
  const char* name;
  Made made = Made::File;
};

void make(const test::TempDir& dir, const Entry& entry) {
  const std::string path = (dir / entry.name).string();
  switch (entry.made) {
    case Made::File:
      dir.write(entry.name, "x");
      break;
    case Made::Dir:
      dir.makeDir(entry.name);
      break;
    case Made::Fifo:
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
      break;
    case Made::LinkToFile:
      dir.write("target.dat", "t");
      ASSERT_EQ(symlink("target.dat", path.c_str()), 0) << path;
      break;
    case Made::BrokenLink:
      ASSERT_EQ(symlink("missing.dat", path.c_str()), 0) << path;
      break;
  }
}

// Long names that can be no DOS name, until the directory is so large that spellings of a
// name are probed one by one rather than its names scanned.
void makeLarge(const test::TempDir& dir) {
  const std::string pad(240, 'p');
  struct stat st {};
  for (int i = 0; stat(dir.path().c_str(), &st) == 0 && st.st_size < 65536; ++i)
    dir.write(pad + std::to_string(i), "");
}

std::string hostNameOf(const std::optional<TableEntry>& entry) {
  return entry ? entry->hostName : "(none)";
}

TEST(DosNameProbe, AgreesWithTheTableAndListsOnlyWhenItCannotTell) {
  const struct {
    std::vector<Entry> entries;
    const char* dosName;
    const char* hostName;  // what both find; "(none)" when nothing
    bool probed;           // answered without building the table
  } cases[] = {
      {{{"vrnqdexc.clr"}}, "VRNQDEXC.CLR", "vrnqdexc.clr", true},
      {{{"VRNQDEXC.CLR"}}, "VRNQDEXC.CLR", "VRNQDEXC.CLR", true},
      {{{"other.txt"}, {"Vrnqdexc.Clr"}}, "VRNQDEXC.CLR", "Vrnqdexc.Clr", true},
      // The upper-case spelling sorts first, so it holds the name.
      {{{"vrnqdexc.clr"}, {"VRNQDEXC.CLR"}}, "VRNQDEXC.CLR", "VRNQDEXC.CLR", true},
      {{{"vRNQDEXC.CLR"}, {"VrnqDexc.clr"}}, "VRNQDEXC.CLR", "VrnqDexc.clr", true},
      // What a listing leaves out does not hold the name.
      {{{"VrnqDexc.clr", Made::Fifo}, {"vrnQdexc.clr"}}, "VRNQDEXC.CLR", "vrnQdexc.clr", true},
      {{{"VRNQDEXC.CLR", Made::BrokenLink}, {"vrnqdexc.clr"}},
       "VRNQDEXC.CLR",
       "vrnqdexc.clr",
       true},
      {{{"VRNQDEXB.BAT", Made::LinkToFile}}, "VRNQDEXB.BAT", "VRNQDEXB.BAT", true},
      {{}, "VRNQDEXA.BAT", "(none)", true},
      {{{"vrnqdexa.bat.old"}, {"xvrnqdexa.bat"}, {"vrnqdexa.ba"}}, "VRNQDEXA.BAT", "(none)", true},
      // A directory may be a link to an ancestor, and an alias belongs to the table.
      {{{"vrnqdexc.clr", Made::Dir}}, "VRNQDEXC.CLR", "vrnqdexc.clr", false},
      {{{"long name.txt"}}, "LONGNA~1.TXT", "long name.txt", false},
  };
  for (const bool large : {false, true}) {
    for (const auto& c : cases) {
      test::TempDir dir;
      for (const Entry& entry : c.entries) make(dir, entry);
      if (large) makeLarge(dir);
      const std::string hostDir = dir.path().string();
      DirectoryCache probing;
      DirectoryCache listing;
      const std::string shown = std::string(c.dosName) + " among " +
                                (c.entries.empty() ? "nothing" : c.entries.back().name) +
                                (large ? " and many long names" : "");
      EXPECT_EQ(hostNameOf(lookupProbingFirst(probing, hostDir, c.dosName)), c.hostName) << shown;
      EXPECT_EQ(hostNameOf(listing.lookup(hostDir, c.dosName)), c.hostName) << shown;
      EXPECT_EQ(probing.hasTable(hostDir), !c.probed) << shown;
    }
  }
}

TEST(DosNameProbe, OnceListedTheTableDecidesWhicheverPathReachesTheDirectory) {
  test::TempDir dir;
  dir.write("big/Foo.txt", "first");
  const std::string hostDir = (dir / "big").string();
  std::filesystem::create_directory_symlink(hostDir, dir / "same");
  DirectoryCache cache;
  ASSERT_EQ(hostNameOf(cache.lookup(hostDir, "FOO.TXT")), "Foo.txt");
  // A later spelling that would win a fresh listing does not take the name already given.
  dir.write("big/FOO.TXT", "later");
  EXPECT_EQ(hostNameOf(lookupProbingFirst(cache, hostDir, "FOO.TXT")), "Foo.txt");
  EXPECT_EQ(hostNameOf(lookupProbingFirst(cache, (dir / "same").string(), "FOO.TXT")), "Foo.txt");
}

// One scan answers for the names looked for after it while the directory stays as it was;
// a change to the directory, or a name it has, makes the next look a scan again.
TEST(DosNameProbe, ASecondNameInAnUnchangedDirectoryNeedsNoSecondScan) {
  using Outcome = NameProbe::Outcome;
  test::TempDir dir;
  dir.write("Vrnqdexb.Bat", "b");
  dir.write("other long name.txt", "o");
  const std::string hostDir = dir.path().string();
  ScannedNames scanned;
  EXPECT_EQ(probeName(hostDir, "VRNQDEXA.BAT", &scanned).outcome, Outcome::Absent);
  EXPECT_EQ(scanned.hostDir, hostDir);
  EXPECT_EQ(scanned.upperHashes.size(), 1u);  // the long name cannot be a DOS name
  EXPECT_EQ(probeName(hostDir, "VRNQDEXC.CLR", &scanned).outcome, Outcome::Absent);
  EXPECT_EQ(probeName(hostDir, "VRNQDEXB.BAT", &scanned).entry.hostName, "Vrnqdexb.Bat");
  dir.write("VrnqDexc.Clr", "c");
  EXPECT_EQ(probeName(hostDir, "VRNQDEXC.CLR", &scanned).entry.hostName, "VrnqDexc.Clr");
  EXPECT_EQ(scanned.upperHashes.size(), 2u);
}

// In a large directory every spelling of a name is asked for instead: a name it lacks, or
// has in mixed case, is answered without reading its entries.
TEST(DosNameProbe, ALargeDirectoryIsAskedForTheSpellingsNotScanned) {
  using Outcome = NameProbe::Outcome;
  test::TempDir dir;
  dir.write("VrnqDexb.Bat", "b");
  dir.write("vrnqdexB.bat", "second in sorted order");
  makeLarge(dir);
  const std::string hostDir = dir.path().string();
  ScannedNames scanned;
  EXPECT_EQ(probeName(hostDir, "VRNQDEXA.BAT", &scanned).outcome, Outcome::Absent);
  const NameProbe found = probeName(hostDir, "VRNQDEXB.BAT", &scanned);
  EXPECT_EQ(found.outcome, Outcome::Found);
  EXPECT_EQ(found.entry.hostName, "VrnqDexb.Bat");
  EXPECT_EQ(found.entry.dosName, "VRNQDEXB.BAT");
  EXPECT_TRUE(scanned.hostDir.empty()) << "the directory was scanned";
}

}  // namespace
}  // namespace vqx
