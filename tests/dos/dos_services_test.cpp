// The program's DOS service layer over a temporary drive.

#include "dos/dos_services.h"

#include <gtest/gtest.h>

#include "platform/dos_kernel_fixture.h"

namespace vqx {
namespace {

// The member initializer dereferences dos while the fixture is being constructed, so the base
// class must have set it by the end of its own constructor; SetUp would be too late. Faults
// injected through dos then show up in calls on services.
class DosServicesTest : public DosKernelTest {
 protected:
  DosServices services{*dos};
};

TEST(DosFormat, DatesAndTimesAsTheScreenShowsThem) {
  // A date word holds the years since 1980 from bit 9 up, the month from bit 5 and the day in the
  // low five bits. Year 20 is 2000 and prints as 00; 68 is 2048 and prints as 48. A zero word is
  // still formatted, with month and day 0, and not left blank.
  const struct {
    uint16_t date;
    const char* text;
  } dates[] = {
      {(8 << 9) | (6 << 5) | 3, " 6/03/88"},
      {(20 << 9) | (12 << 5) | 25, "12/25/00"},
      {0, " 0/00/80"},
      {(68 << 9) | (3 << 5) | 1, " 3/01/48"},
      {(9 << 9) | (1 << 5) | 5, " 1/05/89"},
  };
  for (const auto& c : dates) EXPECT_EQ(formatDate(c.date), c.text) << "date word " << c.date;
  // The low five bits count two-second steps, so 4 prints as 08 and 29 as 58. Hour 0 becomes 12
  // AM, hour 12 stays 12 but PM, and 13 becomes 1 PM.
  const struct {
    uint16_t time;
    const char* text;
  } times[] = {
      {(9 << 11) | (5 << 5) | 4, " 9:05:08 AM"},
      {(0 << 11) | (30 << 5), "12:30:00 AM"},
      {13 << 11, " 1:00:00 PM"},
      {0, "12:00:00 AM"},
      {(23 << 11) | (59 << 5) | 29, "11:59:58 PM"},
      {12 << 11, "12:00:00 PM"},
      {(13 << 11) | (5 << 5) | 4, " 1:05:08 PM"},
  };
  for (const auto& c : times) EXPECT_EQ(formatTime(c.time), c.text) << "time word " << c.time;
}

TEST(DosFileErrors, ClassificationPutsCriticalErrorsFirst) {
  // One DOS error can give three kinds, depending on the operation: PATH_NOT_FOUND is PathNotFound
  // for ordinary calls, CannotMakeDir when making a directory and AccessDenied when removing one.
  // A critical error overrides the operation, so even a critical general failure during
  // MakeDirectory is Other, not CannotMakeDir.
  const struct {
    DosStatus status;
    FileOperation op;
    FileError kind;
  } cases[] = {
      {DosStatus::success(), FileOperation::Ordinary, FileError::None},
      {fails(doserr::FILE_NOT_FOUND), FileOperation::Ordinary, FileError::FileNotFound},
      {fails(doserr::INVALID_DRIVE), FileOperation::Ordinary, FileError::FileNotFound},
      {fails(doserr::NO_MORE_FILES), FileOperation::Ordinary, FileError::FileNotFound},
      {fails(doserr::PATH_NOT_FOUND), FileOperation::Ordinary, FileError::PathNotFound},
      {fails(doserr::ACCESS_DENIED), FileOperation::Ordinary, FileError::AccessDenied},
      {fails(doserr::CURRENT_DIRECTORY), FileOperation::Ordinary, FileError::AccessDenied},
      {fails(doserr::TOO_MANY_OPEN_FILES), FileOperation::Ordinary, FileError::Other},
      {fails(doserr::NOT_SAME_DEVICE), FileOperation::Ordinary, FileError::Other},
      {fails(doserr::GENERAL_FAILURE), FileOperation::Ordinary, FileError::Other},
      {fails(doserr::PATH_NOT_FOUND), FileOperation::MakeDirectory, FileError::CannotMakeDir},
      {fails(doserr::ACCESS_DENIED), FileOperation::MakeDirectory, FileError::CannotMakeDir},
      {fails(doserr::PATH_NOT_FOUND), FileOperation::RemoveDirectory, FileError::AccessDenied},
      {fails(doserr::CURRENT_DIRECTORY), FileOperation::RemoveDirectory, FileError::AccessDenied},
      {critically(critical::WRITE_PROTECTED), FileOperation::MakeDirectory,
       FileError::WriteProtected},
      {critically(critical::NOT_READY), FileOperation::RemoveDirectory, FileError::NotReady},
      {critically(critical::NOT_READY), FileOperation::Ordinary, FileError::NotReady},
      {critically(critical::GENERAL_FAILURE), FileOperation::MakeDirectory, FileError::Other},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(classifyFileError(c.status, c.op), c.kind)
        << "error " << c.status.error << " critical " << c.status.critical << " op " << int(c.op);
  }
}

TEST_F(DosServicesTest, FindKeepsItsOutputsOnFailureAndANewSearchEndsTheOld) {
  tmp.makeDir("c/sub");
  tmp.write("c/sub/inner.txt", "12345");
  tmp.write("c/a.txt", "a");
  tmp.write("c/b.txt", "bb");
  const auto missingPath = services.findFirst("C:\\NONE\\*.*", 0x13);
  EXPECT_EQ(missingPath.status.error, doserr::PATH_NOT_FOUND);
  EXPECT_EQ(missingPath.kind, FileError::PathNotFound);
  const auto first = services.findFirst("C:\\A.TXT", 0x13);
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first.value.name, "A.TXT");
  EXPECT_EQ(first.value.size, 1u);
  // A failed search hands back the record of the last successful one, here A.TXT with size 1.
  // Callers must therefore look at the status before they use the value.
  const auto none = services.findFirst("C:\\*.DOC", 0x13);
  EXPECT_TRUE(none.noMoreFiles());
  EXPECT_FALSE(none.diskFault());
  EXPECT_EQ(none.value.name, "A.TXT");
  EXPECT_EQ(none.value.size, 1u);
  EXPECT_TRUE(services.findNext().noMoreFiles());

