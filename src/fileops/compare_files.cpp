// The compare engine: one pair of files open at a time, both read-only, inside one directory
// search. Each DOS call is a named state of the walk, and Enter at the disk prompt resumes
// exactly that state; Esc there, between pairs or at a missing target ends the walk with the
// summary of the pairs finished so far.
//
// The pair is read a span of whole compare blocks at a time and a span that agrees is done
// in one step; only where it differs does the walk look closer. Since a read comes back
// short only at the end of a file, this reports the positions, lengths and counts of a walk
// that reads and compares one compare block at a time.

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "dos/dos_path.h"
#include "fileops/compare.h"
#include "fileops/pair_window.h"
#include "prompts/disk_prompts.h"
#include "prompts/disk_steps.h"
#include "screen/box_scope.h"
#include "screen/number_format.h"

namespace vqx {

namespace {

constexpr MessageBox compareWindow(CopyScope scope) {
  return MessageBox({8, 3, 10, 76}, Beep::None, {9, 34, "Comparing File"},
                    {16, 31, scope == CopyScope::DirectoryFiles ? "(Press 'Esc' To Cancel)" : ""});
}

constexpr std::string_view DIFFERENT_AT = "FILES DIFFERENT AT POSITION ";
constexpr MessageBox LENGTH_DIFFERS({16, 21, 4, 29}, Beep::Full,
                                    {17, 23, " FILES DIFFERENT LENGTH"},
                                    {18, 23, "PRESS ANY KEY TO CONTINUE"});
constexpr MessageBox SINGLE_TARGET_MISSING({16, 21, 4, 35}, Beep::Full,
                                           {17, 23, "   TARGET FILE DOES NO EXIST"},
                                           {18, 23, "PRESS ANY KEY TO CANCEL COMPARE"});
// A missing target in a directory walk; only a removable drive offers another disk.
constexpr BoxText TARGET_MISSING{17, 29, "TARGET FILE DOES NO EXIST"};
constexpr BoxText SKIP_TO_NEXT{18, 26, "PRESS ◄─┘ TO SKIP TO NEXT FILE"};
constexpr std::string_view CANCEL_COMPARE = "OR 'Esc' TO CANCEL COMPARE PROCESS";
constexpr MessageBox FIXED_TARGET_MISSING({16, 21, 6, 41}, Beep::Full, TARGET_MISSING, SKIP_TO_NEXT,
                                          {19, 24, CANCEL_COMPARE});
constexpr MessageBox REMOVABLE_TARGET_MISSING({16, 21, 6, 41}, Beep::Full, TARGET_MISSING,
                                              SKIP_TO_NEXT,
                                              {19, 23, "'F1' TO INSERT NEW DISK AND TRY AGAIN"},
                                              {20, 24, CANCEL_COMPARE});

// Where the walk stands. The DOS calls among them are the retry points of the disk prompt.
enum class CompareState {
  FindFirst,
  FindNext,
  NextPair,
  OpenSource,
  OpenTarget,
  ReadSource,
  ReadTarget,
  CompareBlock,
  EndOfPair,
  PairDone,
  Summary,
};

class CompareWalk {
 public:
  CompareWalk(FileOps& ops, const FileJob& job)
      : ops_(ops), ui_(ops.b.ui), dos_(ops.b.dos), job_(job), scope_(job.scope()) {}

  CompareCount run() {
    showPairWindow(ui_, compareWindow(scope_), job_.source.dir, job_.targetDir);
    CompareState state =
        scope_ == CopyScope::DirectoryFiles ? CompareState::FindFirst : CompareState::NextPair;
    while (state != CompareState::Summary) state = step(state);
    showSummary();
    return count_;
  }

