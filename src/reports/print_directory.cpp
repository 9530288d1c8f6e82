// A directory is listed by two searches of it, one per section, each read in DOS order; the
// directory section also hands the subdirectories to the tree walk. Every printed line and
// every entry is a point where the print may end: Esc before an entry line, Esc at the
// printer or disk prompt. An ended print prints nothing more, totals included.

#include "reports/print_directory.h"

#include <initializer_list>
#include <optional>

#include "browser/directory_reader.h"
#include "dos/attribute_bytes.h"
#include "prompts/disk_prompts.h"
#include "prompts/disk_steps.h"
#include "reports/directory_lines.h"
#include "reports/printer_error_prompt.h"
#include "reports/tree_walk.h"
#include "reports/walk_search.h"
#include "screen/box_scope.h"

namespace vqx {

namespace {

constexpr MessageBox CHOOSE_SCOPE({11, 8, 5, 43}, Beep::None,
                                  {12, 10, "TO PRINT THIS DIRECTORY ONLY PRESS  ◄─┘"},
                                  {13, 10, "OR PRESS 'F1' FOR ENTIRE TREE STRUCTURE"});
constexpr BoxText CHOOSE_SCOPE_ESC{14, 13, "(PRESS 'Esc' TO CANCEL THE PRINT)"};

constexpr int PRINT_WIDTH = 80;
// Counted lines a page holds before the next entry starts a new one.
constexpr int PAGE_LINES = 47;

enum class Section { Directories, Files };
// How the search of one section ended. PassedOver: the host could not open the directory,
// and the report goes on without the rest of it. A directory without any entry at all (an
// empty root, which has no "." entries either) needs no case of its own: both sections run
// out at once and print what an empty directory shows.
enum class SectionEnd { RanOut, PassedOver, Cancelled };

// What a section's end makes of the directory's print: nothing to go on, else its result
// (false: the print was cancelled; true: the directory was passed over).
std::optional<bool> stopsAt(SectionEnd end) {
  switch (end) {
    case SectionEnd::Cancelled:
      return false;
    case SectionEnd::PassedOver:
      return true;
    case SectionEnd::RanOut:
      break;
  }
  return std::nullopt;
}

bool isListed(Section section, const DosDirEntry& entry) {
  if (section == Section::Directories) return isListedSubdirectory(entry);
  return !attrbyte::isDirectoryRange(entry.attribute);
}

std::optional<PrintScope> chooseScope(Ui& ui) {
  ui.show(CHOOSE_SCOPE);
  ui.write(CHOOSE_SCOPE_ESC.row, CHOOSE_SCOPE_ESC.col, CHOOSE_SCOPE_ESC.text, ui.roles.box);
  const Key key = ui.waitFor({keys::ENTER, keys::F1, keys::ESC});
  ui.boxes.close();
  if (key == keys::ESC) return std::nullopt;
  return key == keys::F1 ? PrintScope::WholeTree : PrintScope::ThisDirectory;
}

class DirectoryReport {
 public:
  DirectoryReport(Browser& b, PrintJob& job, std::string date)
      : b_(b), job_(job), date_(std::move(date)) {}

  // False when the print was ended; the walk, when given, gets the subdirectories listed.
  bool printOneDirectory(const std::string& mask, TreeWalk* walk);
  bool printTree(TreeWalk& walk);
  bool printDriveSpace(char drive);

 private:
  bool print(std::initializer_list<std::string_view> lines);
  bool pageHeader(const std::string& mask);
  bool heading(Section section);
  bool newPage(const std::string& mask) { return job_.pageBreak() && pageHeader(mask); }
  SectionEnd listSection(const std::string& mask, Section section, TreeWalk* walk);
  bool printEntry(const std::string& mask, Section section, const DosDirEntry& entry,
                  TreeWalk* walk);

