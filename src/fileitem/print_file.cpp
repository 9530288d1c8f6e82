// Every failure once printing has begun, of the disk or of the printer, goes to one prompt
// that tells only a drive that is not ready apart from everything else; Esc there still
// ends with "PRINT COMPLETE", as Esc between lines does.

#include "fileitem/print_file.h"

#include <optional>
#include <string>

#include "browser/browser.h"
#include "screen/box_scope.h"
#include "screen/number_format.h"

namespace vqx {

namespace {

constexpr MessageBox PRINT_COMPLETE({13, 25, 3, 46}, Beep::Full,
                                    {14, 27, "PRINT COMPLETE - PRESS ANY KEY TO CONTINUE"});

// Wider than a piece, so that a piece of 80 and its line end are never broken again.
constexpr int PRINT_WIDTH = 81;
constexpr std::size_t PIECE = 80;
// Lines printed on a page before the next source line starts a new one.
constexpr int PAGE_LINES = 50;

enum class Failure { DriveNotReady, Other };

Key printErrorPrompt(Ui& ui, Failure failure) {
  const std::string_view cause =
      failure == Failure::DriveNotReady ? " DISK NOT READY  " : "PRINTER NOT READY";
  return ui.retryOrCancel(MessageBox({13, 25, 4, 49}, Beep::Full, {14, 36, cause},
                                     {15, 27, "PLEASE CORRECT AND PRESS ◄─┘ OR 'Esc' TO QUIT"}));
}

Key printerNotReady(Ui& ui) { return printErrorPrompt(ui, Failure::Other); }

// Runs a file call until it succeeds or the user gives up at the prompt.
template <class T, class Call>
bool retryFileCall(Ui& ui, DosReply<T>& reply, Call call) {
  for (;;) {
    reply = call();
    if (reply.ok()) return true;
    const Failure failure =
        reply.kind == FileError::NotReady ? Failure::DriveNotReady : Failure::Other;
    if (printErrorPrompt(ui, failure) != keys::ENTER) return false;
  }
}

class FilePrint {
 public:
  FilePrint(Browser& b, PrintJob& job, std::string path, const Clock& clock)
      : b_(b), job_(job), path_(std::move(path)), clock_(clock) {}

  bool pageHeader();
  // False when the print ended before the end of the file.
  bool printLines(uint16_t handle);

 private:
  bool printLine(std::string_view line);

  Browser& b_;
  PrintJob& job_;
  const std::string path_;
  // The date is taken again for every page: a long print may run past midnight.
  const Clock& clock_;
  int pageNumber_ = 0;
  int lineCount_ = 0;
};

bool FilePrint::pageHeader() {
  ++pageNumber_;
  const std::string first = "Date: " + printDate(clock_) +
                            "       B R A M L E K    V O R N I Q U A D E X" + std::string(12, ' ') +
                            "Page: " + formatNumber(static_cast<uint64_t>(pageNumber_), "###");
  if (!job_.line(first) || !job_.line(" ") || !job_.line("Print of file: " + path_)) return false;
  lineCount_ = 0;
  // Code 196, the horizontal line, as the printer takes it.
  return job_.line(std::string(PIECE, '\xC4')) && job_.line(" ");
}

bool FilePrint::printLines(uint16_t handle) {
  std::string line;
  for (;;) {
    if (b_.ui.keyboard.escTyped()) return false;
    DosReply<bool> read;
    if (!retryFileCall(b_.ui, read, [&] { return b_.dos.readLine(handle, line); })) return false;
    if (!read.value) return true;
    if (lineCount_ > PAGE_LINES && !(job_.pageBreak() && pageHeader())) return false;
    if (!printLine(line)) return false;
  }
}

// Pieces of 80 characters, each counted; the page is checked only before a source line.
bool FilePrint::printLine(std::string_view line) {
  for (;;) {
    ++lineCount_;
    if (line.size() <= PIECE) return job_.line(line);
    if (!job_.line(line.substr(0, PIECE))) return false;
    line.remove_prefix(PIECE);
  }
}

}  // namespace

ReportEnd printFile(Browser& b, const PrintServices& lpt) {
  Ui& ui = b.ui;
  const BoxScope boxes(ui.boxes);
  if (!printerReady(ui, 26)) return ReportEnd::Abandoned;

  const std::string printPath =
      b.model.directoryPrefix() + b.model.fileName(b.highlightedFile()).field();
  bool printed = false;
  {
    PrintJob job(lpt.printer, ui, printerNotReady, PRINT_WIDTH);
    DosReply<uint16_t> opened;
    if (retryFileCall(ui, opened, [&] { return b.dos.openHandle(printPath, OpenMode::Read); })) {
      FilePrint print(b, job, printPath, lpt.clock);
      printed = print.pageHeader() && print.printLines(opened.value);
      b.dos.closeHandle(opened.value);  // nothing is reported when a closing fails
    }
    printed = job.finish() && printed;
  }
  ui.tell(PRINT_COMPLETE);
  return printed ? ReportEnd::Completed : ReportEnd::Cancelled;
}

}  // namespace vqx
