// The path window: its proposal, the checks of a typed path with their messages, the
// same-directory rule by text and by host identity, and making a missing path.

#include <gtest/gtest.h>

#include "fileops/target_dir.h"
#include "support/fileops_rig.h"

namespace vqx::test {
namespace {

constexpr Key Y = Key::ch('Y');
constexpr Key N = Key::ch('N');

// The field as the editor holds it: 64 columns, blank-padded.
std::string field(std::string_view text) {
  std::string f(text);
  // Padding counts bytes, so this holds for ASCII paths; a longer text would be cut to 64.
  f.resize(64, ' ');
  return f;
}

std::string rule(int width) {
  std::string line;
  // Appended piece by piece because the line character takes several bytes; width is thus a number
  // of cells.
  for (int i = 0; i < width; ++i) line += "─";
  return line;
}

// The defaults stand for copying a whole directory, the case in which the source directory is
// refused whatever the target name is.
std::optional<TargetChoice> choose(FileOpsRig& r, FilePurpose purpose = FilePurpose::Copy,
                                   CopyScope scope = CopyScope::DirectoryFiles) {
  return r.run([&] { return chooseTargetDir(r.ops, purpose, scope); });
}

// A rig with its source directory C:\SRC open in the lists.
void prepare(FileOpsRig& r) {
  r.c().makeDir("SRC");
  r.c().makeDir("DST");
  r.show();
  r.ops.sourceDir = "C:\\SRC";
}

TEST(TargetPath, WindowProposesTheLastTarget) {
  struct Case {
    std::string targetDir;
    std::string shown;
  };
  // A root is held without its backslash and shown with it, so C: appears as C:\. The last path
  // has 73 characters against the field's 64, so it falls back to the drive instead of being cut
  // in the middle.
  const Case cases[] = {
      {"", "C:\\"},
      {"C:", "C:\\"},
      {"A:\\BACKUP", "A:\\BACKUP"},
      {"A:\\" + std::string(70, 'X'), "A:\\"},  // too long for the field: only its drive
  };
  for (const Case& c : cases) {
    FileOpsRig r;
    prepare(r);
    r.ops.targetDir = c.targetDir;
    // The frame is 68 cells wide, columns 7 to 74, with one blank inside each border, which leaves
    // columns 9 to 72 for the field. The cursor waits behind the proposal, at column 12 for C:\.
    r.keys
        .then([&] {
          EXPECT_EQ(r.text(11, 6, 69),
                    "Enter Target Drive And Path And Press ◄─┘ Or Press 'F1' For Selection");
          EXPECT_EQ(r.text(12, 7, 68), "┌" + rule(66) + "┐");
          EXPECT_EQ(r.text(14, 7, 68), "└" + rule(66) + "┘");
          EXPECT_EQ(r.text(13, 7, 2), "│ ");
          EXPECT_EQ(r.text(13, 73, 2), " │");
          EXPECT_EQ(r.text(15, 30, 21), "Press 'Esc' To Cancel");
          EXPECT_EQ(r.text(13, 9, 64), field(c.shown)) << c.targetDir;
          EXPECT_EQ(r.screen.video().cursorCol(), 9 + static_cast<int>(c.shown.size()))
              << c.targetDir;
        })
        .press(keys::ESC);
    EXPECT_EQ(choose(r), TargetChoice::Cancelled);
    EXPECT_EQ(r.ops.targetDir, c.targetDir) << "a cancelled choice keeps the old target";
    EXPECT_EQ(r.boxes.depth(), 0);
  }
}

TEST(TargetPath, SyntaxScanAndTheTypedDirectory) {
  struct Case {
    const char* typed;
    bool valid;
    const char* dir;  // the directory a valid path names
  };
  // A part may have eight characters, then one dot and three more: ABCDEFGH.ABC passes, while nine
  // letters, a four-letter extension, a second dot, an empty part or a part of dots alone fails. A
  // closing backslash is accepted and dropped from the directory.
  const Case cases[] = {
      {"C:\\", true, "C:"},
      {"C:\\DOS\\", true, "C:\\DOS"},
      {"C:\\DOS UTIL", true, "C:\\DOS"},
      {"C:\\DOS A..B", true, "C:\\DOS"},  // after the first blank nothing counts
      {"C:\\ABCDEFGH.ABC\\X", true, "C:\\ABCDEFGH.ABC\\X"},
      {"C:\\A.B\\C.D\\E", true, "C:\\A.B\\C.D\\E"},
      {"C:\\\\DOS", false, ""},
      {"C:\\DOS\\\\X", false, ""},
      {"C:\\.\\DOS", false, ""},
      {"C:\\..", false, ""},
      {"C:\\TOOLONGNAME", false, ""},
      {"C:\\DOS.ABCD", false, ""},
      {"C:\\A.B.C", false, ""},
      {"C:\\OK\\NINECHARS", false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(targetPathSyntaxValid(field(c.typed)), c.valid) << c.typed;
    // The directory is taken only from a path that passed the scan, so for the invalid cases dir
    // is a mere filler.
    if (c.valid) {
      EXPECT_EQ(typedTargetDir(field(c.typed)), c.dir) << c.typed;
    }
  }
  // A full field has no blank to end it.
  const std::string full = "C:\\" + std::string(61, 'A');
  EXPECT_EQ(typedTargetDir(full), full);
}

// The source directory is also E:\ (another drive over the same host directory) and
// C:\LINK (a symbolic link).
TEST(TargetPath, SameDirectoryRuleByTextAndByHostIdentity) {
  // Declared before the rig so that it is destroyed after it: the drive mapping and both links
  // point into this directory.
  TempDir source;
  FileOpsRig r({DriveMapping{'E', source.path().string()}});
  // SRC is itself a link, so C:\SRC, C:\LINK and E: are three different texts for one host
  // directory, and comparing texts alone would find only the first.
  std::filesystem::create_directory_symlink(source.path(), r.c() / "SRC");
  std::filesystem::create_directory_symlink(source.path(), r.c() / "LINK");
  r.c().makeDir("OTHER");
  r.ops.sourceDir = "C:\\SRC";
  struct Case {
    FilePurpose purpose;
    CopyScope scope;
    const char* candidate;
    const char* targetName;
    bool refused;
  };
  constexpr auto COPY = FilePurpose::Copy;
  constexpr auto MOVE = FilePurpose::Move;
  constexpr auto COMPARE = FilePurpose::Compare;
  constexpr auto ALL = CopyScope::DirectoryFiles;
  constexpr auto ONE = CopyScope::SingleFile;
  // Outside the source directory nothing is refused, not even its parent C:. Inside it, a move is
  // refused even under a new name, and so is a copy of all files. Copying or comparing a single
  // file is refused only when the target name is A.TXT too, so B.TXT in C:\SRC passes.
  const Case cases[] = {
      {COPY, ALL, "C:\\SRC", "A.TXT", true},     {COPY, ALL, "E:", "A.TXT", true},
      {MOVE, ALL, "C:\\LINK", "A.TXT", true},    {COMPARE, ALL, "C:\\OTHER", "A.TXT", false},
      {COPY, ALL, "C:", "A.TXT", false},         {COPY, ONE, "C:\\SRC", "B.TXT", false},
      {COPY, ONE, "E:", "A.TXT", true},          {COPY, ONE, "C:\\LINK", "B.TXT", false},
      {COMPARE, ONE, "C:\\SRC", "B.TXT", false}, {COMPARE, ONE, "C:\\SRC", "A.TXT", true},
      {MOVE, ONE, "C:\\SRC", "B.TXT", true},     {MOVE, ONE, "E:", "B.TXT", true},
      {MOVE, ONE, "C:\\OTHER", "A.TXT", false},
  };
  for (const Case& c : cases) {
    // Both names are set for every case, but the directory-wide cases are decided without them.
    r.ops.sourceName = DosName("A.TXT");
    r.ops.targetName = DosName(c.targetName);
    EXPECT_EQ(refusedAsSourceDir(r.ops, c.purpose, c.scope, c.candidate), c.refused)
        << c.candidate << " " << static_cast<int>(c.purpose) << " " << static_cast<int>(c.scope)
        << " " << c.targetName;
  }
}

// Each refusal is a message that the next key removes; that key is then the editor's.
TEST(TargetPath, RefusalsOfATypedPath) {
  struct Case {
    const char* what;
    FilePurpose purpose;
    std::vector<Key> keys;
    int row;
    int col;
    const char* message;
  };
  // Turns a text into its keys and the closing Enter. The keys follow the proposed C:\, so \DST
  // makes C:\\DST, which fails on the empty part between the backslashes.
  auto typed = [](std::string_view text) {
    std::vector<Key> k;
    for (char ch : text) k.push_back(Key::ch(static_cast<uint8_t>(ch)));
    k.push_back(keys::ENTER);
    return k;
  };
  const Case cases[] = {
      {"blank drive",
       FilePurpose::Copy,
       {keys::BACKSPACE, keys::ENTER},
       16,
       27,
       "SOMETHING MUST BE ENTERED "},
      {"syntax", FilePurpose::Copy, typed("\\DST"), 16, 16, "   INVALID TARGET PATH"},
      {"the source", FilePurpose::Move, typed("SRC\\"), 16, 16,
       "SOURCE AND TARGET DIRECTORIES CANNOT BE THE SAME"},
      {"missing for compare", FilePurpose::Compare, typed("NOPE"), 16, 16,
       "TARGET PATH DOES NOT EXIST"},
      {"an unmapped drive",
       FilePurpose::Copy,
       {keys::BACKSPACE, Key::ch('q'), keys::ENTER},
       16,
       16,
       "   INVALID TARGET PATH"},
  };
  for (const Case& c : cases) {
    FileOpsRig r;
    prepare(r);
    for (Key k : c.keys) r.keys.press(k);
    r.keys
        .then([&] {
          EXPECT_EQ(r.text(c.row, c.col, static_cast<int>(std::string_view(c.message).size())),
                    c.message)
              << c.what;
        })
        // Typed into the field: the message goes, then editing goes on as typed.
        .press(Key::ch('x'))
        .then([&] {
          // One box left means that the message is closed while the path window is still open. The
          // cells read next lie just left of that window's Esc line, which starts at column 30.
          EXPECT_EQ(r.boxes.depth(), 1) << c.what;
          EXPECT_EQ(r.text(15, 25, 5), "     ") << c.what;
        })
        .press(keys::ESC);
    EXPECT_EQ(choose(r, c.purpose), TargetChoice::Cancelled) << c.what;
    EXPECT_EQ(r.ops.targetDir, "") << c.what;
    // Comparing needs a target that is already there, so a missing path is reported without an
    // offer to create it.
    EXPECT_FALSE(r.exists("nope")) << c.what;
  }
}

TEST(TargetPath, AnExistingPathIsTaken) {
  struct Case {
    const char* typed;
    const char* target;
  };
  for (const Case& c : {Case{"DST\\", "C:\\DST"}, Case{"", "C:"}}) {
    FileOpsRig r;
    prepare(r);
    r.keys.type(c.typed).press(keys::ENTER);
    EXPECT_EQ(choose(r), TargetChoice::Chosen) << c.typed;
    EXPECT_EQ(r.ops.targetDir, c.target);
  }
}

// Typing "A:\NEW\SUB" on an empty floppy and answering the creation question.
TEST(TargetPath, MissingPathMadeOnRequest) {
  struct Case {
    const char* what;
    bool fileInTheWay;
    Key answer;
    TargetChoice choice;
    const char* message;  // shown after the answer, or nothing
  };
  const Case cases[] = {
      {"two levels made", false, Key::ch('y'), TargetChoice::Chosen, nullptr},
      {"refused", false, N, TargetChoice::Cancelled, nullptr},
      {"a file in the way", true, Y, TargetChoice::Cancelled,
       "FILE WITH THIS PATH EXISTS - TRY ANOTHER"},
  };
  for (const Case& c : cases) {
    TempDir floppy;
    FileOpsRig r({DriveMapping{'A', floppy.path().string()}});
    prepare(r);
    // A file holds the name of the first level, so no directory can be made there, although the
    // path is first reported as missing like the others.
    if (c.fileInTheWay) floppy.write("NEW", "keep");
    // The backspace clears the proposed drive letter and A replaces it, with the colon and
    // backslash kept, so the text typed next completes A:\NEW\SUB.
    r.keys.press({keys::BACKSPACE, Key::ch('A')})
        .type("NEW\\SUB")
        .press(keys::ENTER)
        .then([&] {
          EXPECT_EQ(r.text(16, 15, 27), "   PATH NOT ON TARGET DRIVE") << c.what;
          EXPECT_EQ(r.text(17, 15, 31), " DO YOU WANT IT CREATED? (Y/N) ") << c.what;
        })
        .press({keys::ESC, keys::ENTER, c.answer});  // only Y and N answer
    if (c.message) r.keys.then([&] { EXPECT_EQ(r.text(16, 16, 40), c.message) << c.what; });
    // Neither a refusal nor the file message ends the choice: the path window is still waiting,
    // and this Esc is what cancels it.
    if (c.choice == TargetChoice::Cancelled) r.keys.press(keys::ESC);
    EXPECT_EQ(choose(r), c.choice) << c.what;
    if (c.choice == TargetChoice::Chosen) {
      EXPECT_EQ(r.ops.targetDir, "A:\\NEW\\SUB");
      EXPECT_TRUE(std::filesystem::is_directory(floppy / "new/sub"));
    } else {
      EXPECT_EQ(r.ops.targetDir, "") << c.what;
      // The file in the way is NEW in capitals on the host, so on a host that tells case apart
      // this looks for a created directory and does not find the file. The file's contents are
      // checked separately below.
      EXPECT_FALSE(std::filesystem::exists(floppy / "new")) << c.what;
    }
    if (c.fileInTheWay) {
      EXPECT_EQ(floppy.read("NEW"), "keep");
    }
  }
}

// A fault while probing the typed path: Enter probes again, Esc goes back to editing.
TEST(TargetPath, DiskPromptWhileProbing) {
  for (const Key answer : {keys::ENTER, keys::ESC}) {
    FileOpsRig r;
    prepare(r);
    // One failed open is enough for both answers: after Enter the second probe finds DST, and
    // after Esc no further probe is made.
    r.drives.kernel->injectFault(FaultRule{DosCall::Open, 'C', Fault::NotReady, 0, 1});
    r.keys.type("DST")
        .press(keys::ENTER)
        .then(
            [&] { EXPECT_EQ(r.text(12, 10, 45), "DISK NOT READY - PLEASE CORRECT AND PRESS ◄─┘"); })
        .press(answer);
    // The typed path must still be in the field after the prompt is left, and a second Esc is then
    // needed to cancel the window itself.
    if (answer == keys::ESC)
      r.keys.then([&] { EXPECT_EQ(r.text(13, 9, 64), field("C:\\DST")); }).press(keys::ESC);
    EXPECT_EQ(choose(r), answer == keys::ENTER ? TargetChoice::Chosen : TargetChoice::Cancelled);
  }
}

// Faults while making C:\X\Y\Z: a refused make (write-protected) starts the checks again
// from the first level, so the level made before is found and not made twice.
TEST(TargetPath, MakeTargetPathDiskPrompts) {
  struct Case {
    const char* what;
    FaultRule fault;
    Key answer;
    MakePathResult result;
    // The empty text means that nothing was made; it is tested before use, since appending it to
    // the drive's path would name the drive's own directory.
    const char* madeLevels;  // host paths left behind
  };
  // The write fault lets one make pass and refuses the next: X is made and Y fails. Enter then
  // finds X and makes Y and Z, while Esc leaves X behind, as nothing is rolled back. The open
  // fault strikes the first probe, so Esc there leaves nothing.
  const Case cases[] = {
      {"make refused, Enter",
       {DosCall::MakeDir, 'C', Fault::WriteProtected, 1, 1},
       keys::ENTER,
       MakePathResult::PathReady,
       "x/y/z"},
      {"make refused, Esc",
       {DosCall::MakeDir, 'C', Fault::WriteProtected, 1, 1},
       keys::ESC,
       MakePathResult::PathCancelled,
       "x"},
      {"probe not ready, Enter",
       {DosCall::Open, 'C', Fault::NotReady, 0, 1},
       keys::ENTER,
       MakePathResult::PathReady,
       "x/y/z"},
      {"probe not ready, Esc",
       {DosCall::Open, 'C', Fault::NotReady, 0, 1},
       keys::ESC,
       MakePathResult::PathCancelled,
       ""},
  };
  for (const Case& c : cases) {
    FileOpsRig r;
    r.drives.kernel->injectFault(c.fault);
    // The fault decides the prompt, and with it the place to read: 36 cells from column 15 for a
    // refused make, 45 from column 10 for a failed probe.
    const bool writePrompt = c.fault.fault == Fault::WriteProtected;
    const std::string prompt = writePrompt ? "DISK NOT READY OR IS WRITE PROTECTED"
                                           : "DISK NOT READY - PLEASE CORRECT AND PRESS ◄─┘";
    r.keys
        .then([&] {
          EXPECT_EQ(r.text(12, writePrompt ? 15 : 10, writePrompt ? 36 : 45), prompt) << c.what;
        })
        .press(c.answer);
    // Called directly, without the path window, so Esc at the disk prompt ends the call at once
    // and no further key is needed.
    EXPECT_EQ(r.run([&] { return makeTargetPath(r.browser, "C:\\X\\Y\\Z"); }), c.result) << c.what;
    EXPECT_EQ(r.exists("x"), *c.madeLevels != '\0') << c.what;
    if (*c.madeLevels) {
      EXPECT_TRUE(r.exists(c.madeLevels)) << c.what;
    }
    // In both cancelled cases the second level was never reached or was refused, so no directory
    // may exist below X.
    if (c.result == MakePathResult::PathCancelled) {
      EXPECT_FALSE(r.exists("x/y")) << c.what;
    }
  }
}

TEST(TargetPath, MakeTargetPathOnAWriteProtectedDisk) {
  TempDir floppy;
  // The protection belongs to the drive and does not wear off like an injected fault, so Enter
  // only brings the same prompt back and Esc is the way out.
  FileOpsRig r({DriveMapping{'A', floppy.path().string(), true}});
  r.keys.then([&] { EXPECT_EQ(r.text(12, 15, 36), "DISK NOT READY OR IS WRITE PROTECTED"); })
      .press(keys::ENTER)
      .press(keys::ESC);
  EXPECT_EQ(r.run([&] { return makeTargetPath(r.browser, "A:\\NEW"); }),
            MakePathResult::PathCancelled);
  EXPECT_FALSE(std::filesystem::exists(floppy / "new"));
}

}  // namespace
}  // namespace vqx::test