  // This search also matches B.TXT and is left unfinished on purpose. If the inner search did not
  // replace it, the findNext below could still return B.TXT.
  ASSERT_TRUE(services.findFirst("C:\\*.TXT", 0x13).ok());
  // A tree walk's inner search ends the outer one.
  ASSERT_TRUE(services.findFirst("C:\\SUB\\*.TXT", 0x13).ok());
  EXPECT_EQ(services.lastFind().name, "INNER.TXT");
  EXPECT_EQ(services.lastFind().size, 5u);
  EXPECT_TRUE(services.findNext().noMoreFiles());
  EXPECT_EQ(services.lastFind().name, "INNER.TXT");
}

TEST_F(DosServicesTest, HandleServicesReportTheirValuesAndTheKindOfFailure) {
  tmp.write("c/src.txt", "hello world");
  const auto missing = services.openHandle("C:\\NONE.TXT", OpenMode::Read);
  EXPECT_EQ(missing.kind, FileError::FileNotFound);
  EXPECT_EQ(missing.status.error, doserr::FILE_NOT_FOUND);
  const auto opened = services.openHandle("C:\\SRC.TXT", OpenMode::Read);
  ASSERT_TRUE(opened.ok());
  // The buffer is longer than the read, which shows that only the first five characters are
  // replaced and the string keeps its length of 8.
  std::string buffer(8, '#');
  const auto got = services.readToString(opened.value, buffer, 5);
  EXPECT_TRUE(got.ok());
  EXPECT_EQ(got.value, 5);
  EXPECT_EQ(buffer, "hello###");
  uint8_t rest[32];
  // The handle keeps its position between the two read calls: 5 of the 11 bytes are gone, so 6
  // remain, and the read after that reports 0 at the end of the file.
  EXPECT_EQ(services.readToBuffer(opened.value, rest).value, 6);
  EXPECT_EQ(services.readToBuffer(opened.value, rest).value, 0);
  EXPECT_TRUE(services.closeHandle(opened.value).ok());
  const auto closedTwice = services.closeHandle(opened.value);
  EXPECT_FALSE(closedTwice.ok());
  EXPECT_EQ(closedTwice.status.error, doserr::INVALID_HANDLE);

  // Opening for writing does not truncate. The single byte written below turns "hello world" into
  // "Hello world", which the content check near the end relies on.
  const auto target = services.openHandle("C:\\SRC.TXT", OpenMode::Write);
  ASSERT_TRUE(target.ok());
  const uint8_t data[] = {'H'};
  EXPECT_EQ(services.writeFromBuffer(target.value, data).value, 1);
  // The stamp is set after the write and before the close, and the search after the close must
  // still find 3 June 1988, so closing must not put a newer time on the file.
  EXPECT_TRUE(services.setFileDateTime(target.value, (8 << 9) | (6 << 5) | 3, 0).ok());
  EXPECT_EQ(services.setFileDateTime(999, 0, 0).status.error, doserr::INVALID_HANDLE);
  services.closeHandle(target.value);
  const auto stamped = services.findFirst("C:\\SRC.TXT", 0x13);
  EXPECT_EQ(formatDate(stamped.value.date), " 6/03/88");
  EXPECT_EQ(stamped.value.attribute, dosattr::ARCHIVE);

  EXPECT_TRUE(services.setAttributes("C:\\SRC.TXT", dosattr::READ_ONLY).ok());
  EXPECT_EQ(services.setAttributes("C:\\NONE.TXT", 0).kind, FileError::FileNotFound);
  EXPECT_EQ(services.deleteFile("C:\\SRC.TXT").kind, FileError::AccessDenied);
  // A read-only file takes no handle that could change it, by its name or as a copy target,
  // also where the host would let this process write it.
  tmp.write("c/from/src.txt", "copy source");
  for (const OpenMode mode : {OpenMode::Write, OpenMode::ReadWrite}) {
    EXPECT_EQ(services.openHandle("C:\\SRC.TXT", mode).kind, FileError::AccessDenied) << int(mode);
    EXPECT_EQ(services.openCopyTarget("C:\\FROM\\SRC.TXT", "C:\\", "SRC.TXT", mode).kind,
              FileError::AccessDenied)
        << int(mode);
  }
  EXPECT_EQ(services.createCopyTarget("C:\\FROM\\SRC.TXT", "C:\\", "SRC.TXT", 0).kind,
            FileError::AccessDenied);
  // None of the refused opens, nor the refused create, may have emptied the file or put the copy
  // source's text in it.
  EXPECT_EQ(tmp.read("c/src.txt"), "Hello world");
  // The read-only bit has to go first, since the same delete was refused above while it was set.
  EXPECT_TRUE(services.setAttributes("C:\\SRC.TXT", 0).ok());
  EXPECT_TRUE(services.deleteFile("C:\\SRC.TXT").ok());
  EXPECT_EQ(services.deleteFile("C:\\SRC.TXT").kind, FileError::FileNotFound);
}

// A write that stores less than it was given is a full disk, not an error; a drive fault is
// told apart from a refusal at every call.
TEST_F(DosServicesTest, ShortWritesAndDriveFaultsAreToldApart) {
  tmp.write("c/out.txt", "");
  const auto target = services.openHandle("C:\\OUT.TXT", OpenMode::Write);
  ASSERT_TRUE(target.ok());
  const uint8_t data[8] = {};
  // The rule skips no calls and applies to one write, so each write below gets its own rule. The
  // handle stays usable after each failure.
  dos->injectFault({DosCall::Write, 'C', Fault::ShortWrite, 0, 1});
  const auto shortWrite = services.writeFromBuffer(target.value, data);
  EXPECT_TRUE(shortWrite.ok());
  // The status is a success here, so a caller can notice the full disk only by comparing the
  // returned count with the size it asked for.
  EXPECT_LT(shortWrite.value, 8);
  dos->injectFault({DosCall::Write, 'C', Fault::NotReady, 0, 1});
  const auto notReady = services.writeFromBuffer(target.value, data);
  EXPECT_EQ(notReady.kind, FileError::NotReady);
  EXPECT_TRUE(notReady.diskFault());
  dos->injectFault({DosCall::Write, 'C', Fault::WriteProtected, 0, 1});
  EXPECT_EQ(services.writeFromBuffer(target.value, data).kind, FileError::WriteProtected);
  services.closeHandle(target.value);
  EXPECT_FALSE(services.openHandle("C:\\NONE.TXT", OpenMode::Read).diskFault());
}

TEST_F(DosServicesTest, DiskSpaceOfBlankKnownAndUnknownDrives) {
  const std::string a = tmp.makeDir("a");
  // Drive A is given a fixed size and an empty directory, so its free space equals its total. C
  // has 0 in that place and must still report a total above zero.
  mapDrives({{'C', root, false, 0}, {'A', a, false, 1310720000}});
  DosServices withFloppy(*dos);
  const DiskSpace floppy = withFloppy.getDiskSpace('a').value;
  EXPECT_EQ(floppy.totalBytes, 1310720000u);
  EXPECT_EQ(floppy.freeBytes, 1310720000u);
  // A blank letter stands for the current drive, which is C here. The lower-case letter above
  // shows that case does not matter.
  const DiskSpace current = withFloppy.getDiskSpace(' ').value;
  EXPECT_EQ(current.totalBytes, withFloppy.getDiskSpace('C').value.totalBytes);
  EXPECT_GT(current.totalBytes, 0u);
  // Drives that are not mapped, and a character that is no letter at all, give zero sizes, so
  // callers must be ready for a total of 0.
  for (char letter : {'B', 'Z', '?'}) {
    const DiskSpace unknown = withFloppy.getDiskSpace(letter).value;
    EXPECT_EQ(unknown.totalBytes, 0u) << letter;
    EXPECT_EQ(unknown.freeBytes, 0u) << letter;
  }
}

TEST_F(DosServicesTest, OrdinaryOperationsAreClassified) {
  tmp.write("c/a.txt", "a");
  EXPECT_EQ(services.probeOpen("C:\\A.TXT").kind, FileError::None);
  EXPECT_EQ(services.probeOpen("C:\\B.TXT").kind, FileError::FileNotFound);
  // A missing directory in the path is told apart from a missing file, yet an unknown drive, as in
  // the next check, counts as a missing file.
  EXPECT_EQ(services.probeOpen("C:\\X\\B.TXT").kind, FileError::PathNotFound);
  EXPECT_EQ(services.probeOpen("Q:\\B.TXT").kind, FileError::FileNotFound);
  EXPECT_EQ(services.makeDirectory("C:\\NEW").kind, FileError::None);
  EXPECT_EQ(services.makeDirectory("C:\\NEW").kind, FileError::CannotMakeDir);
  // Making NEW the current directory is what causes the refusal below: it exists and is still
  // empty, so nothing else stands in the way of its removal.
  EXPECT_EQ(services.changeDirectory("C:\\NEW").kind, FileError::None);
  EXPECT_EQ(services.removeDirectory("C:\\NEW").kind, FileError::AccessDenied);
  EXPECT_EQ(services.changeDirectory("C:\\NOPE").kind, FileError::PathNotFound);
  // A rename may move a file into another directory of the drive. A.TXT is gone afterwards, so the
  // second rename finds no source.
  EXPECT_EQ(services.renameFile("C:\\A.TXT", "C:\\NEW\\B.TXT").kind, FileError::None);
  EXPECT_EQ(services.renameFile("C:\\A.TXT", "C:\\C.TXT").kind, FileError::FileNotFound);
  dos->injectFault({DosCall::MakeDir, 'C', Fault::WriteProtected, 0, 1});
  EXPECT_EQ(services.makeDirectory("C:\\OTHER").kind, FileError::WriteProtected);
  // NEW now holds B.TXT, so its removal would be refused even without the fault. NotReady shows
  // that the drive's failure is reported ahead of that refusal.
  dos->injectFault({DosCall::RemoveDir, 'C', Fault::NotReady, 0, 1});
  EXPECT_EQ(services.removeDirectory("C:\\NEW").kind, FileError::NotReady);
}

}  // namespace
}  // namespace vqx
