#pragma once
// Where a printer device's bytes go: a file, a command, or a test's record. A sink sees the
// device's output (line breaks already made) and decides when its destination opens: at the
// first byte of a job, so a job that prints nothing leaves no trace.

#include <cstddef>
#include <string_view>

#include "platform/printer/printer.h"

namespace vqx {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // Takes bytes of the current job, opening the destination first if need be. Returns how
  // many it took; fewer than all means not ready, and the rest may be offered again.
  virtual std::size_t write(std::string_view bytes) = 0;
  // Ends the job: true when everything it took has reached the destination. False leaves
  // the job open, so that finish can be tried again.
  virtual bool finish() = 0;
  // Ends the job without trying anything more; nothing to do when no job is open.
  virtual void abandon() = 0;
  // Who is asked while the sink waits for its destination; a sink that never waits has no
  // use for one.
  virtual void setWatch(PrinterWatch*) {}
};

}  // namespace vqx
