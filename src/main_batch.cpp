#include "main_batch.h"

#include <csignal>
#include <cstdlib>
#include <memory>

#include "platform/shell/terminal_console.h"

namespace vqx {
namespace {

// Where commands are found when the environment has no PATH, as a POSIX shell would look.
constexpr const char* DEFAULT_PATH = "/usr/local/bin:/usr/bin:/bin";
constexpr int EXIT_FAILED = 1;

}  // namespace

BatchExit runBatchFile(const std::string& file, DosKernel& dos, const TerminalOptions& terminal,
                       const ProgramOnScreen& program) {
  TerminalConsole console;
  std::unique_ptr<TerminalScreen> screen;
  auto startProgram = [&] {
    if (screen) {
      screen->resume();
    } else {
      std::string error;
      screen = TerminalScreen::create(terminal, error);
      if (!screen) {
        console.writeError("vorniquadex: " + error);
        return ProgramEnd::StopBatch;
      }
    }
    const ProgramEnd end = program(*screen);
    screen->suspend();
    return end;
  };
  const char* path = std::getenv("PATH");
  BatchRunner runner({dos, console, startProgram, path != nullptr ? path : DEFAULT_PATH});
  const BatchResult result = runner.run(file);
  screen.reset();
  switch (result.end) {
    case BatchEnd::Finished:
      return {};
    case BatchEnd::Unreadable:
      console.writeError("vorniquadex: " + result.message);
      return {EXIT_FAILED, 0};
    case BatchEnd::EndedByProgram:
      console.writeError("vorniquadex: VRNQDEXB.BAT could not be reset, so the batch stops here");
      return {EXIT_FAILED, 0};
    case BatchEnd::Interrupted:
      // Ended by Ctrl+C as the user confirmed: the caller sees it as such.
      return {EXIT_FAILED, SIGINT};
    case BatchEnd::Stopped:
      break;
  }
  return {EXIT_FAILED, TerminalConsole::terminationSignal()};
}

}  // namespace vqx
