#pragma once
// --batch: the batch runner has the terminal and starts the program for each VRNQDEX line.
// The program's screen is created at the first such line and then only suspended while the
// runner prints and runs commands, and resumed for the next program: between programs the
// terminal is the user's own, as a shell left it, and curses is set up once.

#include <functional>
#include <string>

#include "platform/dos/dos_kernel.h"
#include "platform/shell/batch_runner.h"
#include "platform/video/terminal_screen.h"

namespace vqx {

struct BatchExit {
  int status = 0;
  int signal = 0;  // a termination signal that ended the batch: the process ends by it
};

// One run of the program on the screen, with a fresh program context.
using ProgramOnScreen = std::function<ProgramEnd(TerminalScreen&)>;

// Status 0 when the batch ends; 1 with a line on standard error when a batch file cannot be
// read, the program cannot have the terminal, or the program could not reset its run file.
// Ctrl+C answered Y ends it by SIGINT.
BatchExit runBatchFile(const std::string& file, DosKernel& dos, const TerminalOptions& terminal,
                       const ProgramOnScreen& program);

}  // namespace vqx
