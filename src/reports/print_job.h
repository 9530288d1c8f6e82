#pragma once
// A print job on LPT1 as every report sends it: one print call per line with its CR LF, a
// page break its own call. A printer that is not ready goes to the caller's prompt: Enter
// sends the same bytes again (the device takes only what it did not take before), Esc gives
// the job up. The job is ended on every path, so its output is complete at the destination.
//
// While the printer makes the program wait, the job keeps the keyboard live: Esc gives the
// job up there and then, as at the prompt, and a request to end the program ends the wait.
// Before any wait for a key, the printer is given what it holds of the job.

#include <string>
#include <string_view>

#include "platform/keyboard/key.h"
#include "platform/printer/printer.h"
#include "screen/keyboard.h"

namespace vqx {

class Clock;
class Ui;

// LPT1 and the date its pages carry.
struct PrintServices {
  Printer& printer;
  const Clock& clock;
};

// How a report ended: Abandoned before anything was printed or searched, Completed, or
// Cancelled by the user (Esc between lines or at a prompt).
enum class ReportEnd { Abandoned, Completed, Cancelled };

// Shows its box, waits for Enter or Esc only, closes its box and returns the key.
using PrinterPrompt = Key (*)(Ui&);

// The printer's own page break: form feed, then the line end.
constexpr std::string_view PAGE_BREAK = "\f\r\n";

// The system date as pages show it: "mm-dd-yy".
std::string printDate(const Clock& clock);

// "  PLEASE READY YOUR PRINTER AND PRESS ◄─┘" with its Esc hint, in a box whose left column
// is given; true on Enter, false on Esc. The box stays open.
bool printerReady(Ui& ui, int left);

class PrintJob final : private PrinterWatch, private WaitListener {
 public:
  PrintJob(Printer& printer, Ui& ui, PrinterPrompt prompt, int lineWidth);
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  // A job left by an exception is ended quietly with what the printer took.
  ~PrintJob() override;

  // False when the user gave the job up at the prompt; nothing more is printed then.
  bool line(std::string_view text);
  bool pageBreak() { return send(PAGE_BREAK); }
  // Delivers the job. After a give-up it only closes it; otherwise a delivery that fails
  // goes to the prompt like a print. False when the user gave it up there.
  bool finish();
  bool givenUp() const { return givenUp_; }

 private:
  bool send(std::string_view bytes);
  // NotReady from the printer: to the prompt, unless Esc already gave the job up while the
  // printer waited. True on Enter.
  bool retry();
  bool keepWaiting() override;
  void beforeWait() override;

  Printer& printer_;
  Ui& ui_;
  PrinterPrompt prompt_;
  std::string bytes_;  // the line being sent with its line end
  bool givenUp_ = false;
  bool ended_ = false;
  bool escTyped_ = false;  // while the printer waited
  bool endOfRun_ = false;  // the run ended while the printer waited
  bool prompting_ = false;
};

}  // namespace vqx
