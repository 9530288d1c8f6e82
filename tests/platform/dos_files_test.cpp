// Handles, names and drives of the emulated DOS over real directories.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/dos_kernel_fixture.h"
#include "platform/ordinary_user.h"

namespace vqx {
namespace {

using Names = std::vector<std::string>;

// The bytes are those of the text without a terminating NUL, and they stay owned by the caller, so
// the text must outlive the call that reads them.
std::span<const uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Each test sees the same files from two sides, through the kernel with DOS paths and through tmp
// with host paths, so that names, content and permissions on the host can be compared with what
// DOS reports.
class DosFiles : public DosKernelTest {};

TEST_F(DosFiles, NamesMatchIgnoringCaseAndTrailingBlanksAndCreateLowerCase) {
  tmp.write("c/Mixed.Txt", "m");
  EXPECT_EQ(readAll("C:\\MIXED.TXT    "), "m");
  EXPECT_EQ(readAll("c:\\mixed.txt"), "m");
  // Creating over an existing file empties and refills that file under the host name it already
  // has, and no second one in lower case is made.
  put("C:\\MIXED.TXT", "new");
  EXPECT_EQ(tmp.read("c/Mixed.Txt"), "new");
  EXPECT_FALSE(tmp.exists("c/mixed.txt"));
  ASSERT_TRUE(dos->makeDirectory("C:\\NEWDIR  ").ok());
  // The trailing blank is dropped from the directory in the middle of the path as well as from the
  // last name.
  put("C:\\NEWDIR \\NEW.TXT ", "n");
  EXPECT_EQ(tmp.read("c/newdir/new.txt"), "n");
  EXPECT_EQ(list("C:\\NEWDIR\\*.*"), (Names{".", "..", "NEW.TXT"}));
}

TEST_F(DosFiles, CurrentDirectoriesPerDriveAndDotDotStaysAtTheRoot) {
  const std::string d = tmp.makeDir("d");
  mapDrives({{'C', root, false, 0}, {'D', d, false, 0}});
  tmp.makeDir("c/dos/util");
  tmp.write("c/top.txt", "top");
  EXPECT_EQ(dos->currentDrive(), 'C');
  ASSERT_TRUE(dos->changeDirectory("\\DOS\\UTIL").ok());
  // Drive 0 means the current one, which is C here. D keeps its own current directory and is still
  // at its root.
  EXPECT_EQ(dos->currentDirectory(0).value, "\\DOS\\UTIL");
  EXPECT_EQ(dos->currentDirectory('D').value, "\\");
  // The path climbs four levels from a depth of two. The extra steps stay at the root and are no
  // error.
  ASSERT_TRUE(dos->changeDirectory("..\\..\\..\\..").ok());
  EXPECT_EQ(dos->currentDirectory('C').value, "\\");
  EXPECT_EQ(readAll("..\\..\\TOP.TXT"), "top");
  EXPECT_EQ(dos->hostPath("C:\\..\\..").value, root);
  // Without a backslash after the colon, the path starts from C's current directory, which is the
  // root at this point.
  ASSERT_TRUE(dos->changeDirectory("C:DOS").ok());
  ASSERT_TRUE(dos->setCurrentDrive('D').ok());
  EXPECT_EQ(dos->currentDirectory('C').value, "\\DOS");
  // D is current now, yet the path is resolved from C's own directory \DOS, so one step up finds
  // the file in the root.
  EXPECT_EQ(readAll("C:..\\TOP.TXT"), "top");
  // A file named where a directory is needed gives path not found, although the name exists.
  EXPECT_EQ(dos->changeDirectory("C:\\TOP.TXT"), fails(doserr::PATH_NOT_FOUND));
  EXPECT_EQ(dos->setCurrentDrive('Q'), fails(doserr::INVALID_DRIVE));
}

TEST_F(DosFiles, StartDirectoryPicksTheDeepestDriveAndItsPath) {
  const std::string d = tmp.makeDir("c/deep");
  tmp.makeDir("c/deep/My Dir");
  std::string error;
  // The start directory lies inside both drives. D is mapped deeper, so it becomes the current
  // drive, and the rest of the path becomes its current directory, with the blank left out of the
  // alias.
  const auto kernel = DosKernel::create({{'C', root, false, 0}, {'D', d, false, 0}},
                                        tmp.hostPath("c/deep/My Dir"), error);
  ASSERT_NE(kernel, nullptr) << error;
  EXPECT_EQ(kernel->currentDrive(), 'D');
  EXPECT_EQ(kernel->currentDirectory(0).value, "\\MYDIR~1");
  // Drive letters are compared without regard to case, so C and c are the same letter given twice,
  // and no kernel is made.
  EXPECT_EQ(DosKernel::create({{'C', root, false, 0}, {'c', root, false, 0}}, root, error),
            nullptr);
  // A digit as a drive letter, or a plain file as a drive's directory, is refused when the kernel
  // is created.
  EXPECT_EQ(DosKernel::create({{'1', root, false, 0}}, root, error), nullptr);
  EXPECT_EQ(DosKernel::create({{'C', tmp.write("plain.txt", "x"), false, 0}}, root, error),
            nullptr);
  // A missing directory is a drive without its disk, not a mistake on the command line.
  EXPECT_NE(DosKernel::create({{'C', root, false, 0}, {'A', tmp.hostPath("missing"), false, 0}},
                              root, error),
            nullptr);
}

TEST_F(DosFiles, ReadOnlyAndHiddenRulesHoldEvenForRoot) {
  // Root passes the host's permission checks, so these refusals have to come from the kernel's own
  // look at the attributes.
  put("C:\\RO.TXT", "keep", dosattr::READ_ONLY);
  put("C:\\HID.TXT", "keep", dosattr::HIDDEN);
  put("C:\\SYS.TXT", "keep", dosattr::SYSTEM);
  tmp.write("c/.profile", "keep");
  const struct {
    const char* name;
    bool openRead;
  } cases[] = {
      {"C:\\RO.TXT", true}, {"C:\\HID.TXT", true}, {"C:\\SYS.TXT", true}, {"C:\\PROFIL~1", true}};
  for (const auto& c : cases) {
    // Creating would empty an existing file, so it is refused for read-only, hidden and system
    // files alike. The dot file counts as hidden and is protected in the same way.
    EXPECT_EQ(dos->create(c.name, 0).status, fails(doserr::ACCESS_DENIED)) << c.name;
    const DosResult<uint16_t> h = dos->open(c.name, OpenMode::Read);
    EXPECT_TRUE(h.ok()) << c.name;
    dos->close(h.value);
  }
  EXPECT_EQ(dos->open("C:\\RO.TXT", OpenMode::Write).status, fails(doserr::ACCESS_DENIED));
  EXPECT_EQ(dos->open("C:\\RO.TXT", OpenMode::ReadWrite).status, fails(doserr::ACCESS_DENIED));
  EXPECT_EQ(dos->deleteFile("C:\\RO.TXT"), fails(doserr::ACCESS_DENIED));
  EXPECT_EQ(readAll("C:\\RO.TXT"), "keep");
  EXPECT_EQ(tmp.read("c/.profile"), "keep");

  // Setting the archive bit alone clears read-only, and the host file must get its owner write
  // permission back with it.
  ASSERT_TRUE(dos->setAttributes("C:\\RO.TXT", dosattr::ARCHIVE).ok());
  EXPECT_NE(std::filesystem::status(tmp.hostPath("c/ro.txt")).permissions() &
                std::filesystem::perms::owner_write,
            std::filesystem::perms::none);
  EXPECT_TRUE(dos->deleteFile("C:\\RO.TXT").ok());
  // Hidden stops a create but not a deletion, so this file goes without its attributes being
  // changed first.
  EXPECT_TRUE(dos->deleteFile("C:\\HID.TXT").ok());
  EXPECT_EQ(dos->deleteFile("C:\\RO.TXT"), fails(doserr::FILE_NOT_FOUND));
}

TEST_F(DosFiles, AttributeChangesAndTheArchiveBit) {
  tmp.write("c/plain.txt", "p");
  tmp.write("c/.hidden", "h");
  EXPECT_EQ(dos->getAttributes("C:\\PLAIN.TXT").value, 0);
  const uint16_t h = dos->open("C:\\PLAIN.TXT", OpenMode::Write).value;
  EXPECT_EQ(dos->write(h, bytesOf("more")).value, 4);
  dos->close(h);
  // The file came from the host with no attributes, and writing through a handle sets the archive
  // bit.
  EXPECT_EQ(dos->getAttributes("C:\\PLAIN.TXT").value, dosattr::ARCHIVE);
  // The call replaces the whole set of bits, so the archive bit is gone afterwards. Read-only also
  // removes the write permission of owner, group and others on the host.
  ASSERT_TRUE(dos->setAttributes("C:\\PLAIN.TXT", dosattr::READ_ONLY | dosattr::HIDDEN).ok());
  EXPECT_EQ(dos->getAttributes("C:\\PLAIN.TXT").value, dosattr::READ_ONLY | dosattr::HIDDEN);
  EXPECT_EQ(std::filesystem::status(tmp.hostPath("c/plain.txt")).permissions() &
                (std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                 std::filesystem::perms::others_write),
            std::filesystem::perms::none);
  // Setting what a dot file already shows stores nothing.
  ASSERT_TRUE(dos->setAttributes("C:\\HIDDEN~1", dosattr::HIDDEN).ok());
  // A null buffer of size 0 asks only for the length of the stored attribute, and -1 means that
  // there is none to read.
  EXPECT_EQ(getxattr(tmp.hostPath("c/.hidden").c_str(), "user.DOSATTRIB", nullptr, 0), -1);
  // The volume and directory bits describe what an entry is, so a caller cannot set them on a
  // file.
  EXPECT_EQ(dos->setAttributes("C:\\PLAIN.TXT", dosattr::VOLUME), fails(doserr::ACCESS_DENIED));
  EXPECT_EQ(dos->setAttributes("C:\\PLAIN.TXT", dosattr::DIRECTORY), fails(doserr::ACCESS_DENIED));
  EXPECT_EQ(dos->setAttributes("C:\\NONE.TXT", 0), fails(doserr::FILE_NOT_FOUND));
}

// Root may change the stored bits of any file; an ordinary user only those of a file with
// write permission. The layer must not depend on being root, so this runs as one.
TEST_F(DosFiles, AnOrdinaryUserChangesTheAttributesOfReadOnlyFiles) {
  // The function runs in a child process, so the rights it gives up are not lost to the tests that
  // follow.
  const auto asOrdinaryUser = [this] {
    becomeOrdinaryUser(tmp.path());
    const struct {
      const char* name;
      uint8_t created;
      uint8_t changedTo;
    } cases[] = {
        {"C:\\RH.TXT", dosattr::READ_ONLY | dosattr::HIDDEN, 0},
        {"C:\\RO.TXT", dosattr::READ_ONLY, dosattr::READ_ONLY | dosattr::HIDDEN},
        {"C:\\RS.TXT", dosattr::READ_ONLY | dosattr::SYSTEM, dosattr::READ_ONLY},
    };
    ChildChecks check;
    for (const auto& c : cases) {
      // Creating a file as read-only still gives a handle that can be closed normally, and the
      // archive bit is added to the requested ones.
      const DosResult<uint16_t> h = dos->create(c.name, c.created);
      check(h.ok() && dos->close(h.value).ok(), c.name, "create");
      check(dos->getAttributes(c.name).value == (c.created | dosattr::ARCHIVE), c.name,
            "created bits");
      // Each of these files is read-only when its bits are changed, which is the case an ordinary
      // user could not manage if the kernel simply wrote to the file as it stands.
      check(dos->setAttributes(c.name, c.changedTo).ok(), c.name, "set");
      check(dos->getAttributes(c.name).value == c.changedTo, c.name, "changed bits");
    }
    // RH.TXT was changed to no attributes at all, so its read-only bit no longer blocks the
    // deletion.
    check(dos->deleteFile("C:\\RH.TXT").ok(), "RH.TXT", "delete");
    _exit(check.failures);
  };
  EXPECT_EXIT(asOrdinaryUser(), ::testing::ExitedWithCode(0), "^$");
}

TEST_F(DosFiles, DateAndTimeSetOnAHandleHoldAfterLaterWrites) {
  const uint16_t h = dos->create("C:\\STAMP.TXT", 0).value;
  // The year counts from 1980, so 8 is 1988, and the packed value is 4096 + 192 + 3 = 4291.
  const uint16_t date = (8 << 9) | (6 << 5) | 3;   // 3 June 1988
  // Seconds are stored in units of two, so the 4 here stands for 8 seconds.
  const uint16_t time = (9 << 11) | (5 << 5) | 4;  // 09:05:08
  ASSERT_TRUE(dos->setFileDateTime(h, date, time).ok());
  // A write changes the host file's modification time, so the date set before it has to be kept
  // and to win over that.
  EXPECT_EQ(dos->write(h, bytesOf("after")).value, 5);
  // Both halves come back in one number, with the date in the upper 16 bits and the time in the
  // lower ones.
  EXPECT_EQ(dos->getFileDateTime(h).value, (uint32_t(date) << 16) | time);
  // The directory entry is read after the close, to show that the date outlasts the handle.
  ASSERT_TRUE(dos->close(h).ok());
  const DosDirEntry entry = entryOf("C:\\STAMP.TXT");
  EXPECT_EQ(entry.date, date);
  EXPECT_EQ(entry.time, time);
  EXPECT_EQ(entry.size, 5u);
}

TEST_F(DosFiles, HandleErrors) {
  put("C:\\A.TXT", "abc");
  uint8_t buffer[8];
  EXPECT_EQ(dos->read(99, buffer).status, fails(doserr::INVALID_HANDLE));
  EXPECT_EQ(dos->close(99), fails(doserr::INVALID_HANDLE));
  const uint16_t r = dos->open("C:\\A.TXT", OpenMode::Read).value;
  EXPECT_EQ(dos->write(r, bytesOf("x")).status, fails(doserr::ACCESS_DENIED));
  dos->close(r);
  const uint16_t w = dos->open("C:\\A.TXT", OpenMode::Write).value;
  EXPECT_EQ(dos->read(w, buffer).status, fails(doserr::ACCESS_DENIED));
  // A write of nothing ends the file where the handle stands.
  EXPECT_EQ(dos->write(w, bytesOf("X")).value, 1);
  // The file held abc and the handle stands after the X, so the empty write cuts off the two
  // remaining bytes.
  EXPECT_TRUE(dos->write(w, {}).ok());
  dos->close(w);
  EXPECT_EQ(readAll("C:\\A.TXT"), "X");
  // The root, like any directory, exists but cannot be opened as a file, so the answer is access
  // denied and not file not found.
  EXPECT_EQ(dos->open("C:\\", OpenMode::Read).status, fails(doserr::ACCESS_DENIED));
  ASSERT_TRUE(dos->makeDirectory("C:\\D").ok());
  EXPECT_EQ(dos->open("C:\\D", OpenMode::Read).status, fails(doserr::ACCESS_DENIED));
  EXPECT_EQ(dos->create("C:\\D", 0).status, fails(doserr::ACCESS_DENIED));
  std::vector<uint16_t> open;
  DosResult<uint16_t> h;
  while ((h = dos->open("C:\\A.TXT", OpenMode::Read)).ok()) open.push_back(h.value);
  // Opening the same file again and again ends with the kernel's limit on handles, and at least 20
  // must have been given out before that.
  EXPECT_EQ(h.status, fails(doserr::TOO_MANY_OPEN_FILES));
  EXPECT_GE(open.size(), 20u);
  // The handles are given back so that the test does not end with the table full.
  for (uint16_t each : open) dos->close(each);
}

TEST_F(DosFiles, TextLinesEndAtCrCrLfAndLoneLf) {
  const std::string longLine(300, 'x');
  // The text mixes the line ends and adds the edge cases: an empty line, a line over 255
  // characters, one of exactly 255, and a last line without an end.
  tmp.write("c/text.txt", "one\r\ntwo\rthree\nfour\n\r\n" + longLine + "\r\n" +
                              std::string(255, 'y') + "\r\nlast");
  const uint16_t h = dos->open("C:\\TEXT.TXT", OpenMode::Read).value;
  Names lines;
  std::string line;
  while (dos->readLine(h, line).value) lines.push_back(line);
  dos->close(h);
  // The 300 characters come back as 255 and 45, as a line is cut at 255. The line of exactly 255
  // takes its line end with it, so no empty line follows. The unended last line is still returned.
  EXPECT_EQ(lines, (Names{"one", "two", "three", "four", "", std::string(255, 'x'),
                          std::string(45, 'x'), std::string(255, 'y'), "last"}));

  const uint16_t out = dos->create("C:\\OUT.TXT", 0).value;
  ASSERT_TRUE(dos->writeLine(out, "first").ok());
  ASSERT_TRUE(dos->writeLine(out, "").ok());
  dos->close(out);
  // Each written line gets a carriage return and a line feed, so the empty one is stored as those
  // two bytes alone.
  EXPECT_EQ(tmp.read("c/out.txt"), "first\r\n\r\n");
}

TEST_F(DosFiles, RenameNeverReplacesAndStaysOnOneDrive) {
  const std::string d = tmp.makeDir("d");
  mapDrives({{'C', root, false, 0}, {'D', d, false, 0}});
  put("C:\\A.TXT", "a");
  put("C:\\B.TXT", "b");
  ASSERT_TRUE(dos->makeDirectory("C:\\SUB").ok());
  EXPECT_EQ(dos->rename("C:\\A.TXT", "C:\\B.TXT"), fails(doserr::ACCESS_DENIED));
  // Lower case and trailing blanks do not make another name, so this is the same existing target
  // as in the line before.
  EXPECT_EQ(dos->rename("C:\\A.TXT", "C:\\b.txt  "), fails(doserr::ACCESS_DENIED));
  // A directory as the target is refused like a file. The source is not moved into it.
  EXPECT_EQ(dos->rename("C:\\A.TXT", "C:\\SUB"), fails(doserr::ACCESS_DENIED));
  EXPECT_EQ(dos->rename("C:\\A.TXT", "D:\\A.TXT"), fails(doserr::NOT_SAME_DEVICE));
  EXPECT_EQ(dos->rename("C:\\NONE.TXT", "C:\\X.TXT"), fails(doserr::FILE_NOT_FOUND));
  // The source exists here, so the error is about the target's missing directory.
  EXPECT_EQ(dos->rename("C:\\A.TXT", "C:\\NODIR\\X.TXT"), fails(doserr::PATH_NOT_FOUND));
  EXPECT_EQ(readAll("C:\\B.TXT"), "b");
  // On one drive a rename may also move a file to another directory, and below a directory is
  // renamed with the file inside it.
  ASSERT_TRUE(dos->rename("C:\\A.TXT", "C:\\SUB\\MOVED.TXT").ok());
  ASSERT_TRUE(dos->rename("C:\\SUB", "C:\\RENAMED").ok());
  EXPECT_EQ(tmp.read("c/renamed/moved.txt"), "a");
  EXPECT_EQ(listSorted("C:\\*.*"), (Names{"B.TXT", "RENAMED"}));
}

TEST_F(DosFiles, DirectoriesAreMadeAndRemovedAsDosDoes) {
  ASSERT_TRUE(dos->makeDirectory("C:\\NEW").ok());
  EXPECT_EQ(dos->makeDirectory("C:\\NEW"), fails(doserr::ACCESS_DENIED));
  EXPECT_EQ(dos->makeDirectory("C:\\NO\\NEW"), fails(doserr::PATH_NOT_FOUND));
  put("C:\\NEW\\F.TXT", "f");
  // A directory with a file in it gives access denied, the same code as a name that already
  // exists.
  EXPECT_EQ(dos->removeDirectory("C:\\NEW"), fails(doserr::ACCESS_DENIED));
  ASSERT_TRUE(dos->changeDirectory("C:\\NEW").ok());
  // The path is relative to NEW, which is now current. With the file gone the directory is empty,
  // so the next refusal can only be for its being the current directory.
  ASSERT_TRUE(dos->deleteFile("F.TXT").ok());
  EXPECT_EQ(dos->removeDirectory("C:\\NEW"), fails(doserr::CURRENT_DIRECTORY));
  ASSERT_TRUE(dos->changeDirectory("\\").ok());
  EXPECT_TRUE(dos->removeDirectory("C:\\NEW").ok());
  EXPECT_FALSE(tmp.exists("c/new"));
  // Removing a directory that is gone is a missing path, not a missing file.
  EXPECT_EQ(dos->removeDirectory("C:\\NEW"), fails(doserr::PATH_NOT_FOUND));
}

TEST_F(DosFiles, CopyTargetsKeepHostNamesAndNeverTouchAnUnrelatedAlias) {
  tmp.makeDir("c/src");
  tmp.makeDir("c/dst");
  tmp.write("c/src/Screenshot one.png", "source");
  tmp.write("c/dst/Screenshot two.png", "unrelated");
  tmp.write("c/src/CMakeLists.txt", "cmake");
  tmp.write("c/dst/cmakelists.TXT", "old");
  // Both directories show the same alias for different host files, so a target picked by its DOS
  // name would overwrite the unrelated picture.
  EXPECT_EQ(list("C:\\SRC\\*.PNG"), (Names{"SCREEN~1.PNG"}));
  EXPECT_EQ(list("C:\\DST\\*.PNG"), (Names{"SCREEN~1.PNG"}));

  // The given name is the source's own alias, so the target takes the source's long host name and
  // not whatever that alias means in DST.
  const DosResult<uint16_t> h =
      dos->createCopyTarget("C:\\SRC\\SCREEN~1.PNG", "C:\\DST", "SCREEN~1.PNG", 0);
  ASSERT_TRUE(h.ok());
  dos->write(h.value, bytesOf("copied"));
  dos->close(h.value);
  EXPECT_EQ(tmp.read("c/dst/Screenshot one.png"), "copied");
  EXPECT_EQ(tmp.read("c/dst/Screenshot two.png"), "unrelated");

  // A name that differs only in case is another file: never the target, never opened.
  EXPECT_EQ(dos->openCopyTarget("C:\\SRC\\CMAKEL~1.TXT", "C:\\DST", "CMAKEL~1.TXT", OpenMode::Write)
                .status,
            fails(doserr::FILE_NOT_FOUND));
  // The copy is made as a second file beside cmakelists.TXT. The two host names differ in case
  // alone, and the older file keeps its content.
  const DosResult<uint16_t> c =
      dos->createCopyTarget("C:\\SRC\\CMAKEL~1.TXT", "C:\\DST", "CMAKEL~1.TXT", 0);
  ASSERT_TRUE(c.ok());
  dos->write(c.value, bytesOf("new"));
  dos->close(c.value);
  EXPECT_EQ(tmp.read("c/dst/CMakeLists.txt"), "new");
  EXPECT_EQ(tmp.read("c/dst/cmakelists.TXT"), "old");

  // OTHER.TXT is not the source's name, so it is treated as a typed name and made in lower case. A
  // trailing backslash on the directory makes no difference.
  const DosResult<uint16_t> typed =
      dos->createCopyTarget("C:\\SRC\\CMAKEL~1.TXT", "C:\\DST\\", "OTHER.TXT", 0);
  ASSERT_TRUE(typed.ok());
  dos->close(typed.value);
  EXPECT_TRUE(tmp.exists("c/dst/other.txt"));
  EXPECT_EQ(
      dos->openCopyTarget("C:\\SRC\\SCREEN~1.PNG", "C:\\SRC\\NEW", "SCREEN~1.PNG", OpenMode::Write)
          .status,
      fails(doserr::PATH_NOT_FOUND));
}

// A copy target is made with its source's archive bit as it is, so a complete copy stores
// its attribute once; the bits that would keep an unfinished target from going wait.
TEST_F(DosFiles, ACopyTargetIsMadeWithItsSourcesArchiveBitOnly) {
  tmp.write("c/src/a.txt", "a");
  tmp.makeDir("c/dst");
  const struct {
    uint8_t source;
    uint8_t made;
  } cases[] = {
      {0, 0},
      {dosattr::ARCHIVE, dosattr::ARCHIVE},
      {dosattr::ARCHIVE | dosattr::READ_ONLY | dosattr::HIDDEN | dosattr::SYSTEM, dosattr::ARCHIVE},
  };
  for (const auto& c : cases) {
    const DosResult<uint16_t> h =
        dos->createCopyTarget("C:\\SRC\\A.TXT", "C:\\DST", "A.TXT", c.source);
    ASSERT_TRUE(h.ok()) << int{c.source};
    EXPECT_EQ(dos->write(h.value, bytesOf("copy")).value, 4) << int{c.source};
    ASSERT_TRUE(dos->close(h.value).ok());
    // An ordinary write sets the archive bit, but a target made from a source without it must
    // still show 0 after its 4 bytes are written.
    EXPECT_EQ(dos->getAttributes("C:\\DST\\A.TXT").value, c.made) << int{c.source};
    // The deletion would be refused if read-only had been taken over from the source. It also
    // clears the name for the next case.
    EXPECT_TRUE(dos->deleteFile("C:\\DST\\A.TXT").ok()) << int{c.source};
  }
}

// A new copy target is made only where nothing stands under its name: a file listed there, one
// that came after the listing, a link, even one that leads nowhere, are left as they are.
TEST_F(DosFiles, ANewCopyTargetNeverTakesTheNameOfAnything) {
  tmp.makeDir("c/src");
  tmp.makeDir("c/dst");
  for (const char* name : {"new.txt", "listed.txt", "later.txt", "link.txt", "dangling.txt"})
    tmp.write(std::string("c/src/") + name, "source");
  tmp.write("c/dst/listed.txt", "listed");
  tmp.write("c/elsewhere.txt", "elsewhere");
  ASSERT_EQ(symlink("../elsewhere.txt", tmp.hostPath("c/dst/link.txt").c_str()), 0);
  ASSERT_EQ(symlink("gone.txt", tmp.hostPath("c/dst/dangling.txt").c_str()), 0);
  Names listed = list("C:\\DST\\*.*");
  std::sort(listed.begin(), listed.end());
  // The link that leads nowhere is not listed, so the listing alone cannot tell that its name is
  // taken.
  EXPECT_EQ(listed, (Names{".", "..", "LINK.TXT", "LISTED.TXT"}));
  // This file comes after the directory was read, so the kernel has to find it when it makes the
  // target.
  tmp.write("c/dst/later.txt", "later");

  const DosResult<uint16_t> made =
      dos->createNewCopyTarget("C:\\SRC\\NEW.TXT", "C:\\DST", "NEW.TXT", 0);
  ASSERT_TRUE(made.ok()) << made.status.error;
  EXPECT_EQ(dos->write(made.value, bytesOf("copy")).value, 4);
  ASSERT_TRUE(dos->close(made.value).ok());
  EXPECT_EQ(tmp.read("c/dst/new.txt"), "copy");
  const struct {
    const char* source;
    const char* target;
    const char* host;
    const char* content;
  } taken[] = {{"C:\\SRC\\LISTED.TXT", "LISTED.TXT", "c/dst/listed.txt", "listed"},
               {"C:\\SRC\\LATER.TXT", "LATER.TXT", "c/dst/later.txt", "later"},
               {"C:\\SRC\\LINK.TXT", "LINK.TXT", "c/elsewhere.txt", "elsewhere"},
               {"C:\\SRC\\DANGLING.TXT", "DANGLING.TXT", "c/dst/dangling.txt", nullptr}};
  for (const auto& t : taken) {
    // All four kinds give file exists, whether or not the name was in the listing.
    EXPECT_EQ(dos->createNewCopyTarget(t.source, "C:\\DST", t.target, 0).status,
              fails(doserr::FILE_EXISTS))
        << t.target;
    if (t.content) {
      EXPECT_EQ(tmp.read(t.host), t.content) << t.target;
    }
  }
  // Both links must still be links with their old targets. The content check above covers the file
  // behind the first one, which a copy through the link would have changed.
  EXPECT_TRUE(std::filesystem::is_symlink(tmp.hostPath("c/dst/link.txt")));
  EXPECT_EQ(std::filesystem::read_symlink(tmp.hostPath("c/dst/dangling.txt")), "gone.txt");
}

// New copy targets made one after another, each just after another process added a file
// beside it: the listing then shows every file, and each target keeps the name it was given
// when it was made.
TEST_F(DosFiles, NewCopyTargetsLeaveTheFilesOfOthersBesideThemListed) {
  tmp.makeDir("c/src");
  tmp.makeDir("c/dst");
  for (const char* name : {"first.txt", "second name.txt", "third.txt"})
    tmp.write(std::string("c/src/") + name, "source");
  EXPECT_EQ(list("C:\\DST\\*.*").size(), 2u);
  Names expected = {".", ".."};
  int other = 0;
  for (const std::string& name : list("C:\\SRC\\*.*", 0)) {
    const std::string by = "other" + std::to_string(++other) + ".txt";
    // The file is written directly on the host just before each target is made, without the kernel
    // being told.
    tmp.write("c/dst/" + by, "other");
    expected.push_back("OTHER" + std::to_string(other) + ".TXT");
    const DosResult<uint16_t> made =
        dos->createNewCopyTarget("C:\\SRC\\" + name, "C:\\DST", name, 0);
    ASSERT_TRUE(made.ok()) << name;
    // The name is taken from the open handle, and the final listing must show the target under
    // that same name.
    expected.push_back(dos->handleName(made.value).value);
    ASSERT_TRUE(dos->close(made.value).ok());
  }
  // Two dot entries, three files of the other process and three targets make 8.
  EXPECT_EQ(expected.size(), 8u);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listSorted("C:\\DST\\*.*"), expected);
}

// A file that reaches the process's size limit is a full disk, as the program sees it with
// SIGXFSZ ignored: the write stores what fits and reports the shorter count, no error.
TEST_F(DosFiles, AFileSizeLimitIsAShortWrite) {
  struct sigaction ignore {};
  struct sigaction previous {};
  // By default the signal would end the test process as soon as a write met the limit. Ignored, it
  // lets the write fail with an error instead.
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const DosResult<uint16_t> h = dos->create("C:\\BIG.DAT", 0);
  ASSERT_TRUE(h.ok());
  const std::string data(6000, 'x');
  rlimit limited = before;
  // Only the soft limit is lowered. The hard one stays, so the old value can be restored without
  // special rights.
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  // Of the 6000 bytes 4096 fit. The second write starts at the limit and stores nothing, yet both
  // count as successful.
  const DosResult<uint16_t> first = dos->write(h.value, bytesOf(data));
  const DosResult<uint16_t> second = dos->write(h.value, bytesOf("more"));
  // The limit goes back before the signal's old handling does, and both before the checks, so a
  // failed check cannot leave either one changed for later tests.
  setrlimit(RLIMIT_FSIZE, &before);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_TRUE(first.ok()) << first.status.error;
  EXPECT_EQ(first.value, 4096);
  EXPECT_TRUE(second.ok()) << second.status.error;
  EXPECT_EQ(second.value, 0);
  EXPECT_TRUE(dos->close(h.value).ok());
  EXPECT_EQ(std::filesystem::file_size(tmp.hostPath("c/big.dat")), 4096u);
}

// Reading a copy target changes nothing, so a write-protected drive gives it; writing it
// still meets the protection.
TEST_F(DosFiles, CopyTargetOnAWriteProtectedDriveOpensForReadingOnly) {
  const std::string d = tmp.makeDir("d");
  mapDrives({{'C', root, false, 0}, {'D', d, true, 0}});
  tmp.write("c/Long Name.txt", "source");
  tmp.write("d/Long Name.txt", "target");
  // The target is found by the source's host name, Long Name.txt, in the root of D.
  const DosResult<uint16_t> read =
      dos->openCopyTarget("C:\\LONGNA~1.TXT", "D:", "LONGNA~1.TXT", OpenMode::Read);
  ASSERT_TRUE(read.ok()) << read.status.error;
  EXPECT_TRUE(dos->close(read.value).ok());
  // A missing file on a protected drive is still reported as missing, since reading does not meet
  // the protection.
  EXPECT_EQ(dos->openCopyTarget("C:\\LONGNA~1.TXT", "D:", "OTHER.TXT", OpenMode::Read).status,
            fails(doserr::FILE_NOT_FOUND));
  EXPECT_EQ(dos->openCopyTarget("C:\\LONGNA~1.TXT", "D:", "LONGNA~1.TXT", OpenMode::Write).status,
            DosStatus::criticalError(critical::WRITE_PROTECTED));
}

// A copy target read for a compare is the file of exactly its source's host name: a file
// there under another case is not it, and what stands under the name without being a
// file is refused.
TEST_F(DosFiles, ACopyTargetReadIsTheFileOfExactlyItsSourcesName) {
  const std::string d = tmp.makeDir("d");
  mapDrives({{'C', root, false, 0}, {'D', d, false, 0}});
  for (const char* name : {"Same.txt", "Twin.txt", "Dir.txt", "Dangling.txt", "Gone.txt"})
    tmp.write(std::string("c/") + name, "source");
  tmp.write("d/Same.txt", "target");
  // The host name differs from Twin.txt in case alone, which is enough to make it another file.
  tmp.write("d/TWIN.TXT", "other case");
  tmp.makeDir("d/Dir.txt");
  ASSERT_EQ(symlink("nowhere.txt", tmp.hostPath("d/Dangling.txt").c_str()), 0);
  const DosResult<uint16_t> same =
      dos->openCopyTarget("C:\\SAME.TXT", "D:", "SAME.TXT", OpenMode::Read);
  ASSERT_TRUE(same.ok()) << same.status.error;
  uint8_t bytes[16];
  // Reading 6 bytes of target shows that the file on D was opened, since the source's content is
  // the word source, of the same length.
  EXPECT_EQ(dos->read(same.value, bytes).value, 6);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 6), "target");
  EXPECT_TRUE(dos->close(same.value).ok());
  // Two answers are told apart: file not found when nothing has exactly that name, and access
  // denied when a directory or a dangling link stands there.
  const struct {
    const char* name;
    DosStatus status;
  } refused[] = {{"TWIN.TXT", fails(doserr::FILE_NOT_FOUND)},
                 {"GONE.TXT", fails(doserr::FILE_NOT_FOUND)},
                 {"DIR.TXT", fails(doserr::ACCESS_DENIED)},
                 {"DANGLING.TXT", fails(doserr::ACCESS_DENIED)}};
  for (const auto& r : refused) {
    EXPECT_EQ(
        dos->openCopyTarget(std::string("C:\\") + r.name, "D:", r.name, OpenMode::Read).status,
        r.status)
        << r.name;
  }
}

