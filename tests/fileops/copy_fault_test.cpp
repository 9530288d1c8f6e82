// Fault safety: Copy All Files and Move All Files of 20 files (hidden ones, read-only
// targets, one larger than a chunk of a transfer), run again with one injected failure at
// each DOS call in turn (and a short write at each write and each transfer), answered once
// with Enter and once with Esc. After every run no byte of a source is lost, no partial
// target is left, and the counts the messages show are what is on disk.

#include <gtest/gtest.h>

#include <charconv>
#include <map>

#include "app/process_menus.h"
#include "browser/directory_reader.h"
#include "copy_rig.h"
#include "support/fake_frame.h"

namespace vqx::test {
namespace {

// Keys chosen from what the screen asks: Y to every question, the run's answer to every disk
// prompt, Enter to the path window and the messages. A screen it does not know ends the run.
class ScreenAnswers final : public KeySource {
 public:
  ScreenAnswers(const VideoMemory& video, Key diskAnswer)
      : video_(video), diskAnswer_(diskAnswer) {}

  std::optional<Key> poll() override { return std::nullopt; }
  std::optional<Key> wait(int) override {
    if (closed_) return std::nullopt;
    for (const Answer& a : answers()) {
      if (video_.text(a.row, a.col, static_cast<int>(a.text.size())) != a.text) continue;
      if (a.count) *a.count = countAfter(a.row, a.col + static_cast<int>(a.text.size()));
      if (++keys_ > 500) break;
      return a.key;
    }
    for (int row = 1; row <= VideoMemory::ROWS; ++row) unknownScreen += video_.rowText(row) + "\n";
    closed_ = true;
    return std::nullopt;
  }
  bool closed() const override { return closed_; }

  std::optional<uint32_t> copied;  // the last copy count shown
  std::optional<uint32_t> erased;
  std::string unknownScreen;

 private:
  struct Answer {
    int row;
    int col;
    std::string_view text;
    Key key;
    std::optional<uint32_t>* count = nullptr;
  };
  std::vector<Answer> answers() {
    const Key y = Key::ch('Y');
    return {
        {12, 15, "DISK NOT READY OR IS WRITE PROTECTED", diskAnswer_},
        {12, 10, "DISK NOT READY - PLEASE CORRECT", diskAnswer_},
        {12, 9, " CANNOT READ DISK", diskAnswer_},
        {11, 6, "Enter Target Drive And Path", keys::ENTER},
        {18, 18, "  FILE IS HIDDEN - OK TO COPY (Y/N)?", y},
        {18, 8, "FILE IS ON TARGET DISK AND IS READ ONLY", y},
        {19, 14, "TARGET DISK IS FULL - PRESS ANY KEY", keys::ENTER},
        {18, 12, "FILE IS READ ONLY - OK TO ERASE", y},
        {18, 12, " FILE IS HIDDEN - OK TO ERASE", y},
        {18, 16, "COPY COMPLETE - NUMBER OF FILES =", y, &copied},
        {18, 16, "PROCESS COMPLETE - NUMBER OF FILES COPIED =", keys::ENTER, &copied},
        {18, 12, "ERASE COMPLETE - NUMBER OF FILES =", keys::ENTER, &erased},
    };
  }
  uint32_t countAfter(int row, int col) const {
    const std::string text = video_.text(row, col, 12);
    uint32_t value = 0;
    std::from_chars(text.data() + text.find_first_not_of(' '), text.data() + text.size(), value);
    return value;
  }