 private:
  CompareState step(CompareState state) {
    switch (state) {
      case CompareState::FindFirst:
      case CompareState::FindNext:
        return find(state);
      case CompareState::NextPair:
        return nextPair();
      case CompareState::OpenSource:
        return openSource();
      case CompareState::OpenTarget:
        return openTarget();
      case CompareState::ReadSource:
        return readBlock(*source_, ops_.sourceBlock, sourceRead_, CompareState::ReadSource,
                         CompareState::ReadTarget);
      case CompareState::ReadTarget:
        return readBlock(*target_, ops_.targetBlock, targetRead_, CompareState::ReadTarget,
                         CompareState::CompareBlock);
      case CompareState::CompareBlock:
        return compareBlock();
      case CompareState::EndOfPair:
        return endOfPair();
      case CompareState::PairDone:
        return pairDone();
      case CompareState::Summary:
        break;
    }
    return CompareState::Summary;
  }

  CompareState find(CompareState call) {
    const FindStep step =
        call == CompareState::FindFirst
            ? findFirstWhere(ui_, dos_, job_.source.searchSpec, searchattr::LISTING,
                             isDirectoryEntry, diskReadPrompt)
            : findNextWhere(ui_, dos_, isDirectoryEntry, diskReadPrompt);
    if (step != FindStep::Found) return CompareState::Summary;
    // Copied: the prompts of the pair must not depend on the find data area.
    entryName_ = dos_.lastFind().name;
    return CompareState::NextPair;
  }

  CompareState nextPair() {
    if (ui_.keyboard.escTyped()) return CompareState::Summary;
    sourceName_ = job_.single ? job_.single->sourceName.str() : entryName_;
    targetName_ = job_.single ? job_.single->targetName.str() : entryName_;
    showPairNames(ui_, sourceName_, targetName_);
    sourcePath_ = joinPath(job_.source.dir, sourceName_);
    return CompareState::OpenSource;
  }

  CompareState openSource() {
    const DosReply<uint16_t> opened = dos_.openHandle(sourcePath_, OpenMode::Read);
    if (!opened.ok()) return diskFault(CompareState::OpenSource);
    source_ = opened.value;
    return CompareState::OpenTarget;
  }

  CompareState openTarget() {
    // The copy target of the source: a different host file that merely shows the same
    // alias in the target directory is never compared instead.
    const DosReply<uint16_t> opened =
        dos_.openCopyTarget(sourcePath_, job_.targetDir, targetName_, OpenMode::Read);
    if (opened.status.error == doserr::FILE_NOT_FOUND) {
      closePair();
      return missingTarget();
    }
    if (!opened.ok()) return diskFault(CompareState::OpenTarget);
    target_ = opened.value;
    bytesCompared_ = 0;
    sourceRead_ = targetRead_ = 0;
    pairDiffers_ = lengthDiffers_ = false;
    return CompareState::ReadSource;
  }

  // One read into the span; the span is full, or the file is at its end, after a short one.
  CompareState readBlock(uint16_t handle, std::string& block, std::size_t& filled,
                         CompareState retryAt, CompareState next) {
    const std::size_t wanted = readSize(filled);
    const DosReply<uint16_t> read = dos_.readToBuffer(
        handle, std::span<uint8_t>(reinterpret_cast<uint8_t*>(block.data()) + filled, wanted));
    if (!read.ok()) return diskFault(retryAt);
    filled += read.value;
    return read.value == wanted && filled < COMPARE_SPAN_SIZE ? retryAt : next;
  }

  // A pair's first read takes one compare block: most small files end within it, and the
  // walk's first calls on a pair stay those of one block at a time.
  std::size_t readSize(std::size_t filled) const {
    if (bytesCompared_ == 0 && filled == 0) return COMPARE_BLOCK_SIZE;
    return std::min(COMPARE_READ_SIZE, COMPARE_SPAN_SIZE - filled);
  }

