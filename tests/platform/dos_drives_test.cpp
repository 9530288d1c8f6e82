// Drive states, capacity, the host error table and injected faults.

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "platform/dos/host_error.h"
#include "platform/dos_kernel_fixture.h"
#include "platform/ordinary_user.h"

namespace vqx {
namespace {

// The result only points into the text, so the text must live until the call that uses it returns.
// A temporary string built inside the call's own argument list lives long enough.
std::span<const uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

class DosDrives : public DosKernelTest {};

// The mapping needs no kernel or drive, so these cases run without the fixture. EROFS and EIO
// become critical errors, while the other failing conditions here become plain DOS error codes.
TEST(DosHostErrors, EveryHostConditionMapsToItsDosResult) {
  const struct {
    int host;
    DosStatus dos;
  } cases[] = {
      {0, DosStatus::success()},
      {ENOENT, fails(doserr::FILE_NOT_FOUND)},
      {ENOTDIR, fails(doserr::PATH_NOT_FOUND)},
      {EACCES, fails(doserr::ACCESS_DENIED)},
      {EPERM, fails(doserr::ACCESS_DENIED)},
      {EEXIST, fails(doserr::ACCESS_DENIED)},
      {EISDIR, fails(doserr::ACCESS_DENIED)},
      {ENOTEMPTY, fails(doserr::ACCESS_DENIED)},
      {EMFILE, fails(doserr::TOO_MANY_OPEN_FILES)},
      {ENFILE, fails(doserr::TOO_MANY_OPEN_FILES)},
      {EBADF, fails(doserr::INVALID_HANDLE)},
      {EROFS, critically(critical::WRITE_PROTECTED)},
      {EIO, critically(critical::GENERAL_FAILURE)},
      {ELOOP, fails(doserr::GENERAL_FAILURE)},
      {EXDEV, fails(doserr::GENERAL_FAILURE)},
  };
  for (const auto& c : cases) EXPECT_EQ(hostErrorStatus(c.host), c.dos) << "errno " << c.host;
}

// The same error number from a directory search, a directory being entered or a close.
TEST(DosHostErrors, WhatTheCallWasOnDecidesTheDosResult) {
  // ENOENT shows why the context matters: it is a missing file by default, but a missing path when
  // a directory was searched or entered. On a close, EINTR and ENOSPC count as success and EIO is
  // still reported.
  const struct {
    HostErrorOn on;
    int host;
    DosStatus dos;
  } cases[] = {
      {HostErrorOn::SearchedDirectory, ENOENT, fails(doserr::PATH_NOT_FOUND)},
      {HostErrorOn::SearchedDirectory, ENOTDIR, fails(doserr::PATH_NOT_FOUND)},
      {HostErrorOn::SearchedDirectory, EACCES, fails(doserr::ACCESS_DENIED)},
      {HostErrorOn::SearchedDirectory, EIO, critically(critical::GENERAL_FAILURE)},
      {HostErrorOn::EnteredDirectory, 0, DosStatus::success()},
      {HostErrorOn::EnteredDirectory, ENOENT, fails(doserr::PATH_NOT_FOUND)},
      {HostErrorOn::EnteredDirectory, ENOTDIR, fails(doserr::PATH_NOT_FOUND)},
      {HostErrorOn::EnteredDirectory, EACCES, critically(critical::NOT_READY)},
      {HostErrorOn::EnteredDirectory, EIO, critically(critical::NOT_READY)},
      {HostErrorOn::Close, 0, DosStatus::success()},
      {HostErrorOn::Close, EINTR, DosStatus::success()},
      {HostErrorOn::Close, ENOSPC, DosStatus::success()},
      {HostErrorOn::Close, EIO, critically(critical::GENERAL_FAILURE)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hostErrorStatus(c.host, c.on), c.dos)
        << "errno " << c.host << " on " << static_cast<int>(c.on);
}

TEST_F(DosDrives, UnmappedLettersAreInvalidDrives) {
  EXPECT_EQ(dos->open("Q:\\A.TXT", OpenMode::Read).status, fails(doserr::INVALID_DRIVE));
  EXPECT_EQ(dos->makeDirectory("Q:\\A"), fails(doserr::INVALID_DRIVE));
  // Disk space takes a drive number, with 0 for the current drive and 1 for A, so 17 is the
  // unmapped Q and 40 lies beyond Z.
  EXPECT_EQ(dos->diskSpace(17).status, fails(doserr::INVALID_DRIVE));
  EXPECT_EQ(dos->diskSpace(40).status, fails(doserr::INVALID_DRIVE));
  EXPECT_EQ(dos->currentDirectory('Q').status, fails(doserr::INVALID_DRIVE));
}

TEST_F(DosDrives, ANulBeforeTheColonIsNoDriveLetter) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the length of the literal. Built from a plain character pointer, each path
  // would end at its leading NUL and be empty.
  for (std::string_view path : {"\0:"sv, "\0:\\"sv, "\0:A.TXT"sv}) {
    // The message leaves out the first character so that the NUL does not end up in the test
    // output.
    EXPECT_EQ(dos->hostPath(path).status, fails(doserr::INVALID_DRIVE)) << path.substr(1);
    EXPECT_EQ(dos->changeDirectory(path), fails(doserr::INVALID_DRIVE)) << path.substr(1);
  }
}

TEST_F(DosDrives, AMissingDriveDirectoryIsNotReadyUntilItExists) {
  const std::string a = tmp.makeDir("floppy");
  mapDrives({{'C', root, false, 0}, {'A', a, false, 0}});
  // The directory goes only after the drive is mapped, so the kernel has to notice its absence at
  // the calls and not at the mapping.
  std::filesystem::remove(a);
  const DosStatus notReady = critically(critical::NOT_READY);
  EXPECT_EQ(dos->open("A:\\X.TXT", OpenMode::Read).status, notReady);
  EXPECT_EQ(dos->create("A:\\X.TXT", 0).status, notReady);
  EXPECT_EQ(dos->diskSpace(1).status, notReady);
  EXPECT_EQ(dos->changeDirectory("A:\\"), notReady);
  DosSearch search;
  DosDirEntry entry;
  EXPECT_EQ(dos->findFirst("A:\\*.*", 0x16, search, entry), notReady);
  tmp.makeDir("floppy");
  // No remapping or notice to the kernel comes between the failed calls and this file, so a drive
  // that was not ready must be looked at again.
  tmp.write("floppy/disk.txt", "inserted");
  EXPECT_EQ(readAll("A:\\DISK.TXT"), "inserted");
  EXPECT_TRUE(dos->diskSpace(1).ok());
}

// A drive found ready is taken as ready by the calls after it, yet a directory taken away
// behind the layer's back still makes each call on it "not ready", never a missing file.
TEST_F(DosDrives, ADriveThatWentAwayAfterItsCallsIsNotReady) {
  tmp.write("c/a.txt", "a");
  // The path is only named here and not created. The drive starts without a directory, and the
  // loop below puts one there for each call.
  const std::string a = tmp.hostPath("floppy");
  mapDrives({{'C', root, false, 0}, {'A', a, false, 0}});
  DosSearch search;
  DosDirEntry entry;
  // The calls are stored as functions so that each one can run against a freshly restored and
  // freshly removed directory.
  const std::function<DosStatus()> calls[] = {
      [&] { return dos->diskSpace(1).status; },
      [&] { return dos->findFirst("A:\\SUB\\*.*", 0x16, search, entry); },
      [&] { return dos->open("A:\\SUB\\DISK.TXT", OpenMode::Read).status; },
      [&] { return dos->getAttributes("A:\\SUB").status; },
      [&] { return dos->setAttributes("A:\\SUB\\DISK.TXT", 0); },
      [&] { return dos->create("A:\\SUB\\NEW.TXT", 0).status; },
      [&] { return dos->deleteFile("A:\\SUB\\DISK.TXT"); },
      [&] { return dos->copyTargetState("C:\\A.TXT", "A:\\SUB", "A.TXT").status; },
      [&] { return dos->createCopyTarget("C:\\A.TXT", "A:\\SUB", "A.TXT", 0).status; },
      [&] { return dos->changeDirectory("A:\\SUB"); },
  };
  int index = 0;
  for (const auto& call : calls) {
    tmp.write("floppy/sub/disk.txt", "inserted");
    // The directory was removed in the round before, so the kernel is told to forget what it knew
    // of the drive.
    dos->mediumMayChange('A');  // as the disk prompt does
    // Reading the file and asking for the space make the drive known as ready, which is the state
    // the removal below must overcome.
    ASSERT_EQ(readAll("A:\\SUB\\DISK.TXT"), "inserted");
    ASSERT_TRUE(dos->diskSpace(1).ok());
    std::filesystem::remove_all(a);
    EXPECT_EQ(call(), critically(critical::NOT_READY)) << "call " << index++;
  }
}

TEST_F(DosDrives, AWriteProtectedDriveRefusesEveryChange) {
  tmp.write("c/a.txt", "a");
  tmp.makeDir("c/sub");
  mapDrives({{'C', root, true, 0}});
  const DosStatus protectedDisk = critically(critical::WRITE_PROTECTED);
  EXPECT_EQ(dos->create("C:\\NEW.TXT", 0).status, protectedDisk);
  EXPECT_EQ(dos->open("C:\\A.TXT", OpenMode::Write).status, protectedDisk);
  // Asking for write access is refused at the open, even though nothing has been written yet.
  EXPECT_EQ(dos->open("C:\\A.TXT", OpenMode::ReadWrite).status, protectedDisk);
  EXPECT_EQ(dos->setAttributes("C:\\A.TXT", dosattr::HIDDEN), protectedDisk);
  EXPECT_EQ(dos->deleteFile("C:\\A.TXT"), protectedDisk);
  EXPECT_EQ(dos->makeDirectory("C:\\NEW"), protectedDisk);
  EXPECT_EQ(dos->removeDirectory("C:\\SUB"), protectedDisk);
  EXPECT_EQ(dos->rename("C:\\A.TXT", "C:\\B.TXT"), protectedDisk);
  EXPECT_EQ(dos->createCopyTarget("C:\\A.TXT", "C:\\SUB", "A.TXT", 0).status, protectedDisk);
  // Opening for reading works on a protected drive, which gives a handle to show that setting a
  // date through it is refused too.
  const uint16_t h = dos->open("C:\\A.TXT", OpenMode::Read).value;
  EXPECT_EQ(dos->setFileDateTime(h, 0x21, 0), protectedDisk);
  dos->close(h);
  // The content, the attributes and the subdirectory are as before, and reading them or entering
  // the directory needs no write access.
  EXPECT_EQ(readAll("C:\\A.TXT"), "a");
  EXPECT_EQ(dos->getAttributes("C:\\A.TXT").value, 0);
  EXPECT_TRUE(dos->changeDirectory("C:\\SUB").ok());
}

// A directory the user may list but not enter, or not list at all, cannot be read: it is
// not ready, like a drive without its disk, never an empty directory. Root passes every
// permission check, so this runs as an ordinary user.
TEST_F(DosDrives, DirectoriesThatCannotBeReadAreNotReady) {
  tmp.write("c/noenter/a.txt", "a");
  tmp.write("c/nolist/b.txt", "b");
  tmp.write("c/open/c.txt", "c");
  // Everything in this function runs in the child process of the exit test, so giving up root
  // there leaves the test program's own rights alone.
  const auto asOrdinaryUser = [this] {
    becomeOrdinaryUser(tmp.path());
    // Mode 0400 lets the directory be listed but not entered, and 0300 lets it be entered but not
    // listed. Exit code 92 marks a failed setup, apart from the count of failed checks.
    if (chmod(tmp.hostPath("c/noenter").c_str(), 0400) != 0 ||
        chmod(tmp.hostPath("c/nolist").c_str(), 0300) != 0)
      _exit(92);
    ChildChecks check;
    for (const char* pattern :
         {"C:\\NOENTER\\*.*", "C:\\NOENTER\\A.TXT", "C:\\NOLIST\\*.*", "C:\\NOLIST\\B.TXT"}) {
      DosSearch search;
      DosDirEntry entry;
      check(dos->findFirst(pattern, 0x16, search, entry) == critically(critical::NOT_READY),
            pattern, "not ready");
    }
    // A directory with ordinary rights must still list, or the checks above could pass simply
    // because the new user can read nothing at all.
    check(list("C:\\OPEN\\*.*") == std::vector<std::string>{".", "..", "C.TXT"}, "OPEN", "listed");
    // The number of failed checks becomes the exit code, so 0 means that all passed. Leaving by
    // _exit skips the exit handlers the child inherited from the test program.
    _exit(check.failures);
  };
  // The pattern demands empty error output, so a message from a failed check would also fail the
  // test.
  EXPECT_EXIT(asOrdinaryUser(), ::testing::ExitedWithCode(0), "^$");
}

TEST_F(DosDrives, CapacityCountsClustersAndShortensWrites) {
  tmp.write("c/one.bin", std::string(1, 'x'));    // one cluster
  tmp.write("c/two.bin", std::string(513, 'x'));  // two clusters
  // A cluster is 512 bytes, so the files use 512 and 1024 bytes of the 4096, and 4096 - 1536 =
  // 2560 are free.
  mapDrives({{'C', root, false, 4096}});
  EXPECT_EQ(dos->diskSpace(3).value.totalBytes, 4096u);
  EXPECT_EQ(dos->diskSpace(0).value.freeBytes, 4096u - 1536u);

  const uint16_t h = dos->create("C:\\FILL.BIN", 0).value;
  const std::string big(3000, 'y');
  // Only 2560 of the 3000 bytes fit. The count is shortened and no error is raised, and the next
  // write stores 0 bytes.
  EXPECT_EQ(dos->write(h, bytesOf(big)).value, 2560);
  EXPECT_EQ(dos->write(h, bytesOf("z")).value, 0);
  dos->close(h);
  EXPECT_EQ(dos->diskSpace(0).value.freeBytes, 0u);
  ASSERT_TRUE(dos->deleteFile("C:\\FILL.BIN").ok());
  EXPECT_EQ(dos->diskSpace(0).value.freeBytes, 2560u);

  // The slack of a file's last cluster still takes bytes when the drive is full.
  const uint16_t a = dos->open("C:\\ONE.BIN", OpenMode::Write).value;
  const uint16_t f = dos->create("C:\\F.BIN", 0).value;
  // This file takes all the free clusters, so the write after it can use only space its own file
  // already holds.
  EXPECT_EQ(dos->write(f, bytesOf(std::string(2560, 'f'))).value, 2560);
  // ONE.BIN is written from its start and owns one cluster, so 512 of the 600 bytes are stored
  // although no cluster is free.
  EXPECT_EQ(dos->write(a, bytesOf(std::string(600, 'a'))).value, 512);
  dos->close(a);
  dos->close(f);
}

// The space a drive's files use is kept as the layer's own calls change it, so no query
// walks the drive again; a flush or a disk that may have been changed measures it anew.
TEST_F(DosDrives, CapacityIsARunningTotalMeasuredAgainAtAFlushOrADiskChange) {
  tmp.write("c/before.bin", std::string(100, 'x'));
  mapDrives({{'C', root, false, 100000}});
  // This first query measures the drive: 100 bytes fill one cluster. The later figures start from
  // that total.
  EXPECT_EQ(dos->diskSpace(0).value.freeBytes, 100000u - 512u);
  tmp.write("c/outside.bin", std::string(5000, 'o'));  // 10 clusters, behind the layer's back
  put("C:\\MINE.BIN", std::string(1000, 'm'));         // 2 clusters
  // Only the two clusters written through the kernel are taken off. The 5000 bytes put there
  // directly stay unseen until the flush below.
  EXPECT_EQ(dos->diskSpace(0).value.freeBytes, 100000u - 512u - 1024u);
  ASSERT_TRUE(dos->flushDrive('C').ok());
  EXPECT_EQ(dos->diskSpace(0).value.freeBytes, 100000u - 512u - 1024u - 5120u);
  // Written after the flush, this one cluster is missing from the next figure, which changes only
  // by the 1024 bytes the deletion gives back.
  tmp.write("c/outside2.bin", std::string(512, 'o'));
  ASSERT_TRUE(dos->deleteFile("C:\\MINE.BIN").ok());
  EXPECT_EQ(dos->diskSpace(0).value.freeBytes, 100000u - 512u - 5120u);
  // The notice makes the next query measure the drive anew, and the cluster of outside2.bin is
  // counted at last.
  dos->mediumMayChange('C');
  EXPECT_EQ(dos->diskSpace(0).value.freeBytes, 100000u - 512u - 5120u - 512u);
}

TEST_F(DosDrives, ExactFreeSpaceOfAnEmptyDrive) {
  mapDrives({{'C', root, false, 1310720000}});
  EXPECT_EQ(dos->diskSpace(0).value.freeBytes, 1310720000u);
  // With a capacity of 0 the figures are not fixed by the mapping, so only their relation can be
  // checked: some total, and no more free than that.
  mapDrives({{'C', root, false, 0}});
  const DiskSpace host = dos->diskSpace(0).value;
  EXPECT_GT(host.totalBytes, 0u);
  EXPECT_LE(host.freeBytes, host.totalBytes);
}

TEST_F(DosDrives, InjectedFaultsFailChosenCalls) {
  tmp.write("c/a.txt", "abc");
  // The last two numbers are how many matching calls to let pass and how many to fail. With 1 and
  // 2 the first open succeeds, the second and third fail, and the fourth succeeds again.
  dos->injectFault({DosCall::Open, 'C', Fault::NotReady, 1, 2});
  EXPECT_TRUE(dos->open("C:\\A.TXT", OpenMode::Read).ok());
  EXPECT_EQ(dos->open("C:\\A.TXT", OpenMode::Read).status, critically(critical::NOT_READY));
  EXPECT_EQ(dos->open("C:\\A.TXT", OpenMode::Read).status, critically(critical::NOT_READY));
  const uint16_t h = dos->open("C:\\A.TXT", OpenMode::ReadWrite).value;
  ASSERT_NE(h, 0);
  dos->clearFaults();

  // Drive 0 matches whatever drive the call is on. The short write stores 2 of the 4 bytes, and
  // once the rule is used up the next write stores all 4.
  dos->injectFault({DosCall::Write, 0, Fault::ShortWrite, 0, 1});
  // This rule is for drive D, so the read on C below must pass it by.
  dos->injectFault({DosCall::Read, 'D', Fault::IoError, 0, -1});
  EXPECT_EQ(dos->write(h, bytesOf("wxyz")).value, 2);
  EXPECT_EQ(dos->write(h, bytesOf("wxyz")).value, 4);
  uint8_t buffer[4];
  EXPECT_TRUE(dos->read(h, buffer).ok());
  // A count of -1 does not run out after one call: both the read and the deletion meet the fault.
  dos->injectFault({DosCall::Any, 'C', Fault::WriteProtected, 0, -1});
  EXPECT_EQ(dos->read(h, buffer).status, critically(critical::WRITE_PROTECTED));
  EXPECT_EQ(dos->deleteFile("C:\\A.TXT"), critically(critical::WRITE_PROTECTED));
  dos->clearFaults();
  dos->injectFault({DosCall::FindNext, 0, Fault::IoError, 1, 1});
  EXPECT_TRUE(dos->close(h).ok());
  tmp.write("c/b.txt", "b");
  tmp.write("c/c.txt", "c");
  DosSearch search;
  DosDirEntry entry;
  ASSERT_TRUE(dos->findFirst("C:\\*.*", 0, search, entry).ok());
  EXPECT_TRUE(dos->findNext(search, entry).ok());
  // The fault uses up no entry and leaves the search usable. Of the three files, the first two
  // were found before it and the third is found after it.
  EXPECT_EQ(dos->findNext(search, entry), critically(critical::GENERAL_FAILURE));
  EXPECT_TRUE(dos->findNext(search, entry).ok());
}

// A rule sees a call only where the kernel would meet a fault of the drive: a call the
// kernel refuses before it reaches the drive fails as always, and leaves the rule armed.
TEST_F(DosDrives, CallsRefusedBeforeTheDriveNeverMeetAFault) {
  const std::string d = tmp.makeDir("d");
  mapDrives({{'C', root, false, 0}, {'D', d, false, 0}});
  tmp.write("c/a.txt", "abc");
  // The rule matches any call on any drive and would fire at once, so each refusal below also
  // shows that the call stopped before reaching it.
  dos->injectFault({DosCall::Any, 0, Fault::NotReady, 0, 1});
  uint8_t buffer[4];
  EXPECT_EQ(dos->open("Q:\\A.TXT", OpenMode::Read).status.error, doserr::INVALID_DRIVE);
  EXPECT_EQ(dos->read(77, buffer).status.error, doserr::INVALID_HANDLE);
  EXPECT_EQ(dos->rename("C:\\A.TXT", "D:\\A.TXT"), DosStatus::fail(doserr::NOT_SAME_DEVICE));
  EXPECT_EQ(dos->diskSpace(17).status.error, doserr::INVALID_DRIVE);
  // The count of faults met is still 0 after four failing calls, which tells their own errors from
  // injected ones.
  EXPECT_EQ(dos->faultsMet(), 0);
  dos->clearFaults();

  const uint16_t h = dos->open("C:\\A.TXT", OpenMode::Read).value;
  ASSERT_NE(h, 0);
  dos->injectFault({DosCall::Any, 0, Fault::NotReady, 0, 1});
  // A handle opened for reading refuses the write by itself, so the armed rule is not used.
  EXPECT_EQ(dos->write(h, bytesOf("x")).status.error, doserr::ACCESS_DENIED);
  EXPECT_EQ(dos->faultsMet(), 0);
  dos->clearFaults();
  // A copy target is looked for only once its source is reached.
  dos->injectFault({DosCall::GetAttributes, 'D', Fault::NotReady, 0, 1});
  // The source's directory is missing, so the call ends on C and the rule on D stays armed for the
  // next call, whose source exists.
  EXPECT_EQ(dos->copyTargetState("C:\\NONE\\A.TXT", "D:\\", "A.TXT").status.error,
            doserr::PATH_NOT_FOUND);
  EXPECT_EQ(dos->copyTargetState("C:\\A.TXT", "D:\\", "A.TXT").status,
            critically(critical::NOT_READY));
  dos->clearFaults();

  // The fault ends the search under way, as any failed find first does.
  tmp.write("c/b.txt", "b");
  DosSearch search;
  DosDirEntry entry;
  ASSERT_TRUE(dos->findFirst("C:\\*.*", 0, search, entry).ok());
  dos->injectFault({DosCall::FindFirst, 'C', Fault::IoError, 0, 1});
  EXPECT_EQ(dos->findFirst("C:\\*.*", 0, search, entry), critically(critical::GENERAL_FAILURE));
  // Two files match and one was found, so the search would have had another entry. It reports no
  // more files because the failed find first ended it.
  EXPECT_EQ(dos->findNext(search, entry), DosStatus::fail(doserr::NO_MORE_FILES));
  EXPECT_TRUE(dos->close(h).ok());
}

}  // namespace
}  // namespace vqx
