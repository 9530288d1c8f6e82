#include "reports/print_job.h"

#include "browser/clock_line.h"

namespace vqx {

std::string printDate(const Clock& clock) {
  // The title row's date without its framing blanks.
  return clockDateText(clock.now()).substr(1, 8);
}

bool printerReady(Ui& ui, int left) {
  const MessageBox box({11, left, 4, 47}, Beep::Full,
                       {12, left + 2, "  PLEASE READY YOUR PRINTER AND PRESS ◄─┘"},
                       {13, left + 2, "PRESS 'Esc' AT ANY TIME TO CANCEL THE PRINT"});
  ui.show(box);
  if (ui.waitFor({keys::ENTER, keys::ESC}) == keys::ENTER) return true;
  ui.boxes.closeAll();
  return false;
}

PrintJob::PrintJob(Printer& printer, Ui& ui, PrinterPrompt prompt, int lineWidth)
    : printer_(printer), ui_(ui), prompt_(prompt) {
  printer_.beginJob();
  printer_.setLineWidth(lineWidth);
}

PrintJob::~PrintJob() {
  if (!ended_) printer_.endJob();
}

bool PrintJob::line(std::string_view text) {
  bytes_.assign(text);
  bytes_ += "\r\n";
  return send(bytes_);
}

bool PrintJob::send(std::string_view bytes) {
  if (givenUp_) return false;
  while (printer_.print(bytes) != PrinterStatus::Ok) {
    if (prompt_(ui_) != keys::ENTER) {
      givenUp_ = true;
      return false;
    }
  }
  return true;
}

bool PrintJob::finish() {
  if (ended_) return !givenUp_;
  if (givenUp_) {
    // The printer ends a given-up job with what it took and tries nothing more.
    printer_.endJob();
    ended_ = true;
    return false;
  }
  while (printer_.endJob() != PrinterStatus::Ok) {
    if (prompt_(ui_) != keys::ENTER) {
      givenUp_ = true;
      break;
    }
  }
  ended_ = true;
  return !givenUp_;
}

}  // namespace vqx
