// The search reads the disk live: each directory is searched with the user's mask (DOS's own
// matching), then listed once for the walk's subdirectories. The keyboard is looked at
// before every entry, so Esc stops the search wherever it is.

#include "reports/find_file.h"

#include <optional>

#include "browser/directory_reader.h"
#include "dos/attribute_bytes.h"
#include "prompts/disk_prompts.h"
#include "prompts/disk_steps.h"
#include "prompts/entry_field.h"
#include "reports/printer_error_prompt.h"
#include "reports/tree_walk.h"
#include "reports/walk_search.h"
#include "screen/box_scope.h"

namespace vqx {

namespace {

constexpr MessageBox PRINT_QUESTION({11, 9, 4, 38}, Beep::Full,
                                    {12, 11, "PRINT FILE PATHS ON PRINTER (Y/N)?"},
                                    {13, 13, "(PRESS 'Esc' TO CANCEL FIND)"});
constexpr std::string_view CANCEL_HINT = "(PRESS 'Esc' AT ANY TIME TO CANCEL SEARCH)";
constexpr std::string_view CONTINUE_HINT = "Press ◄─┘ To Continue Search Or 'Esc' To Quit";
constexpr std::string_view PRESS_ANY_KEY = "PRESS ANY KEY TO CONTINUE";

// Rows of the search box (row 11, column 2, 8 rows by 78 columns) and its inner width.
constexpr int PATH_ROW = 14;
constexpr int AT_PATH_ROW = 15;
constexpr int HINT_ROW = 17;
constexpr int INNER_LEFT = 3;
constexpr int INNER_WIDTH = 76;
constexpr std::size_t SHOWN_PATH = 63;

constexpr int PRINT_WIDTH = 80;

// Why a search stopped before its last directory. Cancelled still shows the number of
// finds; a printer given up ends the find at once.
enum class SearchStop { None, Cancelled, PrinterGivenUp };

// How the search of one directory ended: it can go on to the subdirectories, the host could
// not open the directory (the walk goes on without it), or the search is over.
enum class DirectoryEnd { Searched, PassedOver, Stopped };

class FileSearch {
 public:
  FileSearch(Ui& ui, DosServices& dos, std::string mask, PrintJob* job)
      : ui_(ui), dos_(dos), mask_(std::move(mask)), job_(job) {}

  SearchStop run(const std::string& startDir);
  int finds() const { return finds_; }
  // A row of the box cleared, then text written at col.
  void writeRow(int row, int col, std::string_view text);

 private:
  DirectoryEnd searchOneDirectory(const std::string& dirPath);
  bool nextSubdirectory(TreeWalk& walk);
  bool report(const DosDirEntry& entry, const std::string& dirPath);
  bool showFind(const DosDirEntry& entry, const std::string& dirPath);
  bool stop(SearchStop why) {
    stop_ = why;
    return false;
  }