  CompareState compareBlock() {
    if (sourceRead_ != targetRead_) lengthDiffers_ = true;
    const std::size_t n = std::min(sourceRead_, targetRead_);
    if (n == 0) return CompareState::EndOfPair;
    bytesCompared_ += n;
    const std::span<const char> source(ops_.sourceBlock.data(), n);
    const std::span<const char> target(ops_.targetBlock.data(), n);
    for (std::size_t at = nextDifference(source, target, 0); at < n;
         at = nextDifference(source, target, at + 1)) {
      pairDiffers_ = true;
      // Esc gives the pair up as it stands: no length check follows.
      if (!reportPosition(bytesCompared_ - n + at + 1)) return CompareState::PairDone;
    }
    if (n < COMPARE_SPAN_SIZE) return CompareState::EndOfPair;
    sourceRead_ = targetRead_ = 0;
    return CompareState::ReadSource;
  }

  // True to look for further differences.
  bool reportPosition(uint64_t position) {
    const std::string text = std::string(DIFFERENT_AT) + positionField(position);
    const MessageBox box({16, 20, 5, 44}, Beep::Full, {17, 22, text},
                         {18, 22, "PRESS ◄─┘ TO COMPARE REMAINING POSITIONS"},
                         {19, 22, "      OR 'Esc' TO SKIP THESE FILES"});
    return ui_.retryOrCancel(box) == keys::ENTER;
  }

  CompareState endOfPair() {
    if (lengthDiffers_) {
      pairDiffers_ = true;
      ui_.tell(LENGTH_DIFFERS);
    }
    return CompareState::PairDone;
  }

  CompareState pairDone() {
    closePair();
    if (pairDiffers_)
      ++count_.pairsNotEqual;
    else
      ++count_.pairsEqual;
    return scope_ == CopyScope::DirectoryFiles ? CompareState::FindNext : CompareState::Summary;
  }

  // A missing target counts neither way.
  CompareState missingTarget() {
    if (scope_ == CopyScope::SingleFile) {
      ui_.tell(SINGLE_TARGET_MISSING);
      return CompareState::Summary;
    }
    const Key key = isRemovableDrive(job_.targetDir)
                        ? ui_.choose(REMOVABLE_TARGET_MISSING, {keys::ENTER, keys::ESC, keys::F1})
                        : ui_.retryOrCancel(FIXED_TARGET_MISSING);
    if (key == keys::ENTER) return CompareState::FindNext;
    if (key == keys::F1) {
      dos_.removableDisksMayChange();
      return CompareState::NextPair;  // another disk is in the drive now
    }
    return CompareState::Summary;
  }

  CompareState diskFault(CompareState retryAt) {
    if (diskReadPrompt(ui_) == keys::ENTER) return retryAt;
    closePair();
    return CompareState::Summary;
  }

  // Errors are of no concern here: nothing was written.
  void closePair() {
    for (std::optional<uint16_t>* handle : {&source_, &target_}) {
      if (*handle) dos_.closeHandle(**handle);
      handle->reset();
    }
  }

  void showSummary() {
    const std::string equal =
        "    FILES COMPARED EQUAL - " + formatNumber(count_.pairsEqual, "#,###");
    const std::string notEqual =
        "FILES COMPARED NOT EQUAL - " + formatNumber(count_.pairsNotEqual, "#,###");
    ui_.tell(MessageBox({14, 20, 8, 36}, Beep::Full, {15, 22, "   COMPARE PROCESS COMPLETE"},
                        {17, 22, equal}, {18, 22, notEqual},
                        {20, 22, "   PRESS ANY KEY TO CONTINUE"}));
  }

  FileOps& ops_;
  Ui& ui_;
  DosServices& dos_;
  const FileJob& job_;
  const CopyScope scope_;
  CompareCount count_;
  std::string entryName_;
  std::string sourceName_;
  std::string targetName_;
  std::string sourcePath_;
  std::optional<uint16_t> source_;
  std::optional<uint16_t> target_;
  std::size_t sourceRead_ = 0;
  std::size_t targetRead_ = 0;
  uint64_t bytesCompared_ = 0;
  bool pairDiffers_ = false;
  bool lengthDiffers_ = false;
};

}  // namespace

CompareCount compareFiles(FileOps& ops, const FileJob& job) {
  const BoxScope boxes(ops.b.ui.boxes);
  return CompareWalk(ops, job).run();
}

}  // namespace vqx