// Reading copy targets needs no names of their directory, yet the directory is never taken
// for one whose names are known: a file another program puts there after the first read is
// read by its name, and a new copy of that name is refused.
TEST_F(DosFiles, ReadingCopyTargetsLeavesTheirDirectoryToBeReadWhenNamesAreNeeded) {
  const std::string d = tmp.makeDir("d");
  mapDrives({{'C', root, false, 0}, {'D', d, false, 0}});
  tmp.write("c/First.txt", "source");
  tmp.write("c/Later.txt", "source");
  tmp.write("d/First.txt", "first");
  const DosResult<uint16_t> first =
      dos->openCopyTarget("C:\\FIRST.TXT", "D:", "FIRST.TXT", OpenMode::Read);
  ASSERT_TRUE(first.ok()) << first.status.error;
  EXPECT_TRUE(dos->close(first.value).ok());
  // The failed lookup must not be remembered as the state of the directory, because the file is
  // put there next.
  EXPECT_EQ(dos->openCopyTarget("C:\\LATER.TXT", "D:", "LATER.TXT", OpenMode::Read).status,
            fails(doserr::FILE_NOT_FOUND));

  tmp.write("d/Later.txt", "put there");
  const DosResult<uint16_t> later =
      dos->openCopyTarget("C:\\LATER.TXT", "D:", "LATER.TXT", OpenMode::Read);
  ASSERT_TRUE(later.ok()) << later.status.error;
  uint8_t bytes[16];
  // The 9 bytes are those of the file just added, found without a flush or a notice that the disk
  // changed.
  EXPECT_EQ(dos->read(later.value, bytes).value, 9);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 9), "put there");
  EXPECT_TRUE(dos->close(later.value).ok());
  EXPECT_EQ(dos->createNewCopyTarget("C:\\LATER.TXT", "D:", "LATER.TXT", 0).status,
            fails(doserr::FILE_EXISTS));
  // Asking for the target's DOS name needs the names of the directory, and the added file must be
  // among them.
  EXPECT_EQ(dos->copyTargetName("C:\\LATER.TXT", "D:", "LATER.TXT").value, "LATER.TXT");
  EXPECT_EQ(tmp.read("d/Later.txt"), "put there");
}

