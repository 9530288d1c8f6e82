// The target picker: a drive from the drive menu, then its directories in a scrolling list
// of nine lines. F1 opens the highlighted directory, F2 its parent, Enter takes it; Esc goes
// back to the drive menu, which stays on screen underneath the whole time.

#include <array>

#include "browser/directory_reader.h"
#include "browser/drive_menu.h"
#include "fileops/target_dir.h"

namespace vqx {

namespace {

constexpr MessageBox ROOT_OPEN({13, 40, 4, 31}, Beep::Half, {14, 42, "ROOT DIRECTORY ALREADY OPEN"},
                               {15, 42, " PRESS ANY KEY TO CONTINUE "});
constexpr MessageBox NO_SUBDIRECTORIES({13, 40, 4, 36}, Beep::Full,
                                       {14, 42, "DIRECTORY HAS NO SUB-DIRECTORIES"},
                                       {15, 42, "   PRESS ANY KEY TO CONTINUE    "});
// The misspelling is the program's own.
constexpr MessageBox AT_ROOT({13, 40, 4, 33}, Beep::Half, {14, 42, "YOU ARE AT THE ROOT DIRCETORY"},
                             {15, 42, "  PRESS ANY KEY TO CONTINUE "});

constexpr int LINES = 9;
constexpr int FIRST_LINE_ROW = 11;
constexpr int LIST_COL = 46;
constexpr int LIST_WIDTH = 27;
constexpr std::string_view ALL_FILES = "*.*";

// What ends one picker window: a choice, Esc, or a parent read given up at its disk prompt
// (the window then stays under the drive menu's keys).
enum class PickerEnd { Chosen, Escaped, ParentReadCancelled };

// The drive entry heads a root's list: "C:\" and blanks.
bool isDriveEntry(std::string_view name) { return name.substr(1, 2) == ":\\"; }

// "C:\DOS\" for "C:\DOS\*.*".
std::string maskPrefix(std::string_view mask) {
  return std::string(mask.substr(0, mask.rfind('\\') + 1));
}

class PickerWindow {
 public:
  PickerWindow(FileOps& ops, FilePurpose purpose, CopyScope scope, std::string mask)
      : ops_(ops),
        ui_(ops.b.ui),
        model_(ops.b.model),
        purpose_(purpose),
        scope_(scope),
        mask_(std::move(mask)) {}

  PickerEnd run() {
    open();
    for (;;) {
      const Key key = ui_.waitKey();
      if (key == keys::UP) up();
      if (key == keys::DOWN) down();
      if (key == keys::PGUP) pageUp();
      if (key == keys::PGDN) pageDown();
      if (key == keys::ENTER && choose()) return PickerEnd::Chosen;
      if (key == keys::F1) openHighlighted();
      if (key == keys::F2 && !openParent()) return PickerEnd::ParentReadCancelled;
      if (key == keys::ESC) {
        ui_.boxes.close();
        return PickerEnd::Escaped;
      }
    }
  }

 private:
  int highlighted() const { return top_ + line_ - 1; }
  // A list that is empty (its directory went away since) has nothing to take or open.
  bool hasEntry() const { return highlighted() <= model_.pickCount; }

  void open() {
    const ColorPair box = ui_.roles.box;
    ui_.boxes.open(6, 45, 18, 29, box.attr(), PlainRows{10, 20});
    ui_.write(7, 47, "Highlight Directory Using", box);
    ui_.write(8, 47, "↑↓ Keys And Press  ◄─┘ If", box);
    ui_.write(9, 47, "  Target Or 'F1' To Open ", box);
    ui_.write(21, 47, " Press 'F2' For Previous ", box);
    ui_.write(22, 47, "Direct Or 'Esc' To Cancel", box);
    for (int row : {10, 20}) {
      ui_.write(row, 45, "╟", box);
      ui_.write(row, 73, "╢", box);
      ui_.write(row, LIST_COL, "───────────────────────────", ui_.roles.panel);
    }
    repaintFrom(1);
  }

  void paintLine(int line, bool highlighted) {
    const int entry = top_ + line - 1;
    const std::string text =
        entry <= model_.pickCount
            ? std::string(7, ' ') + model_.pickName(entry).field() + std::string(8, ' ')
            : std::string(LIST_WIDTH, ' ');
    ui_.write(FIRST_LINE_ROW + line - 1, LIST_COL, text,
              highlighted ? ui_.roles.bar : ui_.roles.panel);
  }

  void repaintFrom(int top) {
    top_ = top;
    line_ = 1;
    for (int line = 1; line <= LINES; ++line) paintLine(line, line == 1);
  }