  Browser& b_;
  PrintJob& job_;
  const std::string date_;
  int pageNumber_ = 0;
  int lineCount_ = 0;
  TreeTotals tree_;
  // The directory being printed.
  uint64_t listedDirs_ = 0;
  uint64_t listedFiles_ = 0;
  uint64_t listedBytes_ = 0;
};

bool DirectoryReport::print(std::initializer_list<std::string_view> lines) {
  for (std::string_view text : lines)
    if (!job_.line(text)) return false;
  return true;
}

bool DirectoryReport::pageHeader(const std::string& mask) {
  lineCount_ = 0;
  ++pageNumber_;
  return print({reportline::TITLE, reportline::BLANK, dateLine(date_, pageNumber_),
                reportline::BLANK, pathLine(mask), reportline::BLANK});
}

bool DirectoryReport::heading(Section section) {
  return section == Section::Directories
             ? print({reportline::DIRECTORY_HEADING, reportline::DIRECTORY_RULE})
             : print({reportline::FILE_HEADING, reportline::FILE_RULE});
}

SectionEnd DirectoryReport::listSection(const std::string& mask, Section section, TreeWalk* walk) {
  // The directory section lists only the subdirectories: the directory's table knows them,
  // so its files are not read for it.
  const uint8_t required = section == Section::Directories ? dosattr::DIRECTORY : 0;
  for (WalkStep step = walkFirst(b_.ui, b_.dos, mask, required);; step = walkNext(b_.ui, b_.dos)) {
    switch (step) {
      case WalkStep::Cancelled:
        return SectionEnd::Cancelled;
      case WalkStep::PassedOver:
        return SectionEnd::PassedOver;
      case WalkStep::NoMore:
        return SectionEnd::RanOut;
      case WalkStep::Found:
        break;
    }
    const DosDirEntry& entry = b_.dos.lastFind();
    if (!isListed(section, entry)) continue;
    if (b_.ui.keyboard.escTyped()) return SectionEnd::Cancelled;
    if (!printEntry(mask, section, entry, walk)) return SectionEnd::Cancelled;
  }
}

bool DirectoryReport::printEntry(const std::string& mask, Section section, const DosDirEntry& entry,
                                 TreeWalk* walk) {
  if (lineCount_ >= PAGE_LINES && !(newPage(mask) && heading(section))) return false;
  ++lineCount_;
  if (section == Section::Directories) {
    ++listedDirs_;
    if (walk) walk->addSubdirectory(entry.name);
    return print({directoryLine(entry)});
  }
  ++listedFiles_;
  listedBytes_ += entry.size;
  return print({fileLine(entry)});
}

bool DirectoryReport::printOneDirectory(const std::string& mask, TreeWalk* walk) {
  listedDirs_ = listedFiles_ = listedBytes_ = 0;
  if (!pageHeader(mask) || !heading(Section::Directories)) return false;
  lineCount_ += 2;

  if (const std::optional<bool> stop = stopsAt(listSection(mask, Section::Directories, walk)))
    return *stop;
  const bool summed = listedDirs_ == 0
                          ? print({reportline::NO_DIRECTORIES})
                          : print({reportline::BLANK, directoryCountLine(listedDirs_)});
  if (!summed || !print({reportline::BLANK, reportline::BLANK})) return false;
  tree_.dirs += listedDirs_;
  lineCount_ += 4;
  if (lineCount_ > PAGE_LINES && !newPage(mask)) return false;
  if (!heading(Section::Files)) return false;

  if (const std::optional<bool> stop = stopsAt(listSection(mask, Section::Files, walk)))
    return *stop;
  if (listedFiles_ == 0) return print({reportline::NO_FILES});
  tree_.files += listedFiles_;
  tree_.bytes += listedBytes_;
  return print({reportline::BLANK, fileCountLine(listedFiles_, listedBytes_)});
}

bool DirectoryReport::printTree(TreeWalk& walk) {
  if (!printOneDirectory(walk.current() + "*.*", &walk)) return false;
  while (walk.next())
    if (!job_.pageBreak() || !printOneDirectory(walk.current() + "*.*", &walk)) return false;
  const std::array<std::string, 3> totals = treeTotalLines(tree_);
  return print({reportline::BLANK, reportline::BLANK, totals[0], totals[1], totals[2]});
}

bool DirectoryReport::printDriveSpace(char drive) {
  DiskSpace space;
  const bool read = retryDiskStep(b_.ui, diskReadPrompt, [&] {
    const DosReply<DiskSpace> reply = b_.dos.getDiskSpace(drive);
    space = reply.value;
    return reply.ok();
  });
  if (!read) return false;
  const std::array<std::string, 3> lines = driveSpaceLines(drive, space);
  return print({reportline::BLANK, reportline::BLANK, lines[0], lines[1], lines[2]});
}

}  // namespace

ReportEnd printDirectory(Browser& b, const PrintServices& lpt) {
  const BoxScope boxes(b.ui.boxes);
  const std::optional<PrintScope> scope = chooseScope(b.ui);
  if (!scope || !printerReady(b.ui, 8)) return ReportEnd::Abandoned;

  const std::string start = b.model.entryPathPrefix(b.highlightedDir());
  PrintJob job(lpt.printer, b.ui, printerErrorPrompt, PRINT_WIDTH);
  DirectoryReport report(b, job, printDate(lpt.clock));
  bool printed = false;
  if (*scope == PrintScope::ThisDirectory) {
    printed = report.printOneDirectory(start + "*.*", nullptr) && report.printDriveSpace(start[0]);
  } else {
    TreeWalk walk(start, dosIdentities(b.dos));
    printed = report.printTree(walk) && report.printDriveSpace(start[0]);
  }
  printed = job.finish() && printed;
  return printed ? ReportEnd::Completed : ReportEnd::Cancelled;
}

}  // namespace vqx
