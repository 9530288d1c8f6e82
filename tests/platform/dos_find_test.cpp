// Find first / find next over real directories.

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <map>
#include <optional>

#include "platform/dos/dos_attributes.h"
#include "platform/dos_kernel_fixture.h"
#include "support/host_time.h"

namespace vqx {
namespace {

using Names = std::vector<std::string>;

// Files written through tmp under "c/" appear on drive C:, and root is the host directory behind
// that drive. A test can therefore change the directory from the host side or through dos and
// compare what each side sees.
class DosFind : public DosKernelTest {
 protected:
  // The exit status of body run in a child process of the test's, with the layer as it
  // stands; -1 where the child did not exit (a signal ended it) or could not be started.
  template <class Body>
  static int exitOfChild(const Body& body) {
    // The child works on a copy of the process, so a changed user, a resource limit or a system
    // call filter set by body ends with it and leaves the remaining tests untouched.
    const pid_t child = fork();
    if (child < 0) return -1;
    // _exit runs no destructors or exit handlers, so the child does not tear down the fixture the
    // parent still uses. The low eight bits of body's result are what reaches the parent.
    if (child == 0) _exit(body());
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  bool waitForLaterBirths(const std::string& path) {
    return test::waitForLaterBirths(path, tmp.path());
  }
  // One entry of each kind.
  void makeMixedDirectory() {
    // The fatal assertion below leaves this helper and not the calling test. If SUB cannot be
    // made, the dot file is missing too and the caller's name lists then fail.
    put("C:\\PLAIN.TXT", "p");
    put("C:\\RO.TXT", "r", dosattr::READ_ONLY);
    put("C:\\HID.TXT", "h", dosattr::HIDDEN);
    put("C:\\SYS.TXT", "s", dosattr::SYSTEM);
    ASSERT_TRUE(dos->makeDirectory("C:\\SUB").ok());
    tmp.write("c/.dotfile", "d");
  }
};

TEST_F(DosFind, AttributeMaskSelectsHiddenSystemAndDirectories) {
  makeMixedDirectory();
  // Hidden (0x02), system (0x04) and directory (0x10) entries need their bit in the mask, while
  // read-only files are listed even under mask 0. 0x13 is 0x10 + 0x02 + 0x01, so SYS.TXT stays out
  // until 0x1F adds 0x04. 0x08 adds nothing to the plain files.
  const struct {
    uint8_t mask;
    Names names;
  } cases[] = {
      {0x00, {"PLAIN.TXT", "RO.TXT"}},
      {0x08, {"PLAIN.TXT", "RO.TXT"}},
      {0x13, {"DOTFIL~1", "HID.TXT", "PLAIN.TXT", "RO.TXT", "SUB"}},
      {0x1F, {"DOTFIL~1", "HID.TXT", "PLAIN.TXT", "RO.TXT", "SUB", "SYS.TXT"}},
      {0x04, {"PLAIN.TXT", "RO.TXT", "SYS.TXT"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(listSorted("C:\\*.*", c.mask), c.names) << "mask " << int(c.mask);
  // RO.TXT was made through the DOS layer and carries the archive bit. The dot file was written on
  // the host with no stored attribute, and it is hidden because of its leading dot.
  EXPECT_EQ(entryOf("C:\\RO.TXT").attribute, dosattr::READ_ONLY | dosattr::ARCHIVE);
  EXPECT_EQ(entryOf("C:\\SUB").attribute, dosattr::DIRECTORY);
  EXPECT_EQ(entryOf("C:\\DOTFIL~1").attribute, dosattr::HIDDEN);
}

// Requiring the directory bit lists subdirectories only, "." and ".." included, never a file
// of any kind; a mask that does not allow directories then lists nothing.
TEST_F(DosFind, RequiredAttributesListOnlyEntriesHoldingThem) {
  makeMixedDirectory();
  tmp.write("c/sub/INNER.TXT", "i");
  tmp.makeDir("c/sub/DEEP");
  // A link to a directory inside the drive counts as a directory here, so LINKDIR has to pass the
  // required bit just as SUB does.
  ASSERT_EQ(symlink((root + "/sub").c_str(), (root + "/LINKDIR").c_str()), 0);
  // The mask says what may be listed and the last attribute what must be present. The search
  // object carries the position from findFirstRequiring on, so plain findNext has to keep applying
  // the requirement.
  auto required = [&](std::string_view pattern, uint8_t mask) {
    Names names;
    DosSearch search;
    DosDirEntry entry;
    for (DosStatus s = dos->findFirstRequiring(pattern, mask, dosattr::DIRECTORY, search, entry);
         s.ok(); s = dos->findNext(search, entry))
      names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    return names;
  };
  EXPECT_EQ(required("C:\\*.*", 0x13), (Names{"LINKDIR", "SUB"}));
  EXPECT_EQ(required("C:\\SUB\\*.*", 0x3F), (Names{".", "..", "DEEP"}));
  // S*.* also fits SYS.TXT, which fails twice: 0x13 lacks the system bit, and the entry is no
  // directory.
  EXPECT_EQ(required("C:\\S*.*", 0x13), Names{"SUB"});
  EXPECT_EQ(required("C:\\*.*", 0x07), Names{});
  EXPECT_EQ(required("C:\\PLAIN.TXT", 0x13), Names{});
}

TEST_F(DosFind, DirectoryOrderIsCreationOrderWithDotsFirstInSubdirectories) {
  // The order checked below rests on birth times, so without them there is nothing to compare.
  if (!test::birthNs(root)) GTEST_SKIP() << "the file system here records no birth times";
  ASSERT_TRUE(dos->makeDirectory("C:\\SUB").ok());
  // The names are deliberately out of alphabetical order: a sorted listing would begin with
  // ALPHA.TXT and fail.
  for (const char* name : {"ZULU.TXT", "ALPHA.TXT", "MIKE", "BRAVO.C"}) {
    put(std::string("C:\\SUB\\") + name, "x");
    // The DOS layer creates ZULU.TXT as zulu.txt on the host, so the wait has to look for the
    // lower-case name.
    std::string hostName = name;
    for (char& ch : hostName) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // File times advance in coarse steps, and two files made in quick succession can share one.
    // Waiting after each file gives the next a later birth time and makes the order definite.
    ASSERT_TRUE(waitForLaterBirths(root + "/sub/" + hostName)) << name;
  }
  EXPECT_EQ(list("C:\\SUB\\*.*"), (Names{".", "..", "ZULU.TXT", "ALPHA.TXT", "MIKE", "BRAVO.C"}));
  // A pattern without a dot matches names without an extension, so of the four files just MIKE
  // remains.
  EXPECT_EQ(list("C:\\SUB\\*"), (Names{".", "..", "MIKE"}));
  // The dot entries are directories and drop out with the directory bit.
  EXPECT_EQ(list("C:\\SUB\\*.*", 0x00), (Names{"ZULU.TXT", "ALPHA.TXT", "MIKE", "BRAVO.C"}));
  EXPECT_EQ(list("C:\\*.*"), (Names{"SUB"}));
  // Each ? stands for at most one character, so A? is too short for ALPHA.
  EXPECT_EQ(list("C:\\SUB\\A?.T*"), Names{});
  // At the end of a name a ? may also match nothing: five of them take both ZULU (four letters)
  // and ALPHA (five), while the four in the next pattern leave ALPHA out.
  EXPECT_EQ(list("C:\\SUB\\?????.T*"), (Names{"ZULU.TXT", "ALPHA.TXT"}));
  EXPECT_EQ(list("C:\\SUB\\????.T*"), (Names{"ZULU.TXT"}));
}

TEST_F(DosFind, ResultCodesForMissingPathsAndExhaustedSearches) {
  put("C:\\ONE.TXT", "1");
  DosSearch search;
  DosDirEntry entry;
  // A missing directory and an existing directory without a match give different codes, as the
  // next line shows.
  EXPECT_EQ(dos->findFirst("C:\\NOPE\\*.*", 0x16, search, entry), fails(doserr::PATH_NOT_FOUND));
  EXPECT_EQ(dos->findFirst("C:\\*.DOC", 0x16, search, entry), fails(doserr::NO_MORE_FILES));
  EXPECT_EQ(dos->findFirst("Q:\\*.*", 0x16, search, entry), fails(doserr::INVALID_DRIVE));
  ASSERT_TRUE(dos->findFirst("C:\\*.*", 0x16, search, entry).ok());
  EXPECT_EQ(dos->findNext(search, entry), fails(doserr::NO_MORE_FILES));
  // An exhausted search stays exhausted: asking again gives the same code and does not start over.
  EXPECT_EQ(dos->findNext(search, entry), fails(doserr::NO_MORE_FILES));
}

TEST_F(DosFind, ASnapshotSurvivesDeletionsAndCreations) {
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) put(std::string("C:\\") + name, "x");
  DosSearch search;
  DosDirEntry entry;
  ASSERT_TRUE(dos->findFirst("C:\\*.*", 0x16, search, entry).ok());
  // The changes fall between findFirst and the first findNext, so a search that read the directory
  // lazily would lose B and C or pick up D.
  ASSERT_TRUE(dos->deleteFile("C:\\B.TXT").ok());
  ASSERT_TRUE(dos->deleteFile("C:\\C.TXT").ok());
  put("C:\\D.TXT", "x");
  // findFirst has already delivered one entry; leaving it out here would lose a name.
  Names seen = {entry.name};
  while (dos->findNext(search, entry).ok()) seen.push_back(entry.name);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (Names{"A.TXT", "B.TXT", "C.TXT"}));
  EXPECT_EQ(listSorted("C:\\*.*"), (Names{"A.TXT", "D.TXT"}));
}

TEST_F(DosFind, PipesAndSymbolicLinkLoopsAreNeverListedNorOpened) {
  tmp.makeDir("c/sub");
  tmp.write("c/sub/real.txt", "r");
  ASSERT_EQ(mkfifo(tmp.hostPath("c/fifo").c_str(), 0666), 0);
  // self and sub/up both lead back to the drive's root, so following them would descend without
  // end. tosub leads to a directory that does not contain it and is listed like any other.
  ASSERT_EQ(symlink(".", tmp.hostPath("c/self").c_str()), 0);
  ASSERT_EQ(symlink("..", tmp.hostPath("c/sub/up").c_str()), 0);
  ASSERT_EQ(symlink("sub", tmp.hostPath("c/tosub").c_str()), 0);
  ASSERT_EQ(symlink("fifo", tmp.hostPath("c/tofifo").c_str()), 0);
  // These two links point at each other and resolve to nothing.
  ASSERT_EQ(symlink("loop2", tmp.hostPath("c/loop1").c_str()), 0);
  ASSERT_EQ(symlink("loop1", tmp.hostPath("c/loop2").c_str()), 0);
  ASSERT_EQ(symlink("sub/real.txt", tmp.hostPath("c/link.txt").c_str()), 0);

  EXPECT_EQ(listSorted("C:\\*.*"), (Names{"LINK.TXT", "SUB", "TOSUB"}));
  EXPECT_EQ(list("C:\\SUB\\*.*"), (Names{".", "..", "REAL.TXT"}));
  // Not listed, yet there: such a name can be neither opened nor created over, nor made a
  // directory, and a link never leads a new file outside the drive.
  const std::string outside = tmp.hostPath("outside.txt");
  // The target does not exist and lies beside the drive's directory. An ordinary creating open
  // would follow the link and make outside.txt there.
  ASSERT_EQ(symlink(outside.c_str(), tmp.hostPath("c/dangling").c_str()), 0);
  for (const char* name : {"C:\\FIFO", "C:\\TOFIFO", "C:\\SELF", "C:\\LOOP1", "C:\\DANGLING"}) {
    // Opening a pipe for reading normally blocks until a writer appears, so the check for the
    // file's kind has to come before any blocking open, or the test would hang.
    EXPECT_EQ(dos->open(name, OpenMode::Read).status, fails(doserr::ACCESS_DENIED)) << name;
    EXPECT_EQ(dos->create(name, 0).status, fails(doserr::ACCESS_DENIED)) << name;
    EXPECT_EQ(dos->makeDirectory(name), fails(doserr::ACCESS_DENIED)) << name;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(tmp.hostPath("c/fifo")));
  EXPECT_FALSE(std::filesystem::exists(outside));
  // A name that is truly absent gets a different code from one that is present but refused.
  EXPECT_EQ(dos->open("C:\\NONE", OpenMode::Read).status, fails(doserr::FILE_NOT_FOUND));
  EXPECT_EQ(readAll("C:\\TOSUB\\REAL.TXT"), "r");
  EXPECT_EQ(readAll("C:\\LINK.TXT"), "r");
}

TEST_F(DosFind, SizesDatesAndLargeFiles) {
  // The sizes sit at the edges of 16, 31 and 32 bits. The last is 5 GiB, which cut to 32 bits
  // would show as 1 GiB.
  const struct {
    const char* name;
    off_t size;
    uint64_t shown;  // the true size, also past 32 bits
  } cases[] = {
      {"c/k64", 65536, 65536},
      {"c/max31", 0x7FFFFFFF, 0x7FFFFFFF},
      {"c/max32", 0xFFFFFFFF, 0xFFFFFFFFu},
      {"c/huge", off_t(5) << 30, uint64_t{5} << 30},
  };
  for (const auto& c : cases) {
    tmp.write(c.name, "");
    // truncate extends the empty file with a hole, so even the 5 GiB case takes almost no disk
    // space.
    ASSERT_EQ(truncate(tmp.hostPath(c.name).c_str(), c.size), 0);
    // Adding 2 skips "c/", so "c/k64" becomes C:\k64.
    EXPECT_EQ(entryOf(std::string("C:\\") + (c.name + 2)).size, c.shown) << c.name;
  }
  const uint16_t handle = dos->open("C:\\HUGE", OpenMode::Read).value;
  uint8_t buffer[16];
  EXPECT_EQ(dos->read(handle, buffer).value, 16u);
  dos->close(handle);

  // 1975 clamps to the first DOS date; 15 June 2001 14:30:07 local shows 14:30:06.
  tmp.write("c/old", "");
  tmp.write("c/new", "");
  std::tm when{};
  when.tm_year = 75;
  when.tm_mday = 1;
  when.tm_isdst = -1;
  // The first element is the access time, left as it is; the second is the modification time, from
  // which the DOS date is taken.
  const struct timespec old[2] = {{0, UTIME_OMIT}, {std::mktime(&when), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, tmp.hostPath("c/old").c_str(), old, 0), 0);
  // mktime normalises the structure it is given, so it is cleared before the second date is filled
  // in.
  when = {};
  when.tm_year = 101, when.tm_mon = 5, when.tm_mday = 15, when.tm_hour = 14, when.tm_min = 30;
  when.tm_sec = 7, when.tm_isdst = -1;
  const struct timespec recent[2] = {{0, UTIME_OMIT}, {std::mktime(&when), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, tmp.hostPath("c/new").c_str(), recent, 0), 0);
  // A DOS date holds the years since 1980 from bit 9, the month from bit 5 and the day below. Year
  // 0, month 1, day 1 gives 33, that is 1 January 1980.
  EXPECT_EQ(entryOf("C:\\OLD").date, (1 << 5) | 1);
  EXPECT_EQ(entryOf("C:\\OLD").time, 0);
  EXPECT_EQ(entryOf("C:\\NEW").date, (21 << 9) | (6 << 5) | 15);
  // Seconds are stored in units of two, so 7 becomes 3 and reads back as 6.
  EXPECT_EQ(entryOf("C:\\NEW").time, (14 << 11) | (30 << 5) | 3);
}

TEST_F(DosFind, ExternalChangesShowAndAliasesStayStable) {
  tmp.write("c/CMakeLists.txt", "x");
  // The alias is the first six usable characters in upper case, a tilde and a number.
  EXPECT_EQ(list("C:\\*.*"), (Names{"CMAKEL~1.TXT"}));
  // With the space dropped this name shortens to CMAKEL as well and takes the next number. The
  // file seen first keeps ~1, which the contents read below confirm.
  tmp.write("c/CMake Lists.txt", "y");
  Names names = list("C:\\*.*");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Names{"CMAKEL~1.TXT", "CMAKEL~2.TXT"}));
  EXPECT_EQ(readAll("C:\\CMAKEL~2.TXT"), "y");
  // Rewriting the file from the host must show at once in its size, with the alias unchanged.
  tmp.write("c/CMakeLists.txt", "longer");
  EXPECT_EQ(entryOf("C:\\CMAKEL~1.TXT").size, 6u);
}

TEST_F(DosFind, StoredAttributesRoundTripThroughTheExtendedAttribute) {
  tmp.write("c/a.txt", "a");
  const std::string host = tmp.hostPath("c/a.txt");
  ASSERT_TRUE(dos->setAttributes("C:\\A.TXT", dosattr::HIDDEN | dosattr::SYSTEM).ok());
  char value[16] = {};
  ASSERT_GT(getxattr(host.c_str(), "user.DOSATTRIB", value, sizeof value), 0);
  // Hidden (2) and system (4) make 6, written as hexadecimal text. The archive bit was not passed
  // and so is not stored.
  EXPECT_STREQ(value, "0x6");
  EXPECT_EQ(dos->getAttributes("C:\\A.TXT").value, dosattr::HIDDEN | dosattr::SYSTEM);

  // Another program's value with a binary tail: only the leading hex counts.
  const char samba[] = "0x21\0\x03\x00\xff";
  // The explicit length keeps the embedded zero bytes and leaves out the literal's terminator.
  // 0x21 holds archive and read-only, yet just archive comes back: read-only is not taken from the
  // stored value.
  ASSERT_EQ(setxattr(host.c_str(), "user.DOSATTRIB", samba, sizeof samba - 1, 0), 0);
  EXPECT_EQ(dos->getAttributes("C:\\A.TXT").value, dosattr::ARCHIVE);

  // The 0x prefix, in either case, and at least one digit are required, and parsing stops at the
  // first non-hex character. Only hidden, system and archive survive: 0x1f & 0x26 is 0x06.
  const struct {
    const char* value;
    bool parsed;
    uint8_t bits;
  } cases[] = {{"0x22", true, 0x22}, {"0X2", true, 0x02}, {"0x1f", true, 0x06},
               {"0x", false, 0},     {"22", false, 0},    {"0x20junk", true, 0x20}};
  for (const auto& c : cases) {
    uint8_t bits = 0;
    EXPECT_EQ(parseStoredAttributes(c.value, bits), c.parsed) << c.value;
    EXPECT_EQ(bits, c.bits) << c.value;
  }
}

// A listing reads each entry's attribute through the directory's descriptor; it must see
// what a read by path sees, long values and names without one included.
TEST_F(DosFind, AListingReadsTheStoredAttributesAReadByPathReads) {
  // At 203 bytes this exceeds a small fixed buffer, for which getxattr reports an error instead of
  // a shortened value. The reader has to cope with that and still find the 2.
  const std::string longValue = "0x2" + std::string(200, ' ');
  // The last two rows show precedence: a dot file is hidden by default, but a stored 0x0 overrides
  // that. The samba value needs its explicit length of 6, or it would end at the zero byte.
  const struct {
    const char* host;
    const char* dos;
    std::string value;  // empty: none stored
    uint8_t attr;
  } cases[] = {
      {"plain.txt", "PLAIN.TXT", "", 0},
      {"both.txt", "BOTH.TXT", "0x6", dosattr::HIDDEN | dosattr::SYSTEM},
      {"samba.txt", "SAMBA.TXT", std::string("0x21\0\x03", 6), dosattr::ARCHIVE},
      {"long.txt", "LONG.TXT", longValue, dosattr::HIDDEN},
      {".dot", "DOT~1", "", dosattr::HIDDEN},
      {".shown", "SHOWN~1", "0x0", 0},
  };
  for (const auto& c : cases) {
    tmp.write(std::string("c/") + c.host, "x");
    if (c.value.empty()) continue;
    const std::string host = tmp.hostPath(std::string("c/") + c.host);
    ASSERT_EQ(setxattr(host.c_str(), "user.DOSATTRIB", c.value.data(), c.value.size(), 0), 0);
  }
  // The result is returned as well as asserted, because a failed expectation in a forked child
  // would be recorded in the child's memory alone. There quiet is set and the exit status carries
  // the answer.
  const auto listedRight = [&](bool quiet) {
    std::map<std::string, uint8_t> listed;
    DosSearch search;
    DosDirEntry entry;
    for (DosStatus s = dos->findFirst("C:\\*.*", 0x3F, search, entry); s.ok();
         s = dos->findNext(search, entry)) {
      listed[entry.name] = entry.attribute;
    }
    bool right = true;
    for (const auto& c : cases) {
      const uint8_t byPath = dos->getAttributes(std::string("C:\\") + c.dos).value;
      // contains is tested first, so a missing entry is not mistaken for a listed one whose
      // attribute is 0.
      right = right && listed.contains(c.dos) && listed[c.dos] == c.attr && byPath == c.attr;
      if (!quiet) {
        EXPECT_TRUE(listed.contains(c.dos)) << c.host;
        EXPECT_EQ(listed[c.dos], c.attr) << c.host;
        EXPECT_EQ(byPath, c.attr) << c.host;
      }
    }
    return right;
  };
  EXPECT_TRUE(listedRight(false));

  // The same where the kernel refuses the call through the descriptor, as an older one or a
  // sandbox does: the path serves instead.
  const int exit = exitOfChild([&] {
    constexpr unsigned GETXATTRAT = 464;
    // The filter loads the call number and compares it. On a match it goes on to the next
    // statement, which fails the call with ENOSYS; otherwise it skips one statement and allows the
    // call.
    sock_filter refuse[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, GETXATTRAT, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(refuse)), refuse};
    // Without no_new_privs an unprivileged process may not install a filter. A filter cannot be
    // taken off again, which is why this happens in a child. Status 3 marks a system that refuses
    // it, and the test is then skipped, not failed.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
      return 3;
    return listedRight(true) ? 0 : 1;
  });
  ASSERT_NE(exit, -1);
  if (exit == 3) GTEST_SKIP() << "no system call filter could be set here";
  EXPECT_EQ(exit, 0) << "the listing without the call through the descriptor";
}

// A huge directory is read by helper threads; where none can start (a limit on the user's
// processes), the listing is still whole.
TEST_F(DosFind, AListingIsWholeWhereNoHelperThreadCanStart) {
  // The kernel does not hold root to the process limit, so the child has to become another user,
  // and that change itself needs root.
  if (geteuid() != 0) GTEST_SKIP() << "runs a child as another user, which needs root";
  constexpr std::size_t FILES = 3000;
  for (std::size_t i = 0; i < FILES; ++i) tmp.write("c/f" + std::to_string(i) + ".dat", "x");
  // The other user must be able to enter and read these directories, or the listing would come
  // back empty for the wrong reason.
  ASSERT_EQ(chmod(tmp.path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(root.c_str(), 0755), 0);
  const int exit = exitOfChild([&] {
    const rlimit one{1, 1};
    // The group is changed first, since after setuid the process would no longer have the right to
    // do it. The child itself already uses up the limit of one.
    if (setgid(65534) != 0 || setuid(65534) != 0 || setrlimit(RLIMIT_NPROC, &one) != 0) return 2;
    pthread_t probe{};
    // This proves that the limit holds. If a thread can still start, the listing would show
    // nothing about the fallback, so the test is skipped.
    if (pthread_create(
            &probe, nullptr, [](void*) -> void* { return nullptr; }, nullptr) == 0)
      return 3;
    return list("C:\\*.DAT").size() == FILES ? 0 : 1;
  });
  // An exception from a failed thread start that nobody caught would abort the child, and
  // exitOfChild reports such an end as -1.
  ASSERT_NE(exit, -1) << "the listing ended the process";
  if (exit == 3) GTEST_SKIP() << "the limit on processes did not hold here";
  EXPECT_EQ(exit, 0);
}

// Samba stores 0x30 for a directory; here a directory is only ever 0x10 with hidden or
// system, so range tests on the attribute byte see a directory.
TEST_F(DosFind, DirectoriesNeverCarryTheArchiveBit) {
  // 0x24 has no directory bit and still shows as 0x14: the directory bit comes from what the entry
  // is, not from the stored value.
  const struct {
    const char* dir;
    const char* stored;
    uint8_t shown;
  } cases[] = {{"c/samba", "0x30", dosattr::DIRECTORY},
               {"c/hid", "0x32", dosattr::DIRECTORY | dosattr::HIDDEN},
               {"c/sys", "0x24", dosattr::DIRECTORY | dosattr::SYSTEM}};
  for (const auto& c : cases) {
    const std::string host = tmp.makeDir(c.dir);
    ASSERT_EQ(setxattr(host.c_str(), "user.DOSATTRIB", c.stored, std::strlen(c.stored), 0), 0);
    const std::string path = std::string("C:\\") + (c.dir + 2);
    EXPECT_EQ(entryOf(path).attribute, c.shown) << c.dir;
    EXPECT_EQ(dos->getAttributes(path).value, c.shown) << c.dir;
  }
  ASSERT_TRUE(dos->setAttributes("C:\\SAMBA", dosattr::DIRECTORY | dosattr::ARCHIVE).ok());
  EXPECT_EQ(dos->getAttributes("C:\\SAMBA").value, dosattr::DIRECTORY);
  ASSERT_TRUE(dos->setAttributes("C:\\SAMBA", dosattr::SYSTEM | dosattr::ARCHIVE).ok());
  EXPECT_EQ(dos->getAttributes("C:\\SAMBA").value, dosattr::DIRECTORY | dosattr::SYSTEM);
  // The archive bit the other program stored stays where it was, unseen.
  char value[16] = {};
  ASSERT_GT(getxattr(tmp.hostPath("c/samba").c_str(), "user.DOSATTRIB", value, sizeof value), 0);
  // System (0x04) and archive (0x20) are stored, without the directory bit. Reads mask the archive
  // bit out for directories.
  EXPECT_STREQ(value, "0x24");
  tmp.makeDir("c/plain");
  ASSERT_TRUE(dos->setAttributes("C:\\PLAIN", dosattr::ARCHIVE).ok());
  EXPECT_EQ(dos->getAttributes("C:\\PLAIN").value, dosattr::DIRECTORY);
}

}  // namespace
// A directory without write permission carries read-only as a file would; nothing else about
// it changes: it is still searched, left out of range tests for files, and removed as before.
TEST_F(DosFind, ADirectoryWithoutWritePermissionIsReadOnly) {
  // Read-only shows when no one has write permission. 0555 & 0222 is 0, while 0577 & 0222 leaves
  // 0022 for group and others, so that directory is not read-only although its owner cannot write.
  const struct {
    const char* dir;
    mode_t mode;
    const char* stored;
    uint8_t shown;
  } cases[] = {
      {"c/open", 0755, nullptr, dosattr::DIRECTORY},
      {"c/locked", 0555, nullptr, dosattr::DIRECTORY | dosattr::READ_ONLY},
      {"c/ownerro", 0577, nullptr, dosattr::DIRECTORY},
      {"c/hidlock", 0500, "0x02", dosattr::DIRECTORY | dosattr::HIDDEN | dosattr::READ_ONLY}};
  // This has to be written before the directory becomes 0555, since an ordinary user could not
  // create a file in it afterwards.
  tmp.write("c/locked/IN.TXT", "i");
  for (const auto& c : cases) {
    const std::string host = tmp.makeDir(c.dir);
    // The attribute is set before the chmod because a user attribute can be written only with
    // write permission on the directory.
    if (c.stored) {
      ASSERT_EQ(setxattr(host.c_str(), "user.DOSATTRIB", c.stored, std::strlen(c.stored), 0), 0);
    }
    ASSERT_EQ(chmod(host.c_str(), c.mode), 0);
    const std::string path = std::string("C:\\") + (c.dir + 2);
    EXPECT_EQ(entryOf(path).attribute, c.shown) << c.dir;
    EXPECT_EQ(dos->getAttributes(path).value, c.shown) << c.dir;
  }
  EXPECT_EQ(listSorted("C:\\LOCKED\\*.*", 0x10), (Names{".", "..", "IN.TXT"}));
  // The bit describes the permission; setting it changes no directory's permission.
  ASSERT_TRUE(dos->setAttributes("C:\\OPEN", dosattr::READ_ONLY).ok());
  EXPECT_EQ(std::filesystem::status(tmp.hostPath("c/open")).permissions(),
            std::filesystem::perms(0755));
  // Removing an empty directory needs write permission on its parent and not on itself, so a
  // read-only directory can still be removed.
  ASSERT_EQ(chmod(tmp.hostPath("c/open").c_str(), 0555), 0);
  EXPECT_TRUE(dos->removeDirectory("C:\\OPEN").ok());
  EXPECT_FALSE(tmp.exists("c/open"));
  // Deleting IN.TXT needs write permission on locked, so without this an ordinary user could not
  // clear the temporary tree.
  ASSERT_EQ(chmod(tmp.hostPath("c/locked").c_str(), 0755), 0);
  ASSERT_EQ(chmod(tmp.hostPath("c/hidlock").c_str(), 0755), 0);
}

}  // namespace vqx
