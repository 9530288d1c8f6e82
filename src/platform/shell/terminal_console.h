#pragma once
// The batch runner's console on the real terminal, used while no program has the screen:
// text goes straight to standard output, in order with what child processes print there.

#include <signal.h>

#include "platform/shell/batch_console.h"

namespace vqx {

class TerminalConsole final : public BatchConsole {
 public:
  // Catches Ctrl+C for its lifetime, for takeInterrupt: the runner asks DOS's question
  // instead of dying between two commands. A child and the program still get Ctrl+C their
  // own way while they run.
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void write(std::string_view text) override;
  void newLine() override;
  // The key is read without echo from the moment the prompt shows, so an early key is not
  // printed either. Ctrl+C still interrupts: the terminal's modes come back first and then
  // the wait ends.
  bool pause(std::string_view prompt) override;
  // Read the same way; Ctrl+C there ends the wait as a termination signal does.
  std::optional<bool> askYesNo(std::string_view question) override;
  void clear() override;
  bool takeInterrupt() override;

  // One line on standard error, its file names shown as safely as batch text.
  void writeError(std::string_view line);

  // SIGINT, SIGTERM or SIGHUP once one ended a wait, else 0.
  static int terminationSignal();

 private:
  bool utf8_;
  struct sigaction savedInterrupt_ {};
};

}  // namespace vqx
