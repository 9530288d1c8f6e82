// The program on this host: options, the host services wired together, one run, and the
// exit status (0 after a normal end, 2 for bad options, 1 when the program cannot start or
// could not reset its run file, and a termination signal's own course after the terminal is
// put back).

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_program.h"
#include "main_batch.h"
#include "options/main_options.h"
#include "platform/clock/clock.h"
#include "platform/dos/dos_kernel.h"
#include "platform/keyboard/terminal_keys.h"
#include "platform/printer/make_printer.h"
#include "platform/speaker/bell_speaker.h"
#include "platform/video/terminal_screen.h"

namespace {

constexpr int EXIT_BAD_OPTIONS = 2;
constexpr int EXIT_CANNOT_START = 1;

int fail(int status, const std::string& message) {
  std::fprintf(stderr, "vorniquadex: %s\n", message.c_str());
  return status;
}

struct RunOutcome {
  vqx::RunEnd end;
  int signal;
};

RunOutcome runOnTerminal(vqx::TerminalScreen& screen, vqx::DosKernel& dos, vqx::Printer& printer,
                         bool quiet) {
  vqx::VideoMemory video(screen.monochrome());
  vqx::SystemClock clock;
  vqx::TerminalKeys keys(screen);
  vqx::BellSpeaker bell([&screen] { screen.ring(); });
  vqx::SilentSpeaker silent;
  vqx::Speaker& speaker = quiet ? static_cast<vqx::Speaker&>(silent) : bell;
  vqx::RunEnd end = vqx::runProgram(vqx::Host{video, screen, keys, clock, speaker, dos, printer});
  return {end, screen.terminationSignal()};
}

// End the way the signal would have ended us, so a parent shell sees it.
int endBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  return 128 + signal;
}

}  // namespace

int main(int argc, char** argv) {
  // A file that reaches the process's size limit is a full disk to the program, as the DOS
  // layer reports a write that stores less: the write fails with EFBIG instead.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::string error;
  auto options = vqx::parseOptions(args, error);
  if (!options) return fail(EXIT_BAD_OPTIONS, error + " (try --help)");
  if (options->help) {
    std::fputs(vqx::usageText().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("vorniquadex %s\n", VQX_VERSION);
    return 0;
  }

  std::error_code ec;
  std::string startDir = std::filesystem::current_path(ec).string();
  if (ec) return fail(EXIT_CANNOT_START, "cannot read the current directory: " + ec.message());
  auto dos = vqx::DosKernel::create(vqx::effectiveDrives(*options, startDir), startDir, error);
  if (!dos) return fail(EXIT_BAD_OPTIONS, error);
  std::unique_ptr<vqx::Printer> printer =
      vqx::makePrinter(options->printer, startDir, vqx::pipeTimeoutsFromEnvironment());

  if (options->batchFile) {
    auto program = [&](vqx::TerminalScreen& screen) {
      switch (runOnTerminal(screen, *dos, *printer, options->quiet).end) {
        case vqx::RunEnd::InputClosed:
          return vqx::ProgramEnd::StopBatch;
        case vqx::RunEnd::RunFileStale:
          return vqx::ProgramEnd::EndBatch;
        case vqx::RunEnd::Quit:
        case vqx::RunEnd::Run:
          break;
      }
      return vqx::ProgramEnd::Ended;
    };
    const vqx::BatchExit batch =
        vqx::runBatchFile(*options->batchFile, *dos, {options->monochrome}, program);
    return batch.signal != 0 ? endBySignal(batch.signal) : batch.status;
  }

  auto screen = vqx::TerminalScreen::create({options->monochrome}, error);
  if (!screen) return fail(EXIT_CANNOT_START, error);
  RunOutcome outcome = runOnTerminal(*screen, *dos, *printer, options->quiet);
  screen.reset();  // the terminal is back to normal from here on

  if (outcome.end == vqx::RunEnd::Quit || outcome.end == vqx::RunEnd::Run) return 0;
  // Whatever would go on into the run file after us must not: it may hold an earlier Run.
  if (outcome.end == vqx::RunEnd::RunFileStale) return EXIT_CANNOT_START;
  if (outcome.signal != 0) return endBySignal(outcome.signal);
  return EXIT_CANNOT_START;  // the terminal went away under the program
}
