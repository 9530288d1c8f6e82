#pragma once
// The batch runner's console on the real terminal, used while no program has the screen:
// text goes straight to standard output, in order with what child processes print there.

#include "platform/shell/batch_console.h"

namespace vqx {

class TerminalConsole final : public BatchConsole {
 public:
  TerminalConsole();

  void write(std::string_view text) override;
  void newLine() override;
  // The key is read without echo from the moment the prompt shows, so an early key is not
  // printed either. Ctrl+C still interrupts: the terminal's modes come back first and then
  // the wait ends.
  bool pause(std::string_view prompt) override;
  void clear() override;

  // One line on standard error, its file names shown as safely as batch text.
  void writeError(std::string_view line);

  // SIGINT, SIGTERM or SIGHUP once one ended a wait, else 0.
  static int terminationSignal();

 private:
  bool utf8_;
};

}  // namespace vqx