  Ui& ui_;
  DosServices& dos_;
  const std::string mask_;
  PrintJob* job_;  // the printer, when the finds are printed
  int finds_ = 0;
  SearchStop stop_ = SearchStop::None;
};

void FileSearch::writeRow(int row, int col, std::string_view text) {
  ui_.write(row, INNER_LEFT, std::string(INNER_WIDTH, ' '), ui_.roles.box);
  ui_.write(row, col, text, ui_.roles.box);
}

SearchStop FileSearch::run(const std::string& startDir) {
  TreeWalk walk(startDir, dosIdentities(dos_));
  for (;;) {
    const DirectoryEnd end = searchOneDirectory(walk.current());
    if (end == DirectoryEnd::Stopped) break;
    if (end == DirectoryEnd::PassedOver ? !walk.next() : !nextSubdirectory(walk)) break;
  }
  return stop_;
}

DirectoryEnd FileSearch::searchOneDirectory(const std::string& dirPath) {
  writeRow(PATH_ROW, 4, std::string_view(dirPath).substr(0, SHOWN_PATH));
  for (WalkStep step = walkFirst(ui_, dos_, dirPath + mask_);; step = walkNext(ui_, dos_)) {
    switch (step) {
      case WalkStep::Cancelled:
        stop(SearchStop::Cancelled);
        return DirectoryEnd::Stopped;
      case WalkStep::PassedOver:
        return DirectoryEnd::PassedOver;
      case WalkStep::NoMore:
        return DirectoryEnd::Searched;
      case WalkStep::Found:
        break;
    }
    if (ui_.keyboard.escTyped()) {
      stop(SearchStop::Cancelled);
      return DirectoryEnd::Stopped;
    }
    if (attrbyte::isFindable(dos_.lastFind().attribute) && !report(dos_.lastFind(), dirPath))
      return DirectoryEnd::Stopped;
  }
}

bool FileSearch::nextSubdirectory(TreeWalk& walk) {
  // Only the subdirectories are listed: the files were the mask search's business.
  for (WalkStep step = walkFirst(ui_, dos_, walk.current() + "*.*", dosattr::DIRECTORY);;
       step = walkNext(ui_, dos_)) {
    switch (step) {
      case WalkStep::Cancelled:
        return stop(SearchStop::Cancelled);
      case WalkStep::PassedOver:
      case WalkStep::NoMore:
        return walk.next();
      case WalkStep::Found:
        break;
    }
    if (ui_.keyboard.escTyped()) return stop(SearchStop::Cancelled);
    if (isListedSubdirectory(dos_.lastFind())) walk.addSubdirectory(dos_.lastFind().name);
  }
}

bool FileSearch::report(const DosDirEntry& entry, const std::string& dirPath) {
  ++finds_;
  if (!job_) return showFind(entry, dirPath) || stop(SearchStop::Cancelled);
  const bool printed = job_->line("Found File: " + entry.name) &&
                       job_->line("   At Path: " + dirPath) && job_->line(" ");
  return printed || stop(SearchStop::PrinterGivenUp);
}

bool FileSearch::showFind(const DosDirEntry& entry, const std::string& dirPath) {
  const std::string_view shownPath = std::string_view(dirPath).substr(0, SHOWN_PATH);
  writeRow(PATH_ROW, 4, "Found File: " + entry.name);
  writeRow(AT_PATH_ROW, 7, "At Path: " + std::string(shownPath));
  writeRow(HINT_ROW, 17, CONTINUE_HINT);
  ui_.beep(Beep::Full);
  if (ui_.waitFor({keys::ENTER, keys::ESC}) == keys::ESC) return false;
  writeRow(PATH_ROW, 4, shownPath);
  writeRow(AT_PATH_ROW, 7, "");
  writeRow(HINT_ROW, 19, CANCEL_HINT);
  return true;
}

void showSummary(Ui& ui, int finds) {
  const std::string count = "NUMBER OF FINDS ON FILE: " + std::string(" ") + std::to_string(finds);
  ui.show(MessageBox({16, 22, 5, 35}, Beep::None, {17, 24, "SEARCH COMPLETE"}, {18, 24, count}));
  ui.write(19, 24, PRESS_ANY_KEY, ui.roles.box);
  ui.beep(Beep::Full);
  ui.waitKey();
}

}  // namespace

ReportEnd findFile(Browser& b, const PrintServices& lpt) {
  Ui& ui = b.ui;
  const BoxScope boxes(ui.boxes);
  EntryField field;
  const std::optional<DosName> typed = promptName(b.ui, field, FieldKind::FindNameOrMask);
  const std::optional<bool> printFinds = typed ? ui.askYesNoOrEsc(PRINT_QUESTION) : std::nullopt;
  if (!printFinds) return ReportEnd::Abandoned;

  const std::string findMask = typed->str();
  const std::string heading = "SEARCHING FOR FILE: " + findMask;
  ui.show(MessageBox({11, 2, 8, 78}, Beep::None, {12, 24, heading}, {HINT_ROW, 19, CANCEL_HINT}));
  ui.keyboard.presentNow();
  std::optional<PrintJob> job;
  if (*printFinds) job.emplace(lpt.printer, ui, printerErrorPrompt, PRINT_WIDTH);
  FileSearch search(ui, b.dos, findMask, job ? &*job : nullptr);

  const std::string start = b.model.entryPathPrefix(b.highlightedDir());
  SearchStop stop = SearchStop::None;
  if (job && !(job->line("Search Of File: " + findMask) && job->line(" ")))
    stop = SearchStop::PrinterGivenUp;
  else
    stop = search.run(start);
  // The printout is complete before the summary is read.
  if (job && !job->finish()) stop = SearchStop::PrinterGivenUp;

  if (stop != SearchStop::PrinterGivenUp) {
    search.writeRow(PATH_ROW, 4, "");
    showSummary(ui, search.finds());
  }
  return stop == SearchStop::None ? ReportEnd::Completed : ReportEnd::Cancelled;
}

}  // namespace vqx
