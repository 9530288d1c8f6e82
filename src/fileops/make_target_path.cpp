// Making a missing target path one level after another: the levels that exist are found
// first, then the missing ones are made from the first of them down. A level that cannot be
// made because a file has its name is reported, not retried; the levels made before it stay.

#include <vector>

#include "dos/dos_path.h"
#include "fileops/target_dir.h"
#include "prompts/disk_prompts.h"

namespace vqx {

namespace {

// "A:\X\Y\Z" has the levels A:\X, A:\X\Y and A:\X\Y\Z; a root is its only level.
std::vector<std::string> pathLevels(std::string_view path) {
  std::vector<std::string> levels;
  for (std::size_t cut = path.find('\\', 3); cut != std::string_view::npos;
       cut = path.find('\\', cut + 1))
    levels.emplace_back(path.substr(0, cut));
  levels.emplace_back(path);
  return levels;
}

// Levels are probed by opening a file inside them. Access denied answers too: something of
// that name is there to be gone through, as far as a probe can tell.
bool levelExists(FileError probe) {
  return probe == FileError::None || probe == FileError::FileNotFound ||
         probe == FileError::AccessDenied;
}

Key promptFor(Ui& ui, FileError fault) {
  return fault == FileError::WriteProtected ? diskWritePrompt(ui) : diskReadPrompt(ui);
}

enum class LevelStep { Made, Blocked, Cancelled, Restart };

LevelStep makeLevel(Browser& b, const std::string& level) {
  for (;;) {
    const DosReply<> made = b.dos.makeDirectory(level);
    if (made.ok()) return LevelStep::Made;
    if (made.kind != FileError::CannotMakeDir)
      return promptFor(b.ui, made.kind) == keys::ENTER ? LevelStep::Restart : LevelStep::Cancelled;
    if (b.dos.probeOpen(level).ok()) return LevelStep::Blocked;
    if (diskWritePrompt(b.ui) != keys::ENTER) return LevelStep::Cancelled;
  }
}

}  // namespace

MakePathResult makeTargetPath(Browser& b, std::string_view path) {
  const std::vector<std::string> levels = pathLevels(path);
  for (;;) {
    std::size_t level = 0;
    FileError probe = FileError::None;
    for (; level < levels.size(); ++level) {
      probe = b.dos.probeOpen(joinPath(levels[level], "a.a")).kind;
      if (!levelExists(probe)) break;
    }
    if (level == levels.size()) return MakePathResult::PathReady;
    if (probe != FileError::PathNotFound) {
      if (promptFor(b.ui, probe) != keys::ENTER) return MakePathResult::PathCancelled;
      continue;
    }
    LevelStep step = LevelStep::Made;
    for (; level < levels.size() && step == LevelStep::Made; ++level)
      step = makeLevel(b, levels[level]);
    switch (step) {
      case LevelStep::Made:
        return MakePathResult::PathReady;
      case LevelStep::Blocked:
        return MakePathResult::PathBlockedByFile;
      case LevelStep::Cancelled:
        return MakePathResult::PathCancelled;
      case LevelStep::Restart:
        break;
    }
  }
}

}  // namespace vqx