  const VideoMemory& video_;
  Key diskAnswer_;
  bool closed_ = false;
  int keys_ = 0;
};

struct FaultRun {
  explicit FaultRun(Key diskAnswer) : answers(video, diskAnswer) {}
  VideoMemory video;
  RecordingDisplay display;
  ScreenAnswers answers;
  FixedClock clock;
  SilentSpeaker speaker;
  RecordingPrinter printer;
  DriveRig drives;
  Host host{video, display, answers, clock, speaker, *drives.kernel, printer};
  RunContext ctx{host};
  FakeFrame frame{ctx.ui};
  ProcessMenus menus{ctx};
  TempDir& c() { return drives.c; }
};

struct SourceFile {
  std::string name;
  std::string bytes;
  uint8_t attribute = 0;
  std::optional<std::string> oldTarget;  // a read-only target already there
};

std::vector<SourceFile> sourceFiles() {
  std::vector<SourceFile> files;
  for (int i = 0; i < 20; ++i) {
    SourceFile f{"FILE" + std::to_string(i) + ".DAT", patterned(100 + i * 37, i), 0, {}};
    if (i == 7) f.bytes = patterned(COPY_FIRST_CHUNK + 45000, i);  // two transfers
    if (i == 3) f.bytes.clear();
    if (i % 6 == 1) f.attribute = i == 7 ? 0x22 : 0x02;
    if (i == 13) f.attribute = 0x03;
    if (i == 10) f.attribute = 0x01;  // a read-only source: a read-only target, and a question
    if (i % 5 == 4) f.oldTarget = "old " + f.name;
    files.push_back(f);
  }
  return files;
}

// The invariants, checked after the run against the files as they were.
void checkFiles(FaultRun& run, const std::vector<SourceFile>& files, const std::string& label) {
  int complete = 0;
  int erased = 0;
  for (const SourceFile& f : files) {
    const bool source = run.c().exists("SRC/" + f.name);
    const bool target = run.c().exists("DST/" + f.name);
    const std::string targetBytes = target ? run.c().read("DST/" + f.name) : "";
    const bool isCopy = target && targetBytes == f.bytes;
    complete += isCopy;
    erased += !source;
    EXPECT_TRUE(!source || run.c().read("SRC/" + f.name) == f.bytes)
        << label << f.name << " source changed";
    EXPECT_TRUE(source || isCopy) << label << f.name << " erased without its copy";
    // A target is a complete copy, the old target untouched, or not there at all.
    EXPECT_TRUE(!target || isCopy || (f.oldTarget && targetBytes == *f.oldTarget))
        << label << f.name << " partial";
  }
  for (const auto& entry : std::filesystem::directory_iterator(run.c().path() / "DST")) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(std::any_of(files.begin(), files.end(),
                            [&](const SourceFile& f) { return f.name == name; }))
        << label << "a stray file " << name;
  }
  // A count shown is what is on disk; nothing is erased without its count.
  EXPECT_EQ(run.answers.copied.value_or(complete), static_cast<uint32_t>(complete)) << label;
  EXPECT_EQ(run.answers.erased.value_or(0), static_cast<uint32_t>(erased)) << label;
}

struct Trial {
  DirMenuItem item;
  Key answer;
};

// Runs the item with a fault; false once the fault was never met (past the last call).
bool runWithFault(const Trial& t, const FaultRule& fault, const std::string& label) {
  FaultRun run(t.answer);
  const std::vector<SourceFile> files = sourceFiles();
  for (const SourceFile& f : files) {
    run.c().write("SRC/" + f.name, f.bytes);
    if (f.attribute) run.ctx.dos.setAttributes("C:\\SRC\\" + f.name, f.attribute);
    if (f.oldTarget) {
      run.c().write("DST/" + f.name, *f.oldTarget);
      run.ctx.dos.setAttributes("C:\\DST\\" + f.name, dosattr::READ_ONLY);
    }
  }
  Browser& b = run.ctx.browser;
  b.model.searchMask = "C:\\*.*";
  readDirectory(b, b.model.searchMask, ReadMode::Browse);
  repaintPanels(b, run.frame);
  b.panel.cursorLine = 2;  // SRC, the only subdirectory
  run.ctx.fileOps.targetDir = "C:\\DST";
  run.drives.kernel->injectFault(fault);
  run.menus.drawDirectoryMenu();
  const bool returned = RunRig::runs([&] { run.menus.chooseDirectoryItem(t.item); });
  EXPECT_TRUE(returned && run.answers.unknownScreen.empty())
      << label << "a screen no answer fits:\n"
      << run.answers.unknownScreen;
  checkFiles(run, files, label);
  return run.drives.kernel->faultsMet() > 0;
}

class FaultSafety : public testing::TestWithParam<Trial> {};

TEST_P(FaultSafety, NoByteLostAtAnyFailure) {
  const Trial t = GetParam();
  int runs = 0;
  // Any call failing, then a write or a transfer storing less.
  const struct {
    DosCall call;
    Fault fault;
    const char* what;
  } kinds[] = {{DosCall::Any, Fault::NotReady, "call "},
               {DosCall::Write, Fault::ShortWrite, "short write "},
               {DosCall::Transfer, Fault::ShortWrite, "short transfer "}};
  for (const auto& kind : kinds) {
    for (int skip = 0;; ++skip) {
      const FaultRule fault{kind.call, 0, kind.fault, skip, 1};
      const std::string label = kind.what + std::to_string(skip) + ": ";
      ++runs;
      if (!runWithFault(t, fault, label) || HasFailure()) break;
    }
  }
  // One run per call of each kind the walk makes, and one more: every call failed once.
  EXPECT_GT(runs, 250);
}

INSTANTIATE_TEST_SUITE_P(CopyAndMove, FaultSafety,
                         testing::Values(Trial{DirMenuItem::CopyAllFiles, keys::ENTER},
                                         Trial{DirMenuItem::CopyAllFiles, keys::ESC},
                                         Trial{DirMenuItem::MoveAllFiles, keys::ENTER},
                                         Trial{DirMenuItem::MoveAllFiles, keys::ESC}),
                         [](const testing::TestParamInfo<Trial>& trial) {
                           return std::string(trial.param.item == DirMenuItem::CopyAllFiles
                                                  ? "Copy"
                                                  : "Move") +
                                  (trial.param.answer == keys::ENTER ? "Enter" : "Esc");
                         });

}  // namespace
}  // namespace vqx::test
