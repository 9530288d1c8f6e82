// The copy engine through Copy All Files: its window, the bytes, dates and attributes that
// arrive, the hidden and read-only questions, a full target disk and the disk prompts.

#include <gtest/gtest.h>

#include "copy_rig.h"
#include "fileops/file_ops.h"

namespace vqx::test {
namespace {

constexpr Key Y = Key::ch('Y');
constexpr Key N = Key::ch('N');

std::optional<Resume> copyAll(FileOpsRig& r) { return r.runDirItem(DirMenuItem::CopyAllFiles); }

// The files of a walk before the named one, in the order the walk meets them.
uint32_t filesBefore(FileOpsRig& r, const std::string& mask, const std::string& name) {
  uint32_t before = 0;
  for (const std::string& n : dosOrder(r.dos, mask)) {
    if (n == name) break;
    ++before;
  }
  return before;
}

TEST(CopyFiles, WindowAndWhatArrives) {
  FileOpsRig r({DriveMapping{'C', "", false, 1457664}});
  r.c().makeDir("DST");
  r.c().write("SRC/BIG.DAT", patterned(40960, 1));
  r.c().write("SRC/EMPTY.TXT", "");
  r.c().write("SRC/RO.TXT", "read only");
  r.c().makeDir("SRC/SUBDIR");
  r.setAttributes("C:\\SRC\\RO.TXT", 0x01);
  openSource(r);
  r.keys.press(keys::ENTER)
      .then([&] {
        EXPECT_EQ(r.text(9, 35, 12), "Copying File");
        EXPECT_EQ(r.text(10, 22, 38), "┌──────────────┐      ┌──────────────┐");
        // The last file's names, its own on both sides.
        std::vector<std::string> order = dosOrder(r.dos, "C:\\SRC\\*.*");
        std::erase(order, "SUBDIR");
        const std::string last = fitName(order.back());
        EXPECT_EQ(r.text(11, 22, 38), "│ " + last + " │  To  │ " + last + " │");
        EXPECT_EQ(r.text(12, 22, 38), "└──────────────┘      └──────────────┘");
        EXPECT_EQ(r.text(13, 5, 21), "Source Path - C:\\SRC\\");
        EXPECT_EQ(r.text(14, 5, 21), "Target Path - C:\\DST\\");
        EXPECT_EQ(r.text(16, 18, 33), "Space Available On Target Drive -");
        // The drive's size less two of each file in whole 512-byte clusters: 40,960, 0 and 512.
        EXPECT_EQ(r.text(16, 52, 11), "  1,374,720");
        EXPECT_EQ(r.text(18, 16, 46), processComplete(3));
        EXPECT_EQ(r.text(19, 16, 36), "           PRESS ANY KEY TO CONTINUE");
      })
      .press(keys::ENTER);
  EXPECT_EQ(copyAll(r), Resume::MenuKeys);
  // A target takes its source's host name, bytes, date, time and attribute.
  EXPECT_TRUE(r.c().read("DST/BIG.DAT") == patterned(40960, 1));
  EXPECT_TRUE(r.exists("DST/EMPTY.TXT"));
  EXPECT_EQ(r.c().read("DST/RO.TXT"), "read only");
  EXPECT_FALSE(r.exists("DST/SUBDIR"));
  for (const char* name : {"BIG.DAT", "EMPTY.TXT", "RO.TXT"}) {
    const DosDirEntry source = r.dos.findFirst(std::string("C:\\SRC\\") + name, 0x3F).value;
    const DosDirEntry target = r.dos.findFirst(std::string("C:\\DST\\") + name, 0x3F).value;
    EXPECT_EQ(target.size, source.size) << name;
    EXPECT_EQ(target.date, source.date) << name;
    EXPECT_EQ(target.time, source.time) << name;
    EXPECT_EQ(target.attribute, source.attribute) << name;
  }
  EXPECT_EQ(r.boxes.depth(), 0);
}

// A long name's target keeps the host name, and an unrelated file that shows the same
// alias in the target directory is left alone.
TEST(CopyFiles, AnAliasInTheTargetIsNeverAnotherFilesName) {
  FileOpsRig r;
  r.c().write("SRC/Screenshot one.png", "copied");
  r.c().write("DST/Screenshot two.png", "unrelated");
  openSource(r);
  r.keys.press(keys::ENTER)
      .then([&] { EXPECT_EQ(r.text(18, 16, 46), processComplete(1)); })
      .press(keys::ENTER);
  EXPECT_EQ(copyAll(r), Resume::MenuKeys);
  EXPECT_EQ(r.c().read("DST/Screenshot one.png"), "copied");
  EXPECT_EQ(r.c().read("DST/Screenshot two.png"), "unrelated");
}

// "  FILE IS HIDDEN - OK TO COPY (Y/N)?" for a hidden source and "FILE IS ON TARGET DISK AND
// IS READ ONLY - OK TO OVERWRITE (Y/N)?" for a read-only target, each answered Y, N and Esc.
TEST(CopyFiles, HiddenSourcesAndReadOnlyTargets) {
  struct Case {
    bool hidden;  // else a read-only target
    Key answer;
  };
  const Case cases[] = {
      {true, Y},         {true, N}, {true, keys::ESC}, {false, Key::ch('y')}, {false, Key::ch('n')},
      {false, keys::ESC}};
  for (const Case& c : cases) {
    const std::string what = std::string(c.hidden ? "hidden " : "read-only ") +
                             (c.answer == keys::ESC ? "Esc" : std::string(1, c.answer.code));
    FileOpsRig r;
    for (const char* name : {"SRC/A.TXT", "SRC/Q.TXT", "SRC/Z.TXT"}) r.c().write(name, name);
    if (c.hidden) {
      r.setAttributes("C:\\SRC\\Q.TXT", 0x22);
    } else {
      r.c().write("DST/Q.TXT", "old");
      r.setAttributes("C:\\DST\\Q.TXT", 0x01);
    }
    openSource(r);
    const uint32_t before = filesBefore(r, "C:\\SRC\\*.*", "Q.TXT");
    const bool yes = c.answer.code == 'Y' || c.answer.code == 'y';
    const uint32_t copied = c.answer == keys::ESC ? before : yes ? 3 : 2;
    r.keys.press(keys::ENTER)
        .then([&] {
          if (c.hidden) {
            EXPECT_EQ(r.text(18, 18, 36), "  FILE IS HIDDEN - OK TO COPY (Y/N)?") << what;
            EXPECT_EQ(r.text(19, 18, 37), "PRESS 'Esc' TO TERMINATE COPY PROCESS") << what;
          } else {
            EXPECT_EQ(r.text(18, 8, 64),
                      "FILE IS ON TARGET DISK AND IS READ ONLY - OK TO OVERWRITE (Y/N)?")
                << what;
            EXPECT_EQ(r.text(19, 8, 50), "             PRESS 'Esc' TO TERMINATE COPY PROCESS")
                << what;
          }
          EXPECT_EQ(r.text(11, 24, 12), fitName("Q.TXT")) << what;
        })
        .press({Key::ch('x'), keys::ENTER, c.answer})  // only Y, N and Esc answer
        .then([&] { EXPECT_EQ(r.text(18, 16, 46), processComplete(copied)) << what; })
        .press(keys::ENTER);
    const bool zFirst = filesBefore(r, "C:\\SRC\\*.*", "Z.TXT") < before;
    EXPECT_EQ(copyAll(r), Resume::MenuKeys) << what;
    const std::string q = r.c().read("DST/Q.TXT");
    if (yes) {
      EXPECT_EQ(q, "SRC/Q.TXT") << what;
      EXPECT_EQ(r.dos.getAttributes("C:\\DST\\Q.TXT").value,
                r.dos.getAttributes("C:\\SRC\\Q.TXT").value)
          << what;
    } else {
      EXPECT_EQ(q, c.hidden ? "" : "old") << what;
    }
    EXPECT_EQ(r.exists("DST/Z.TXT"), c.answer != keys::ESC || zFirst) << what;
  }
}

// The target of a hidden source that is hidden itself refuses its creation; it is made
// normal once without a question. A directory of that name (hidden too) is never changed:
// it refuses the target at the disk write prompt, where Enter tries again and Esc gives up.
TEST(CopyFiles, HiddenSourceTargetIsResetOnceThenAsked) {
  for (const bool directoryInTheWay : {false, true}) {
    FileOpsRig r;
    r.c().write("SRC/H.TXT", "new");
    r.setAttributes("C:\\SRC\\H.TXT", 0x02);
    if (directoryInTheWay) {
      r.c().makeDir("DST/H.TXT");
      r.setAttributes("C:\\DST\\H.TXT", 0x12);
    } else {
      r.c().write("DST/H.TXT", "old");
      r.setAttributes("C:\\DST\\H.TXT", 0x02);
    }
    openSource(r);
    r.keys.press({keys::ENTER, Y});  // the target, then the hidden question
    if (directoryInTheWay) {
      for (const Key answer : {keys::ENTER, keys::ESC})
        r.keys.then([&] { EXPECT_EQ(r.text(12, 15, 36), "DISK NOT READY OR IS WRITE PROTECTED"); })
            .press(answer);
    } else {
      r.keys.then([&] { EXPECT_EQ(r.text(18, 16, 46), processComplete(1)); }).press(keys::ENTER);
    }
    EXPECT_EQ(copyAll(r), Resume::MenuKeys);
    if (directoryInTheWay) {
      EXPECT_TRUE(std::filesystem::is_directory(r.c() / "DST/H.TXT"));
      EXPECT_EQ(r.dos.getAttributes("C:\\DST\\H.TXT").value, 0x12);
    } else {
      EXPECT_EQ(r.c().read("DST/H.TXT"), "new");
      EXPECT_EQ(r.dos.getAttributes("C:\\DST\\H.TXT").value, 0x02);
    }
  }
}

// Three files onto a floppy that fills at the second: a new disk takes the second and the
// third. Where no disk can be changed (not a floppy, or the source's own drive), the copy
// ends with the files that fitted.
TEST(CopyFiles, FullTargetDisk) {
  struct Case {
    const char* what;
    char targetDrive;
    bool sourceOnTarget;
    bool newDisk;  // Enter at the new-disk prompt; false: Esc
    uint32_t copied;
  };
  const Case cases[] = {
      {"floppy, new disk", 'A', false, true, 3},
      {"floppy, Esc", 'A', false, false, 1},
      {"fixed disk", 'D', false, false, 1},
      {"floppy to itself", 'A', true, false, 1},
  };
  for (const Case& c : cases) {
    TempDir disk;
    // 20,480 bytes free for the copies, beside the sources when they are on the disk too.
    const uint64_t capacity = c.sourceOnTarget ? 20480 + 25600 : 20480;
    FileOpsRig r({DriveMapping{c.targetDrive, disk.path().string(), false, capacity}});
    for (const char* name : {"F1.DAT", "F2.DAT", "F3.DAT"})
      (c.sourceOnTarget ? disk : r.c()).write(std::string("SRC/") + name);
    disk.makeDir("BACKUP");
    const std::string drive(1, c.targetDrive);
    const std::string sourceDir = c.sourceOnTarget ? drive + ":\\SRC" : "C:\\SRC";
    // 12,000 bytes, 12,000 and 1,000 in the walk's order: the second does not fit.
    const std::vector<std::string> order = dosOrder(r.dos, sourceDir + "\\*.*");
    ASSERT_EQ(order.size(), 3u);
    constexpr std::size_t sizes[] = {12000, 12000, 1000};
    for (int i = 0; i < 3; ++i)
      (c.sourceOnTarget ? disk : r.c()).write("SRC/" + order[i], patterned(sizes[i], i));
    // A file that does not fit is never written, not even the part that would fit. The first
    // file is shorter than the copy buffer and takes one transfer: any transfer or write to
    // the target drive after it, before the full-disk prompt, is the second file's.
    static_assert(sizes[0] < COPY_BUFFER_SIZE);
    r.drives.kernel->injectFault(
        FaultRule{DosCall::Transfer, c.targetDrive, Fault::IoError, 1, -1});
    r.drives.kernel->injectFault(FaultRule{DosCall::Write, c.targetDrive, Fault::IoError, 0, -1});
    if (c.sourceOnTarget) {
      r.show(drive + ":\\*.*");
      r.highlightDir(r.dirPos("SRC"));
      r.ops.targetDir = drive + ":\\BACKUP";
    } else {
      openSource(r, drive + ":\\BACKUP");
    }
    const bool floppy = c.targetDrive == 'A' && !c.sourceOnTarget;
    TempDir firstDisk;
    r.keys.press(keys::ENTER).then([&] {
      if (floppy) {
        EXPECT_EQ(r.text(18, 14, 51), "TARGET DISK IS FULL - INSERT NEW DISK AND PRESS ◄─┘")
            << c.what;
        EXPECT_EQ(r.text(19, 14, 44), "       PRESS 'Esc' TO TERMINATE COPY PROCESS") << c.what;
      } else {
        EXPECT_EQ(r.text(19, 14, 55), "TARGET DISK IS FULL - PRESS ANY KEY TO END COPY PROCESS")
            << c.what;
      }
      // The second file's target was deleted before the question.
      EXPECT_FALSE(disk.exists("BACKUP/" + order[1])) << c.what;
      EXPECT_EQ(r.drives.kernel->faultsMet(), 0)
          << c.what << ": the file that does not fit was written";
      r.drives.kernel->clearFaults();
      if (c.newDisk) {
        std::filesystem::rename(disk.path(), firstDisk.path() / "disk1");
        std::filesystem::create_directory(disk.path());
      }
    });
    r.keys.press(c.newDisk ? keys::ENTER
                 : floppy  ? keys::ESC
                           : Key::ch(' '))
        .then([&] { EXPECT_EQ(r.text(18, 16, 46), processComplete(c.copied)) << c.what; })
        .press(keys::ENTER);
    EXPECT_EQ(copyAll(r), Resume::MenuKeys) << c.what;
    const std::filesystem::path first = c.newDisk ? firstDisk.path() / "disk1" : disk.path();
    EXPECT_TRUE(readHostFile(first / "BACKUP" / order[0]) == patterned(12000, 0)) << c.what;
    EXPECT_EQ(std::filesystem::exists(first / "BACKUP" / order[1]), false) << c.what;
    if (c.newDisk) {
      EXPECT_TRUE(disk.read("backup/" + order[1]) == patterned(12000, 1)) << c.what;
      EXPECT_TRUE(disk.read("backup/" + order[2]) == patterned(1000, 2)) << c.what;
    }
  }
}

// A new disk on which the target path cannot be made (a file has its name) is refused; Esc
// there ends the copy with what the first disk holds.
TEST(CopyFiles, NewDiskWithAFileInTheWay) {
  TempDir disk;
  TempDir firstDisk;
  FileOpsRig r({DriveMapping{'A', disk.path().string(), false, 4096}});
  r.c().write("SRC/BIG.DAT", patterned(8000, 1));
  disk.makeDir("BACKUP");
  openSource(r, "A:\\BACKUP");
  r.keys.press(keys::ENTER)
      .then([&] {
        std::filesystem::rename(disk.path(), firstDisk.path() / "disk1");
        disk.write("BACKUP", "a file");
      })
      .press(keys::ENTER)
      .then([&] {
        EXPECT_EQ(r.text(19, 14, 36), "CANNOT MAKE DIRECTORY ON TARGET DISK");
        EXPECT_EQ(r.text(20, 14, 36), "INSERT A DIFFERENT ONE AND PRESS ◄─┘");
        EXPECT_EQ(r.text(21, 14, 32), "   OR PRESS 'Esc' TO CANCEL COPY");
      })
      .press(keys::ESC)
      .then([&] { EXPECT_EQ(r.text(18, 16, 46), processComplete(0)); })
      .press(keys::ENTER);
  EXPECT_EQ(copyAll(r), Resume::MenuKeys);
  EXPECT_EQ(disk.read("BACKUP"), "a file");
}

// The new disk's file in the way of the target path is removed at the refusal: Enter makes
// the path on that same disk and the copy goes on there.
TEST(CopyFiles, NewDiskClearedOfTheFileInTheWay) {
  TempDir disk;
  TempDir firstDisk;
  FileOpsRig r({DriveMapping{'A', disk.path().string(), false, 10240}});
  r.c().write("SRC/BIG.DAT", patterned(8000, 1));
  disk.write("OLD.DAT", patterned(4096, 2));
  disk.makeDir("BAK");
  openSource(r, "A:\\BAK");
  r.keys.press(keys::ENTER)
      .then([&] {
        EXPECT_EQ(r.text(18, 14, 51), "TARGET DISK IS FULL - INSERT NEW DISK AND PRESS ◄─┘");
        std::filesystem::rename(disk.path(), firstDisk.path() / "disk1");
        disk.write("bak", "a file");
      })
      .press(keys::ENTER)
      .then([&] {
        EXPECT_EQ(r.text(19, 14, 36), "CANNOT MAKE DIRECTORY ON TARGET DISK");
        std::filesystem::remove(disk.path() / "bak");
      })
      .press(keys::ENTER)
      .then([&] { EXPECT_EQ(r.text(18, 16, 46), processComplete(1)); })
      .press(keys::ENTER);
  EXPECT_EQ(copyAll(r), Resume::MenuKeys);
  EXPECT_TRUE(disk.read("bak/BIG.DAT") == patterned(8000, 1));
  EXPECT_FALSE(std::filesystem::exists(firstDisk.path() / "disk1" / "BAK" / "BIG.DAT"));
}

// A transfer that stops short with its target full, as a write that stores less than it was
// given, is a full disk too, and its partial target is deleted.
TEST(CopyFiles, ShortTransferIsAFullDisk) {
  TempDir d;
  FileOpsRig r({DriveMapping{'D', d.path().string()}});
  r.c().write("SRC/BIG.DAT", patterned(COPY_FIRST_CHUNK + 50000, 3));
  openSource(r, "D:");
  r.drives.kernel->injectFault(FaultRule{DosCall::Transfer, 'D', Fault::ShortWrite, 1, 1});
  r.keys.press(keys::ENTER)
      .then([&] { EXPECT_EQ(r.text(19, 14, 20), "TARGET DISK IS FULL "); })
      .press(keys::ENTER)
      .then([&] { EXPECT_EQ(r.text(18, 16, 46), processComplete(0)); })
      .press(keys::ENTER);
  EXPECT_EQ(copyAll(r), Resume::MenuKeys);
  EXPECT_FALSE(d.exists("BIG.DAT"));
}

// A fault at each retry point, answered Enter and Esc. Enter repeats the failed step (a
// find-next goes on where it stopped, a file starts again from its target); Esc ends the copy
// without a message and without the target it had begun.
TEST(CopyFiles, DiskPromptsAtEachRetryPoint) {
  struct Case {
    const char* what;
    FaultRule fault;
    int fileAtFault;  // 0 or 1: the file in walk order that meets it; 2: after both
  };
  // Before the walk, the source selection finds "." and ".." and the first file of C:\SRC,
  // and the path window opens a file of D:.
  const Case cases[] = {
      {"find-first", {DosCall::FindFirst, 'C', Fault::NotReady, 1, 1}, 0},
      {"find-next", {DosCall::FindNext, 'C', Fault::NotReady, 4, 1}, 1},
      {"last find-next", {DosCall::FindNext, 'C', Fault::NotReady, 5, 1}, 2},
      {"source open", {DosCall::Open, 'C', Fault::NotReady, 1, 1}, 1},
      {"target name", {DosCall::GetAttributes, 'D', Fault::NotReady, 0, 1}, 0},
      {"create", {DosCall::Create, 'D', Fault::WriteProtected, 1, 1}, 1},
      {"free space", {DosCall::DiskFree, 'D', Fault::NotReady, 0, 1}, 0},
      {"source transfer", {DosCall::Transfer, 'C', Fault::IoError, 2, 1}, 1},
      {"transfer mid-file", {DosCall::Transfer, 'D', Fault::NotReady, 1, 1}, 0},
      {"close", {DosCall::Close, 'D', Fault::NotReady, 0, 1}, 0},
      {"date and time", {DosCall::SetFileTime, 'D', Fault::NotReady, 1, 1}, 1},
      {"attribute", {DosCall::SetAttributes, 'D', Fault::NotReady, 0, 1}, 0},
  };
  for (const Case& c : cases) {
    for (const Key answer : {keys::ENTER, keys::ESC}) {
      const std::string what = std::string(c.what) + (answer == keys::ENTER ? " Enter" : " Esc");
      TempDir d;
      FileOpsRig r({DriveMapping{'D', d.path().string()}});
      r.c().write("SRC/ONE.DAT");
      r.c().write("SRC/TWO.DAT");
      const std::vector<std::string> order = dosOrder(r.dos, "C:\\SRC\\*.*");
      // The first one spans two chunks, so a fault can meet it in the middle.
      r.c().write("SRC/" + order[0], patterned(COPY_FIRST_CHUNK + 45000, 0));
      r.c().write("SRC/" + order[1], patterned(100, 1));
      // Read-only, it has its attribute set once its copy is complete: a step of its own.
      r.dos.setAttributes("C:\\SRC\\" + order[0], dosattr::READ_ONLY);
      openSource(r, "D:");
      r.drives.kernel->injectFault(c.fault);
      r.keys.press(keys::ENTER).then([&] {
        EXPECT_EQ(r.text(12, 15, 36), "DISK NOT READY OR IS WRITE PROTECTED") << what;
        EXPECT_EQ(r.text(18, 31, 23), "(Press 'Esc' To Cancel)") << what;
      });
      r.keys.press(answer);
      const uint32_t copied = answer == keys::ENTER ? 2 : std::min(c.fileAtFault, 2);
      if (answer == keys::ENTER)
        r.keys.then([&] { EXPECT_EQ(r.text(18, 16, 46), processComplete(copied)) << what; })
            .press(keys::ENTER);
      EXPECT_EQ(copyAll(r), Resume::MenuKeys) << what;
      EXPECT_EQ(r.drives.kernel->faultsMet(), 1) << what;
      for (int i = 0; i < 2; ++i) {
        if (static_cast<uint32_t>(i) < copied)
          EXPECT_TRUE(d.read(order[i]) == r.c().read("SRC/" + order[i])) << what << " " << i;
        else
          EXPECT_FALSE(d.exists(order[i])) << what << " " << i;
      }
      EXPECT_EQ(r.boxes.depth(), 0) << what;
    }
  }
}

// The fault meets the source before the target is touched: a good target stays as it was.
TEST(CopyFiles, UnreadableSourceLeavesTheTargetAlone) {
  TempDir d;
  FileOpsRig r({DriveMapping{'D', d.path().string()}});
  r.c().write("SRC/A.TXT", "new");
  d.write("A.TXT", "good old copy");
  openSource(r, "D:");
  r.drives.kernel->injectFault(FaultRule{DosCall::Open, 'C', Fault::NotReady, 0, -1});
  r.keys.press({keys::ENTER, keys::ENTER, keys::ESC});
  EXPECT_EQ(copyAll(r), Resume::MenuKeys);
  EXPECT_EQ(d.read("A.TXT"), "good old copy");
}

// A file that is its own target (a hard link, another drive over the same directory) is
// skipped as if answered N: neither truncated nor counted.
TEST(CopyFiles, AFileIsNeverCopiedOntoItself) {
  FileOpsRig r;
  r.c().write("SRC/SELF.TXT", "precious");
  r.c().write("SRC/OTHER.TXT", "other");
  r.c().makeDir("DST");
  std::filesystem::create_hard_link(r.c() / "SRC/SELF.TXT", r.c() / "DST/SELF.TXT");
  openSource(r);
  r.keys.press(keys::ENTER)
      .then([&] { EXPECT_EQ(r.text(18, 16, 46), processComplete(1)); })
      .press(keys::ENTER);
  EXPECT_EQ(copyAll(r), Resume::MenuKeys);
  EXPECT_EQ(r.c().read("SRC/SELF.TXT"), "precious");
  EXPECT_EQ(r.c().read("DST/OTHER.TXT"), "other");
}

// A source gone between the listing and its copy is passed over, not prompted about.
TEST(CopyFiles, ASourceGoneSinceTheListingIsPassedOver) {
  FileOpsRig r;
  r.c().write("SRC/GONE.TXT", "x");
  r.setAttributes("C:\\SRC\\GONE.TXT", 0x02);
  openSource(r);
  r.keys.press(keys::ENTER)
      .then([&] { std::filesystem::remove(r.c() / "SRC/GONE.TXT"); })
      .press(Y)  // the hidden question, answered after the file went
      .then([&] { EXPECT_EQ(r.text(18, 16, 46), processComplete(0)); })
      .press(keys::ENTER);
  EXPECT_EQ(copyAll(r), Resume::MenuKeys);
  EXPECT_FALSE(r.exists("DST/GONE.TXT"));
}

// Esc typed while a file is copied waits for the end of that file, which is counted.
TEST(CopyFiles, EscBetweenFilesStopsAfterTheCurrentOne) {
  FileOpsRig r;
  r.c().write("SRC/A.DAT", patterned(50000, 1));
  r.c().write("SRC/B.DAT", "b");
  openSource(r);
  r.keys.press(keys::ENTER)
      .typedDuringWork(Key::ch('x'))  // dropped before the first file
      .typedDuringWork(keys::ESC)
      .then([&] { EXPECT_EQ(r.text(18, 16, 46), processComplete(1)); })
      .press(keys::ENTER);
  EXPECT_EQ(copyAll(r), Resume::MenuKeys);
  const std::string first = dosOrder(r.dos, "C:\\SRC\\*.*").front();
  EXPECT_TRUE(r.c().read("DST/" + first) == r.c().read("SRC/" + first));
}

// During a long file the free space is shown again about twice a second.
TEST(CopyFiles, FreeSpaceMovesDuringALongFile) {
  TempDir d;
  FileOpsRig r({DriveMapping{'D', d.path().string(), false, 8 * COPY_FIRST_CHUNK}});
  r.c().write("SRC/BIG.DAT", patterned(5 * COPY_FIRST_CHUNK, 1));
  openSource(r, "D:");
  std::vector<std::string> shown;
  r.display.onPresent = [&](const VideoMemory& video) {
    const std::string free = video.text(16, 52, 11);
    if (video.text(9, 35, 12) == "Copying File" && (shown.empty() || shown.back() != free))
      shown.push_back(free);
  };
  r.clock.setSteadyStep(100);
  r.keys.press({keys::ENTER, keys::ENTER});
  EXPECT_EQ(copyAll(r), Resume::MenuKeys);
  EXPECT_GE(shown.size(), 3u);
}

}  // namespace
}  // namespace vqx::test
