// Symbolic links the user placed in a drive: read through, removed as links, and never a way
// to change what lies outside the drive or on a write-protected one.

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/dos_kernel_fixture.h"

namespace vqx {
namespace {

// Follows links, so a link gives its target's mode. The mask keeps the permission bits and drops
// the file type. If stat fails, the zeroed structure yields 0.
mode_t modeOf(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// The stored attribute text, or "none".
std::string storedValue(const std::filesystem::path& path) {
  char value[32] = {};
  // The value carries no terminator, so the returned length bounds the string. Any failure reads
  // as "none", including a value longer than the 31 bytes offered.
  const ssize_t length = getxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value - 1);
  return length < 0 ? "none" : std::string(value, static_cast<std::size_t>(length));
}

// Looks at the link itself, so a link whose target is missing still counts as there.
bool linkThere(const std::filesystem::path& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

class DosLinks : public DosKernelTest {
 protected:
  // Makes a file beside the drive directory, where drive C reaches it only through a link. A null
  // stored value leaves the attribute unset.
  std::filesystem::path outsideFile(std::string_view name, mode_t mode, const char* stored) {
    const std::filesystem::path file =
        tmp.write(std::string("outside/") + std::string(name), "keep");
    if (stored != nullptr) {
      EXPECT_EQ(setxattr(file.c_str(), "user.DOSATTRIB", stored, std::strlen(stored), 0), 0);
    }
    // The mode comes last: setting a user attribute needs write permission, which a mode such as
    // 0440 takes from an ordinary user.
    EXPECT_EQ(chmod(file.c_str(), mode), 0);
    return file;
  }
  // The target is stored as given, so a relative one is resolved from the directory holding the
  // link, while name is relative to the temporary directory.
  void makeLink(const std::filesystem::path& target, std::string_view name) {
    ASSERT_EQ(symlink(target.c_str(), tmp.hostPath(name).c_str()), 0) << name;
  }
};

TEST_F(DosLinks, ErasingALinkRemovesTheLinkAndLeavesItsTargetAsItWas) {
  const auto target = outsideFile("target.cfg", 0440, "0x2");
  makeLink(target, "c/link.cfg");
  // Attributes are read from the target: mode 0440 has no write bit and gives READ_ONLY, and the
  // stored "0x2" gives HIDDEN.
  EXPECT_EQ(dos->getAttributes("C:\\LINK.CFG").value, dosattr::READ_ONLY | dosattr::HIDDEN);
  EXPECT_EQ(dos->setAttributes("C:\\LINK.CFG", 0), fails(doserr::ACCESS_DENIED));
  // Succeeds although the name has just been reported as read-only, since that bit belongs to the
  // target and only the link goes away.
  ASSERT_TRUE(dos->deleteFile("C:\\LINK.CFG").ok());
  EXPECT_FALSE(linkThere(tmp.hostPath("c/link.cfg")));
  EXPECT_EQ(tmp.read("outside/target.cfg"), "keep");
  EXPECT_EQ(modeOf(target), 0440u);
  EXPECT_EQ(storedValue(target), "0x2");
}

TEST_F(DosLinks, ContentPassesToAnOutsideTargetButNoModeOrStoredBits) {
  const auto target = outsideFile("target.txt", 0640, nullptr);
  makeLink(target, "c/link.txt");
  // A link to the whole directory also covers files that do not exist yet, which the single file
  // link cannot.
  makeLink(tmp.hostPath("outside"), "c/out");
  const uint16_t h = dos->open("C:\\LINK.TXT", OpenMode::Write).value;
  const std::string_view text = "written";
  EXPECT_EQ(dos->write(h, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}).value, 7);
  dos->close(h);
  EXPECT_EQ(tmp.read("outside/target.txt"), "written");
  // Creating over the link must truncate the target: "again" has 5 bytes, and without truncation
  // the old 7 bytes would leave "againen".
  put("C:\\LINK.TXT", "again");
  put("C:\\OUT\\NEW.TXT", "new");
  EXPECT_EQ(tmp.read("outside/target.txt"), "again");
  EXPECT_EQ(storedValue(target), "none");
  EXPECT_EQ(storedValue(tmp.hostPath("outside/new.txt")), "none");
  EXPECT_EQ(modeOf(target), 0640u);
  // Bits that could only be stored out there are refused before anything is written.
  EXPECT_EQ(dos->create("C:\\LINK.TXT", dosattr::READ_ONLY).status, fails(doserr::ACCESS_DENIED));
  EXPECT_EQ(dos->create("C:\\OUT\\HID.TXT", dosattr::HIDDEN).status, fails(doserr::ACCESS_DENIED));
  EXPECT_EQ(dos->setAttributes("C:\\OUT\\NEW.TXT", dosattr::ARCHIVE), fails(doserr::ACCESS_DENIED));
  // An unchanged text shows that the refused create did not empty the target first.
  EXPECT_EQ(tmp.read("outside/target.txt"), "again");
  EXPECT_FALSE(tmp.exists("outside/hid.txt"));
}

// The link's target lies inside C, so attribute changes are allowed, unlike for the outside
// targets above. HIDDEN appears as the stored "0x2"; READ_ONLY is not part of that text and is
// checked through the target's own name.
TEST_F(DosLinks, ALinkWithinTheDriveChangesItsTarget) {
  tmp.write("c/sub/real.txt", "r");
  makeLink("sub/real.txt", "c/alias.txt");
  ASSERT_TRUE(dos->setAttributes("C:\\ALIAS.TXT", dosattr::HIDDEN | dosattr::READ_ONLY).ok());
  EXPECT_EQ(storedValue(tmp.hostPath("c/sub/real.txt")), "0x2");
  EXPECT_EQ(dos->getAttributes("C:\\SUB\\REAL.TXT").value, dosattr::HIDDEN | dosattr::READ_ONLY);
}

// Two drives are write-protected: A lies outside C and is reached through links, while B is a
// subdirectory of C. The expected answer is the critical error a protected disk gives, not the
// plain access denial for other outside targets.
TEST_F(DosLinks, NothingIsWrittenThroughALinkIntoAWriteProtectedDrive) {
  const std::string floppy = tmp.makeDir("floppy");
  tmp.write("floppy/file.txt", "floppy");
  tmp.write("c/inner/file.txt", "inner");
  // Taken before any call so that the comparison at the end can show that the refused READ_ONLY
  // change left the mode alone.
  const mode_t floppyMode = modeOf(tmp.hostPath("floppy/file.txt"));
  mapDrives({{'C', root, false, 0}, {'A', floppy, true, 0}, {'B', root + "/inner", true, 0}});
  makeLink(tmp.hostPath("floppy/file.txt"), "c/link.txt");
  makeLink(tmp.hostPath("floppy"), "c/tofloppy");
  const DosStatus protectedDisk = critically(critical::WRITE_PROTECTED);
  EXPECT_EQ(dos->setAttributes("C:\\LINK.TXT", dosattr::READ_ONLY), protectedDisk);
  EXPECT_EQ(dos->open("C:\\LINK.TXT", OpenMode::Write).status, protectedDisk);
  EXPECT_EQ(dos->create("C:\\LINK.TXT", 0).status, protectedDisk);
  EXPECT_EQ(dos->create("C:\\TOFLOPPY\\NEW.TXT", 0).status, protectedDisk);
  EXPECT_EQ(dos->makeDirectory("C:\\TOFLOPPY\\NEWDIR"), protectedDisk);
  EXPECT_EQ(dos->deleteFile("C:\\TOFLOPPY\\FILE.TXT"), protectedDisk);
  EXPECT_EQ(dos->rename("C:\\TOFLOPPY\\FILE.TXT", "C:\\TOFLOPPY\\MOVED.TXT"), protectedDisk);
  // The destination is writable here, but moving the file away would still change the protected
  // source directory.
  EXPECT_EQ(dos->rename("C:\\TOFLOPPY\\FILE.TXT", "C:\\MOVED.TXT"), protectedDisk);
  // A drive mapped inside another protects its files under the outer drive's letter too.
  EXPECT_EQ(dos->deleteFile("C:\\INNER\\FILE.TXT"), protectedDisk);
  // Opening for reading is allowed, yet a timestamp set through that handle is a change to the
  // file and is refused. The handle must still close normally afterwards.
  const uint16_t h = dos->open("C:\\LINK.TXT", OpenMode::Read).value;
  EXPECT_EQ(dos->setFileDateTime(h, 0x21, 0), protectedDisk);
  EXPECT_TRUE(dos->close(h).ok());
  EXPECT_EQ(readAll("C:\\TOFLOPPY\\FILE.TXT"), "floppy");
  EXPECT_EQ(modeOf(tmp.hostPath("floppy/file.txt")), floppyMode);
  EXPECT_EQ(storedValue(tmp.hostPath("floppy/file.txt")), "none");
  EXPECT_EQ(std::filesystem::directory_iterator(floppy)->path().filename(), "file.txt");
  EXPECT_EQ(tmp.read("c/inner/file.txt"), "inner");
  // The link itself lives on the writable drive.
  EXPECT_TRUE(dos->deleteFile("C:\\LINK.TXT").ok());
  EXPECT_EQ(tmp.read("floppy/file.txt"), "floppy");
}

// A directory reached through a link has the identity of the directory it leads to; the
// root has its own, and a missing name has none.
TEST_F(DosLinks, IdentityFollowsLinksToTheDirectoryTheyLeadTo) {
  tmp.makeDir("c/a");
  tmp.makeDir("c/b");
  // The relative target starts from c/a, so it leads to c/b.
  makeLink("../b", "c/a/lb");
  const DosResult<HostIdentity> b = dos->identity("C:\\B");
  ASSERT_TRUE(b.ok());
  EXPECT_EQ(dos->identity("C:\\A\\LB").value, b.value);
  EXPECT_NE(dos->identity("C:\\A").value, b.value);
  EXPECT_NE(dos->identity("C:\\").value, b.value);
  // Checked separately because the inequality above would also hold if the root lookup had failed
  // and returned a default value.
  EXPECT_TRUE(dos->identity("C:\\").ok());
  EXPECT_EQ(dos->identity("C:\\NONE").status, fails(doserr::FILE_NOT_FOUND));
}

}  // namespace
}  // namespace vqx