// A copy target takes the name of the file open as its source, even where the source's DOS
// name has since come to stand for another file.
TEST_F(DosFiles, ACopyTargetIsNamedAfterTheFileOpenAsItsSource) {
  const std::string d = tmp.makeDir("d");
  mapDrives({{'C', root, false, 0}, {'D', d, false, 0}});
  tmp.write("c/Notes.txt", "opened");
  // The handle stays open through the renaming below. It is what ties the copy to the file that
  // was first opened.
  const DosResult<uint16_t> source = dos->open("C:\\NOTES.TXT", OpenMode::Read);
  ASSERT_TRUE(source.ok()) << source.status.error;
  // After this, the DOS name of the open source no longer leads to it, and the new NOTES.TXT takes
  // that name over.
  std::filesystem::rename(tmp.hostPath("c/Notes.txt"), tmp.hostPath("c/Moved.txt"));
  tmp.write("c/NOTES.TXT", "another file");
  DosSearch search;
  DosDirEntry entry;
  ASSERT_TRUE(dos->findFirst("C:\\*.*", 0x16, search, entry).ok());  // reads C:\ anew

  const DosResult<uint16_t> target =
      dos->createNewCopyTarget("C:\\NOTES.TXT", "D:", "NOTES.TXT", 0);
  ASSERT_TRUE(target.ok()) << target.status.error;
  EXPECT_TRUE(dos->close(target.value).ok());
  EXPECT_TRUE(dos->close(source.value).ok());
  // The target has the name the source had when it was opened, not Moved.txt and not that of the
  // newcomer.
  EXPECT_TRUE(std::filesystem::exists(tmp.hostPath("d/Notes.txt")));
  EXPECT_FALSE(std::filesystem::exists(tmp.hostPath("d/NOTES.TXT")));
  // With no handle open to read it, the path is where the source is.
  const DosResult<uint16_t> other = dos->createNewCopyTarget("C:\\NOTES.TXT", "D:", "NOTES.TXT", 0);
  ASSERT_TRUE(other.ok()) << other.status.error;
  EXPECT_TRUE(dos->close(other.value).ok());
  // The source was closed above, so the path is looked up again and now leads to NOTES.TXT, whose
  // host name the second target takes.
  EXPECT_TRUE(std::filesystem::exists(tmp.hostPath("d/NOTES.TXT")));
}

