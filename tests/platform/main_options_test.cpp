/*
 * Checks how the command line becomes program options. parseDrive() reads one drive value,
 * parseOptions() a whole argument list, and effectiveDrives() then settles the host directories
 * and adds drive C when none was given. The two parsers return an empty optional for bad input and
 * put a message in the error string, which the tests check for being one line and, in places, for
 * its exact words.
 */
#include "options/main_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace vqx {
namespace {

// Lets a braced list of arguments be passed directly. The views must outlive the call; here they
// point at string literals.
std::optional<ProgramOptions> parse(std::vector<std::string_view> args, std::string& error) {
  return parseOptions(args, error);
}

TEST(MainOptions, DriveValues) {
  struct Case {
    std::string_view value;
    char letter;
    std::string dir;
    bool readOnly;
    uint64_t capacity;
  };
  // Letters come out in upper case, and flags and size units may be in either case. K is 1024 and
  // M is 1024 * 1024, so 360K is 368,640 bytes. A capacity of 0 means that no size was given.
  const Case cases[] = {
      {"a=/floppy", 'A', "/floppy", false, 0},
      {"Z=rel/dir", 'Z', "rel/dir", false, 0},
      {"b=/f,ro", 'B', "/f", true, 0},
      {"b=/f,size=360K", 'B', "/f", false, 360 * 1024},
      {"b=/f,size=2m,ro", 'B', "/f", true, 2 * 1024 * 1024},
      {"b=/f,RO,SIZE=1440k", 'B', "/f", true, 1440 * 1024},
      {"d=/x,size=1000", 'D', "/x", false, 1000},
      // A comma in the directory's name: the piece after it holds a slash.
      {"e=/a,b/", 'E', "/a,b/", false, 0},
      {"e=/a,b/,ro", 'E', "/a,b/", true, 0},
      {"e=/a,b/c,size=1k", 'E', "/a,b/c", false, 1024},
  };
  for (const Case& c : cases) {
    std::string error;
    auto d = parseDrive(c.value, error);
    ASSERT_TRUE(d) << c.value << ": " << error;
    EXPECT_EQ(d->letter, c.letter) << c.value;
    EXPECT_EQ(d->hostDir, c.dir) << c.value;
    EXPECT_EQ(d->readOnly, c.readOnly) << c.value;
    EXPECT_EQ(d->capacityBytes, c.capacity) << c.value;
  }
}

TEST(MainOptions, BadDriveValues) {
  // A size of 0 is refused, since 0 already stands for no size. 99999999999999M would not fit in
  // 64 bits. In "e=/a,b" the piece after the comma has no slash, so it is taken as an unknown flag
  // and not as part of the directory.
  const std::string_view bad[] = {"", "C", "C=", "1=/x", "CD=/x", "=/x", "\xc3\xa9=/x",
                                  "c=/x,size=", "c=/x,size=0", "c=/x,size=12Q", "c=/x,size=-5",
                                  "c=/x,size=1.5M", "c=,ro", "c=/x,size=99999999999999M",
                                  // unknown or empty flags, never part of the directory
                                  "C=DIR,rw", "C=DIR,", "C=DIR,,ro", "C=,,ro", "C=DIR,ro,",
                                  "C=/x,size=1K,r", "e=/a,b", "e=/a,b,ro"};
  for (std::string_view value : bad) {
    std::string error;
    EXPECT_FALSE(parseDrive(value, error)) << value;
    EXPECT_FALSE(error.empty()) << value;
    // The message has to stay on one line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << value;
  }
}

TEST(MainOptions, CommandLines) {
  std::string error;
  // The four ways to give a drive: the value as the next argument or joined on, for both the short
  // and the long option.
  auto o =
      parse({"--mono", "-d", "a=/fa", "--drive=B=/fb,ro", "-dc=/fc", "--drive", "D=/fd", "--quiet"},
            error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->monochrome);
  EXPECT_TRUE(o->quiet);
  EXPECT_FALSE(o->help);
  ASSERT_EQ(o->drives.size(), 4u);
  std::string letters;
  for (const DriveMapping& d : o->drives) letters += d.letter;
  // The order of the command line is kept, and the small a and c have become capitals.
  EXPECT_EQ(letters, "ABCD");
  EXPECT_TRUE(o->drives[1].readOnly);

  // Without --batch the name is unset, not an empty string.
  EXPECT_FALSE(o->batchFile);
  o = parse({"--batch", "VRNQDEXA.BAT", "--mono"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->batchFile, "VRNQDEXA.BAT");
  EXPECT_EQ(parse({"--batch=/tmp/run.bat"}, error)->batchFile, "/tmp/run.bat");

  ASSERT_TRUE(parse({"-h"}, error));
  EXPECT_TRUE(parse({"--help"}, error)->help);
  EXPECT_TRUE(parse({"--version"}, error)->version);
  EXPECT_FALSE(parse({}, error)->monochrome);
}

TEST(MainOptions, PrinterValues) {
  struct Case {
    std::vector<std::string_view> args;
    std::string printer;
  };
  // Only the first '=' parts the option from its value, so "|cat > a=b" keeps its own. The text
  // after a '|' is passed on untouched, spaces included.
  const Case cases[] = {
      {{}, ""},
      {{"--printer", "out.prn"}, "out.prn"},
      {{"--printer=/dev/usb/lp0"}, "/dev/usb/lp0"},
      {{"--printer", "|lpr -P office"}, "|lpr -P office"},
      {{"--printer=|cat > a=b"}, "|cat > a=b"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto o = parse(c.args, error);
    ASSERT_TRUE(o) << c.printer << ": " << error;
    EXPECT_EQ(o->printer, c.printer);
  }

  // An empty name, a pipe without a command, and a printer given twice.
  const std::vector<std::vector<std::string_view>> refused = {
      {"--printer="}, {"--printer", "|"}, {"--printer", "a", "--printer", "b"}};
  for (const auto& args : refused) {
    std::string error;
    EXPECT_FALSE(parse(args, error)) << args.back();
    EXPECT_FALSE(error.empty()) << args.back();
    EXPECT_EQ(error.find('\n'), std::string::npos) << args.back();
  }
}

TEST(MainOptions, RefusedCommandLines) {
  // "c=/a" and "C=/b" name the same drive, so the second is refused although the letters differ in
  // case.
  const std::vector<std::vector<std::string_view>> bad = {
      {"--colour"},
      {"-x"},
      {"-"},
      {"file.txt"},
      {"--mono=yes"},
      {"--drive"},
      {"-d"},
      {"--printer"},
      {"-d", "c=/a", "-d", "C=/b"},
      {"--"},
      {"-mono"},
      {"--drive=9=/x"},
      {"--batch"},
      {"--batch", "A.BAT", "--batch", "B.BAT"},
  };
  for (const auto& args : bad) {
    std::string error;
    std::string shown;
    for (auto a : args) shown += std::string(a) + " ";
    EXPECT_FALSE(parse(args, error)) << shown;
    EXPECT_FALSE(error.empty()) << shown;
  }
}

TEST(MainOptions, ControlCharactersInARefusedArgumentAreShownEscaped) {
  struct Case {
    std::vector<std::string_view> args;
    std::string want;
  };
  // Control characters become \x and two capital hex digits, so a newline shows as \x0A and an
  // argument cannot break the line or send the terminal an escape sequence. The comparison is
  // exact, so rewording a message means changing it here too.
  const Case cases[] = {
      {{"a\nb"}, "unexpected argument 'a\\x0Ab'"},
      {{"--x\r"}, "unknown option '--x\\x0D'"},
      {{"-d", "c=/x\n,size=0"}, "bad size in drive 'c=/x\\x0A,size=0': N, NK or NM bytes"},
      {{"--drive=\x1b[2J"}, "bad drive '\\x1B[2J': expected L=DIR, L a letter"},
      {{"-\x7f"}, "unknown option '-\\x7F'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse(c.args, error)) << c.want;
    EXPECT_EQ(error, c.want);
  }
}

TEST(MainOptions, CIsTheStartDirectoryUnlessGiven) {
  ProgramOptions o;
  auto drives = effectiveDrives(o, "/home/u/work");
  ASSERT_EQ(drives.size(), 1u);
  EXPECT_EQ(drives[0].letter, 'C');
  EXPECT_EQ(drives[0].hostDir, "/home/u/work");

  // A relative directory is taken from the start directory and an absolute one stays as it is. C
  // is added after the drives that were given, so their order holds.
  o.drives = {DriveMapping{'A', "floppy"}, DriveMapping{'D', "/data"}};
  drives = effectiveDrives(o, "/home/u/work");
  ASSERT_EQ(drives.size(), 3u);
  EXPECT_EQ(drives[0].hostDir, "/home/u/work/floppy");
  EXPECT_EQ(drives[1].hostDir, "/data");
  EXPECT_EQ(drives[2].letter, 'C');

  // A C that was given replaces the default one, and the ".." is resolved: /home/u/work/../other
  // becomes /home/u/other.
  o.drives = {DriveMapping{'C', "../other"}};
  drives = effectiveDrives(o, "/home/u/work");
  ASSERT_EQ(drives.size(), 1u);
  EXPECT_EQ(drives[0].hostDir, "/home/u/other");
}

}  // namespace
}  // namespace vqx
