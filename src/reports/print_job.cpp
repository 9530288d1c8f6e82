#include "reports/print_job.h"

#include <exception>

#include "browser/clock_line.h"
#include "platform/clock/clock.h"
#include "screen/ui.h"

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
  return ui.waitFor({keys::ENTER, keys::ESC}) == keys::ENTER;
}

PrintJob::PrintJob(Printer& printer, Ui& ui, PrinterPrompt prompt, int lineWidth)
    : printer_(printer), ui_(ui), prompt_(prompt) {
  printer_.beginJob();
  printer_.setLineWidth(lineWidth);
  printer_.setWatch(this);
  ui_.keyboard.setWaitListener(this);
}

PrintJob::~PrintJob() {
  // A run that is ending (input closed, a termination signal) gives the job up at once: its
  // command is ended, never waited for.
  const bool runEnding = endOfRun_ || std::uncaught_exceptions() > 0;
  if (!ended_ && (runEnding || printer_.endJob() != PrinterStatus::Ok)) printer_.abandonJob();
  ui_.keyboard.setWaitListener(nullptr);
  printer_.setWatch(nullptr);
}

bool PrintJob::keepWaiting() {
  // The printer asks from inside its own wait, which no exception may cross: the end of the
  // run is noted here and raised once the printer has returned.
  try {
    if (const std::optional<Key> key = ui_.keyboard.poll(); key && *key == keys::ESC)
      escTyped_ = true;
  } catch (const InputClosed&) {
    endOfRun_ = true;
  }
  return !escTyped_ && !endOfRun_ && !ui_.keyboard.closed();
}

void PrintJob::beforeWait() {
  // At the printer's own prompt the printer has just failed: it is tried again on Enter.
  if (!prompting_ && !givenUp_ && !ended_) printer_.flush();
}

bool PrintJob::retry() {
  if (endOfRun_) throw InputClosed{};
  if (!escTyped_) {
    prompting_ = true;
    const Key key = prompt_(ui_);
    prompting_ = false;
    if (key == keys::ENTER) return true;
  }
  givenUp_ = true;
  return false;
}

bool PrintJob::line(std::string_view text) {
  bytes_.assign(text);
  bytes_ += "\r\n";
  return send(bytes_);
}

bool PrintJob::send(std::string_view bytes) {
  if (givenUp_) return false;
  while (printer_.print(bytes) != PrinterStatus::Ok)
    if (!retry()) return false;
  return true;
}

bool PrintJob::finish() {
  if (ended_) return !givenUp_;
  if (givenUp_) {
    // The printer ends a given-up job with what it took and tries nothing more.
    printer_.endJob();
  } else {
    while (printer_.endJob() != PrinterStatus::Ok) {
      if (!retry()) {
        printer_.abandonJob();
        break;
      }
    }
  }
  // Only now: a prompt left by the end of the program leaves the job to the destructor.
  ended_ = true;
  return !givenUp_;
}

}  // namespace vqx