// The copy target's DOS name in its directory may differ from the source's: there, another
// host name may have claimed the alias first.
TEST_F(DosFiles, CopyTargetNameIsTheTargetsOwnName) {
  tmp.write("c/src/Screenshot one.png", "source");
  tmp.write("c/dst/Screenshot two.png", "unrelated");
  const std::string source = "C:\\SRC\\SCREEN~1.PNG";
  // The alias exists in DST but belongs to the other picture, so a target that has not been made
  // yet is reported as missing.
  EXPECT_EQ(dos->copyTargetName(source, "C:\\DST", "SCREEN~1.PNG").status,
            fails(doserr::FILE_NOT_FOUND));
  const DosResult<uint16_t> h = dos->createCopyTarget(source, "C:\\DST", "SCREEN~1.PNG", 0);
  ASSERT_TRUE(h.ok());
  dos->close(h.value);
  const DosResult<std::string> name = dos->copyTargetName(source, "C:\\DST", "SCREEN~1.PNG");
  ASSERT_TRUE(name.ok());
  // Screenshot two.png already holds SCREEN~1 in this directory, so the copy gets the next number.
  EXPECT_EQ(name.value, "SCREEN~2.PNG");
  EXPECT_TRUE(dos->sameFile("C:\\DST\\" + name.value, "C:\\DST\\SCREEN~2.PNG"));
  EXPECT_EQ(tmp.read("c/dst/Screenshot two.png"), "unrelated");
  // A typed name is an ordinary DOS name.
  tmp.write("c/dst/typed.txt");
  // The name is not the source's, so it is looked up as it stands and found under that same name.
  EXPECT_EQ(dos->copyTargetName(source, "C:\\DST", "TYPED.TXT").value, "TYPED.TXT");
  EXPECT_EQ(dos->copyTargetName(source, "C:\\NONE", "SCREEN~1.PNG").status,
            fails(doserr::PATH_NOT_FOUND));
}