  // The other eight lines move by one row as cells; only the new line is painted.
  void scroll(bool down) {
    const ScreenBlock moved = ui_.screen.saveBlock(down ? FIRST_LINE_ROW : FIRST_LINE_ROW + 1,
                                                   LIST_COL, LINES - 1, LIST_WIDTH);
    ui_.screen.putBlock(down ? FIRST_LINE_ROW + 1 : FIRST_LINE_ROW, LIST_COL, moved);
  }

  void up() {
    if (highlighted() == 1) {
      ui_.beep(Beep::Full);
      return;
    }
    paintLine(line_, false);
    if (line_ == 1) {
      scroll(true);
      --top_;
    } else {
      --line_;
    }
    paintLine(line_, true);
  }

  void down() {
    if (highlighted() >= model_.pickCount) {
      ui_.beep(Beep::Full);
      return;
    }
    paintLine(line_, false);
    if (line_ == LINES) {
      scroll(false);
      ++top_;
    } else {
      ++line_;
    }
    paintLine(line_, true);
  }

  void pageUp() {
    if (top_ == 1) {
      ui_.beep(Beep::Half);
      return;
    }
    repaintFrom(std::max(1, top_ - LINES));
  }

  void pageDown() {
    if (top_ + LINES > model_.pickCount) {
      ui_.beep(Beep::Half);
      return;
    }
    repaintFrom(top_ + LINES);
  }

  bool choose() {
    if (!hasEntry()) {
      ui_.beep(Beep::Full);
      return false;
    }
    const std::string name = model_.pickName(highlighted()).str();
    const std::string candidate = isDriveEntry(name) ? name.substr(0, 2) : maskPrefix(mask_) + name;
    if (refusedAsSourceDir(ops_, purpose_, scope_, candidate)) {
      ui_.tell(SOURCE_IS_TARGET);
      return false;
    }
    ops_.targetDir = candidate;
    return true;
  }

  // A read given up, or a directory without subdirectories, leaves the list as it was: the
  // entries are put back too, so every line on screen still names what it shows.
  void openHighlighted() {
    if (!hasEntry()) {
      ui_.beep(Beep::Full);
      return;
    }
    const std::string name = model_.pickName(highlighted()).str();
    if (isDriveEntry(name)) {
      ui_.tell(ROOT_OPEN);
      return;
    }
    const std::string mask = maskPrefix(mask_) + name + "\\" + std::string(ALL_FILES);
    saved_ = model_.pickList;
    const int savedCount = model_.pickCount;
    const ReadResult read = readDirectory(ops_.b, mask, ReadMode::SubdirsOnly);
    if (read != ReadResult::Cancelled && model_.pickCount > 0) {
      mask_ = mask;
      repaintFrom(1);
      return;
    }
    if (read != ReadResult::Cancelled) ui_.tell(NO_SUBDIRECTORIES);
    model_.pickList = saved_;
    model_.pickCount = savedCount;
  }

  // false when the parent's read was given up.
  bool openParent() {
    if (DirectoryModel::isRootMask(mask_)) {
      ui_.tell(AT_ROOT);
      return true;
    }
    const std::string dir = mask_.substr(0, mask_.size() - ALL_FILES.size() - 1);
    const std::string mask = maskPrefix(dir) + std::string(ALL_FILES);
    if (readDirectory(ops_.b, mask, ReadMode::SubdirsOnly) == ReadResult::Cancelled) return false;
    mask_ = mask;
    repaintFrom(1);
    return true;
  }

  FileOps& ops_;
  Ui& ui_;
  DirectoryModel& model_;
  FilePurpose purpose_;
  CopyScope scope_;
  std::string mask_;
  int top_ = 1;
  int line_ = 1;
  std::array<DirEntry, MAX_DIR_ENTRIES> saved_{};
};

}  // namespace

TargetChoice pickTargetDir(FileOps& ops, FilePurpose purpose, CopyScope scope) {
  Browser& b = ops.b;
  DriveMenu drives(b.ui);
  DriveChoice choice = drives.open(false, 0);
  for (;;) {
    if (choice.kind != DriveChoice::Kind::Drive) {
      b.ui.boxes.closeAll();
      return TargetChoice::Cancelled;
    }
    const std::string mask = choice.drive + "\\" + std::string(ALL_FILES);
    if (readDirectory(b, mask, ReadMode::SubdirsOnly) != ReadResult::Cancelled) {
      PickerWindow window(ops, purpose, scope, mask);
      if (window.run() == PickerEnd::Chosen) return TargetChoice::Chosen;
    }
    choice = drives.keys();
  }
}

}  // namespace vqx
