// The program's DOS service layer over a temporary drive.

#include "dos/dos_services.h"

#include <gtest/gtest.h>

#include "platform/dos_kernel_fixture.h"

namespace vqx {
namespace {

class DosServicesTest : public DosKernelTest {
 protected:
  DosServices services{*dos};
};

TEST(DosFormat, DatesAndTimesAsTheScreenShowsThem) {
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

TEST_F(DosServicesTest, FindEntryKeepsItsOutputsOnFailureAndANewSearchEndsTheOld) {
  tmp.makeDir("c/sub");
  tmp.write("c/sub/inner.txt", "12345");
  tmp.write("c/a.txt", "a");
  tmp.write("c/b.txt", "bb");
  EXPECT_EQ(services.findEntry("C:\\NONE\\*.*", 0x13).code, doserr::PATH_NOT_FOUND);
  FindResult first = services.findEntry("C:\\A.TXT", 0x13);
  ASSERT_EQ(first.code, 0);
  EXPECT_EQ(first.name, "A.TXT");
  EXPECT_EQ(first.size, 1u);
  const FindResult none = services.findEntry("C:\\*.DOC", 0x13);
  EXPECT_EQ(none.code, doserr::NO_MORE_FILES);
  EXPECT_EQ(none.name, "A.TXT");
  EXPECT_EQ(none.size, 1u);
  EXPECT_EQ(services.findEntry("", 0).code, doserr::NO_MORE_FILES);

  ASSERT_EQ(services.findEntry("C:\\*.TXT", 0x13).code, 0);
  // A tree walk's inner search ends the outer one.
  ASSERT_EQ(services.findEntry("C:\\SUB\\*.TXT", 0x13).code, 0);
  EXPECT_EQ(services.lastFind().name, "INNER.TXT");
  EXPECT_EQ(services.lastFind().size, 5u);
  EXPECT_EQ(services.findEntry("", 0).code, doserr::NO_MORE_FILES);
  EXPECT_EQ(services.lastFind().name, "INNER.TXT");
}

TEST_F(DosServicesTest, HandleServicesReportTheFailureFlagAndTheDosWord) {
  tmp.write("c/src.txt", "hello world");
  const HandleResult missing = services.openHandle("C:\\NONE.TXT", OpenMode::Read);
  EXPECT_TRUE(missing.failed);
  EXPECT_EQ(missing.word, doserr::FILE_NOT_FOUND);
  const HandleResult opened = services.openHandle("C:\\SRC.TXT", OpenMode::Read);
  ASSERT_FALSE(opened.failed);
  std::string buffer(8, '#');
  const HandleResult got = services.readToString(opened.word, buffer, 5);
  EXPECT_FALSE(got.failed);
  EXPECT_EQ(got.word, 5);
  EXPECT_EQ(buffer, "hello###");
  uint8_t rest[32];
  EXPECT_EQ(services.readToBuffer(opened.word, rest).word, 6);
  EXPECT_EQ(services.readToBuffer(opened.word, rest).word, 0);
  EXPECT_FALSE(services.closeHandle(opened.word).failed);
  const HandleResult closedTwice = services.closeHandle(opened.word);
  EXPECT_TRUE(closedTwice.failed);
  EXPECT_EQ(closedTwice.word, doserr::INVALID_HANDLE);

  const HandleResult target = services.openHandle("C:\\SRC.TXT", OpenMode::Write);
  ASSERT_FALSE(target.failed);
  const uint8_t data[] = {'H'};
  EXPECT_EQ(services.writeFromBuffer(target.word, data).word, 1);
  EXPECT_EQ(services.setFileDateTime(target.word, (8 << 9) | (6 << 5) | 3, 0), 0);
  EXPECT_EQ(services.setFileDateTime(999, 0, 0), doserr::INVALID_HANDLE);
  services.closeHandle(target.word);
  const FindResult stamped = services.findEntry("C:\\SRC.TXT", 0x13);
  EXPECT_EQ(formatDate(stamped.date), " 6/03/88");
  EXPECT_EQ(stamped.attribute, dosattr::ARCHIVE);

  EXPECT_EQ(services.setAttributes("C:\\SRC.TXT", dosattr::READ_ONLY), 0);
  EXPECT_EQ(services.setAttributes("C:\\NONE.TXT", 0), doserr::FILE_NOT_FOUND);
  EXPECT_TRUE(services.deleteFile("C:\\SRC.TXT"));
  EXPECT_EQ(services.setAttributes("C:\\SRC.TXT", 0), 0);
  EXPECT_FALSE(services.deleteFile("C:\\SRC.TXT"));
  EXPECT_TRUE(services.deleteFile("C:\\SRC.TXT"));
}

TEST_F(DosServicesTest, DiskSpaceOfBlankKnownAndUnknownDrives) {
  const std::string a = tmp.makeDir("a");
  mapDrives({{'C', root, false, 0}, {'A', a, false, 1310720000}});
  DosServices withFloppy(*dos);
  const DiskBytes floppy = withFloppy.getDiskSpace('a');
  EXPECT_EQ(floppy.total, 1310720000u);
  EXPECT_EQ(floppy.free, 1310720000u);
  const DiskBytes current = withFloppy.getDiskSpace(' ');
  EXPECT_EQ(current.total, withFloppy.getDiskSpace('C').total);
  EXPECT_GT(current.total, 0u);
  for (char letter : {'B', 'Z', '?'}) {
    const DiskBytes unknown = withFloppy.getDiskSpace(letter);
    EXPECT_EQ(unknown.total, 0u) << letter;
    EXPECT_EQ(unknown.free, 0u) << letter;
  }
}

TEST_F(DosServicesTest, OrdinaryOperationsAreClassified) {
  tmp.write("c/a.txt", "a");
  EXPECT_EQ(services.probeOpen("C:\\A.TXT"), FileError::None);
  EXPECT_EQ(services.probeOpen("C:\\B.TXT"), FileError::FileNotFound);
  EXPECT_EQ(services.probeOpen("C:\\X\\B.TXT"), FileError::PathNotFound);
  EXPECT_EQ(services.probeOpen("Q:\\B.TXT"), FileError::FileNotFound);
  EXPECT_EQ(services.makeDirectory("C:\\NEW"), FileError::None);
  EXPECT_EQ(services.makeDirectory("C:\\NEW"), FileError::CannotMakeDir);
  EXPECT_EQ(services.changeDirectory("C:\\NEW"), FileError::None);
  EXPECT_EQ(services.removeDirectory("C:\\NEW"), FileError::AccessDenied);
  EXPECT_EQ(services.changeDirectory("C:\\NOPE"), FileError::PathNotFound);
  EXPECT_EQ(services.renameFile("C:\\A.TXT", "C:\\NEW\\B.TXT"), FileError::None);
  EXPECT_EQ(services.renameFile("C:\\A.TXT", "C:\\C.TXT"), FileError::FileNotFound);
  dos->injectFault({DosCall::MakeDir, 'C', Fault::WriteProtected, 0, 1});
  EXPECT_EQ(services.makeDirectory("C:\\OTHER"), FileError::WriteProtected);
  dos->injectFault({DosCall::RemoveDir, 'C', Fault::NotReady, 0, 1});
  EXPECT_EQ(services.removeDirectory("C:\\NEW"), FileError::NotReady);
}

}  // namespace
}  // namespace vqx