TEST_F(DosFiles, FlushDriveAndItsFaults) {
  const std::string floppy = tmp.hostPath("floppy").string();  // no disk in the drive
  mapDrives({{'C', root, false, 0}, {'A', floppy, false, 0}});
  EXPECT_TRUE(dos->flushDrive('C').ok());
  EXPECT_EQ(dos->flushDrive('Q'), fails(doserr::INVALID_DRIVE));
  EXPECT_EQ(dos->flushDrive('A'), critically(critical::NOT_READY));
  // The rule lets no call pass and fails one, so the first flush of C fails and the second
  // succeeds.
  dos->injectFault(FaultRule{DosCall::Flush, 'C', Fault::IoError, 0, 1});
  // Arming a rule does not count. The number rises when a call meets the fault, and is 1 at the
  // end.
  EXPECT_EQ(dos->faultsMet(), 0);
  EXPECT_EQ(dos->flushDrive('C'), critically(critical::GENERAL_FAILURE));
  EXPECT_TRUE(dos->flushDrive('C').ok());
  EXPECT_EQ(dos->faultsMet(), 1);

  // After a flush the disk may be changed: the drive's directory then holds the new one.
  tmp.makeDir("floppy/OLD");
  // The drive had no directory at the first flush. It is ready as soon as one appears, and a
  // drive's root lists no dot entries.
  EXPECT_EQ(list("A:\\*.*"), (Names{"OLD"}));
  EXPECT_TRUE(dos->flushDrive('A').ok());
  // Moving the directory away and making a new one at the same path plays the part of changing the
  // disk.
  std::filesystem::rename(floppy, tmp.hostPath("disk1"));
  tmp.write("floppy/NEW/X.TXT", "x");
  EXPECT_EQ(list("A:\\*.*"), (Names{"NEW"}));
  // OLD was listed before the change, and nothing remembered of it may survive the flush.
  EXPECT_EQ(dos->open("A:\\OLD\\X.TXT", OpenMode::Read).status, fails(doserr::PATH_NOT_FOUND));
  EXPECT_EQ(readAll("A:\\NEW\\X.TXT"), "x");
}

