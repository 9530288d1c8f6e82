#pragma once
// The printer a --printer value names: "|COMMAND" pipes each job to the command, anything
// else is a file to append to, relative paths taken from the start directory. Without a
// value it is the file printout.txt there.

#include <memory>
#include <string>
#include <string_view>

#include "platform/printer/pipe_sink.h"
#include "platform/printer/printer.h"

namespace vqx {

// The print command's timeouts, or those that VQX_PRINTER_STALL_MS and VQX_PRINTER_GRACE_MS
// set (whole milliseconds), so that tests of the real program need not wait ten seconds.
PipeTimeouts pipeTimeoutsFromEnvironment();

// timeouts: how long a print command may make the program wait (see PipeSink).
std::unique_ptr<Printer> makePrinter(std::string_view destination, const std::string& startDir,
                                     PipeTimeouts timeouts = {});

}  // namespace vqx
