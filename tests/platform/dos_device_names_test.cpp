// DOS device names are taken in every directory and never become host files.

#include <filesystem>

#include "platform/dos_kernel_fixture.h"

namespace vqx {
namespace {

using Names = std::vector<std::string>;

// The tests write host files through tmp and call the kernel through dos. A file at c/ under tmp
// is what the kernel sees on drive C.
class DeviceNames : public DosKernelTest {};

TEST_F(DeviceNames, AreTakenEverywhereAndNothingIsMadeUnderThem) {
  tmp.makeDir("c/sub");
  tmp.write("c/a.txt", "a");
  // The spellings cover an extension, lower case, trailing blanks and a subdirectory, since none
  // of them turns a device name into a file name.
  const char* const names[] = {"C:\\NUL",  "C:\\CON",      "C:\\PRN",    "C:\\AUX.TXT",
                               "C:\\LPT1", "C:\\com4.dat", "C:\\LPT3  ", "C:\\SUB\\NUL"};
  const DosStatus denied = fails(doserr::ACCESS_DENIED);
  for (const char* name : names) {
    EXPECT_EQ(dos->makeDirectory(name), denied) << name;
    EXPECT_EQ(dos->create(name, 0).status, denied) << name;
    EXPECT_EQ(dos->open(name, OpenMode::Read).status, denied) << name;
    EXPECT_EQ(dos->getAttributes(name).status, denied) << name;
    EXPECT_EQ(dos->setAttributes(name, 0), denied) << name;
    EXPECT_EQ(dos->deleteFile(name), denied) << name;
    EXPECT_EQ(dos->rename("C:\\A.TXT", name), denied) << name;
    EXPECT_EQ(dos->hostPath(name).status, denied) << name;
    EXPECT_EQ(list(name), Names{}) << name;
  }
  // With a device name in the middle of a path, the failure is about the path and not about
  // access, because NUL is no directory.
  EXPECT_EQ(dos->create("C:\\NUL\\X.TXT", 0).status, fails(doserr::PATH_NOT_FOUND));
  EXPECT_EQ(dos->changeDirectory("C:\\CON"), fails(doserr::PATH_NOT_FOUND));
  std::vector<std::string> hostNames;
  // Walking the host tree catches a file or directory that a refused call might still have left
  // behind.
  for (const auto& item : std::filesystem::recursive_directory_iterator(root))
    hostNames.push_back(item.path().filename().string());
  std::sort(hostNames.begin(), hostNames.end());
  EXPECT_EQ(hostNames, (Names{"a.txt", "sub"}));
  // Names that only look like devices are ordinary.
  put("C:\\COM5", "5");
  put("C:\\LPT4.TXT", "4");
  put("C:\\CONSOLE", "c");
  EXPECT_EQ(listSorted("C:\\*.*"), (Names{"A.TXT", "COM5", "CONSOLE", "LPT4.TXT", "SUB"}));
}

TEST_F(DeviceNames, HostFilesOfThoseNamesAreReachedByTheirAliases) {
  tmp.write("c/CON", "upper");
  tmp.write("c/nul.txt", "lower");
  EXPECT_EQ(listSorted("C:\\*.*"), (Names{"CON~1", "NUL~1.TXT"}));
  EXPECT_EQ(readAll("C:\\CON~1"), "upper");
  EXPECT_EQ(readAll("C:\\NUL~1.TXT"), "lower");
  EXPECT_EQ(dos->makeDirectory("C:\\CON"), fails(doserr::ACCESS_DENIED));
  EXPECT_EQ(dos->create("C:\\NUL.TXT", 0).status, fails(doserr::ACCESS_DENIED));
  // New names are made in lower case, so a wrongly made directory would appear as con beside the
  // host's CON.
  EXPECT_FALSE(tmp.exists("c/con"));
  EXPECT_EQ(tmp.read("c/nul.txt"), "lower");
  // Renaming through the alias gives the host file an ordinary name without touching its content.
  ASSERT_TRUE(dos->rename("C:\\CON~1", "C:\\CONFIG.TXT").ok());
  EXPECT_EQ(tmp.read("c/config.txt"), "upper");
}

}  // namespace
}  // namespace vqx