TEST_F(DosFiles, SameFileSeesThroughDrivesAndLinks) {
  const std::string d = tmp.makeDir("c/sub");
  // D is a subdirectory of C, so one host file can be reached by a path on either drive.
  mapDrives({{'C', root, false, 0}, {'D', d, false, 0}});
  tmp.write("c/sub/a.txt", "a");
  tmp.write("c/b.txt", "a");
  ASSERT_EQ(link(tmp.hostPath("c/sub/a.txt").c_str(), tmp.hostPath("c/hard.txt").c_str()), 0);
  ASSERT_EQ(symlink("sub/a.txt", tmp.hostPath("c/soft.txt").c_str()), 0);
  EXPECT_TRUE(dos->sameFile("C:\\SUB\\A.TXT", "D:\\A.TXT"));
  EXPECT_TRUE(dos->sameFile("C:\\HARD.TXT", "D:\\A.TXT"));
  EXPECT_TRUE(dos->sameFile("C:\\SOFT.TXT", "D:\\a.txt"));
  // Directories can be compared too: SUB on C and the root of D are the same one.
  EXPECT_TRUE(dos->sameFile("C:\\SUB", "D:\\"));
  // The two files have equal content but are separate files, so content plays no part in the
  // answer.
  EXPECT_FALSE(dos->sameFile("C:\\B.TXT", "D:\\A.TXT"));
  // A file that does not exist is not the same as anything, not even when both paths are equal.
  EXPECT_FALSE(dos->sameFile("C:\\NONE.TXT", "C:\\NONE.TXT"));
}

}  // namespace
}  // namespace vqx
