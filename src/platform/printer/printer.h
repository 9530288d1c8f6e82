#pragma once
// LPT1 as the program sees it. The program sends bytes exactly as they go on paper (CP437,
// CR LF line ends, form feed 12 for a new page) and learns only whether the printer took
// them; every failure, whatever its cause, is "not ready", which the user may correct and
// retry.

#include <string_view>

namespace vqx {

enum class PrinterStatus { Ok, NotReady };

// The program's eye on a printer that makes it wait: called about ten times a second while
// the destination takes no bytes or its command has not ended, so keys and signals are
// looked at. false ends the wait at once, and the call that waited reports not ready.
class PrinterWatch {
 public:
  virtual ~PrinterWatch() = default;
  virtual bool keepWaiting() = 0;
};

class Printer {
 public:
  virtual ~Printer() = default;

  // A job is one report. Its output reaches the destination as a whole when it ends: the
  // file has it all, or the command has read it all. Beginning a job closes whatever the last
  // one left open, trying nothing more for it, and the job starts at column 0.
  virtual void beginJob() = 0;
  // After this many characters without a line end the device starts a new line itself, right
  // after the last of them: a line of exactly this length and its CR LF leave an empty line.
  // 80 until set, kept across jobs; below 1 the device never breaks a line.
  virtual void setLineWidth(int columns) = 0;
  // Who is asked while the printer waits; nullptr: nobody, the printer waits on its own.
  virtual void setWatch(PrinterWatch* watch) = 0;
  // The printer may hold the bytes of a job for a while before it sends them on; they count
  // as taken. NotReady: calling print again with the same bytes retries it and sends only
  // what the printer did not take, so nothing is printed twice. Any other print or endJob
  // gives the failed print up, with whatever else the printer still held.
  virtual PrinterStatus print(std::string_view bytes) = 0;
  // Sends on what the printer holds, as before the program waits for the user. NotReady
  // keeps it held: a later print, flush or endJob tries again.
  virtual PrinterStatus flush() = 0;
  // NotReady: the output could not be delivered; calling endJob again retries the delivery,
  // beginJob or print gives the job up. After a print that failed and was given up, endJob
  // ends the job with what was taken and tries nothing more, so a user who cancelled at the
  // prompt is not asked again.
  virtual PrinterStatus endJob() = 0;
  // Ends the job with what was taken, trying nothing more: for a job the user gave up after
  // a failed end. A print command still running is ended.
  virtual void abandonJob() = 0;
};

}  // namespace vqx
