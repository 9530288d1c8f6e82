#pragma once
// Where the batch runner talks to the user: the real terminal between programs, a recording
// console in tests.

#include <optional>
#include <string_view>

namespace vqx {

class BatchConsole {
 public:
  virtual ~BatchConsole() = default;
  // CP437 text, without a line end.
  virtual void write(std::string_view text) = 0;
  virtual void newLine() = 0;
  // Shows the prompt and waits for one key, which is not shown. false when a termination
  // signal came instead: the batch stops.
  virtual bool pause(std::string_view prompt) = 0;
  // Shows the question and waits for Y or N, in either case (other keys are not taken); the
  // key is shown and the line ended. nullopt when a termination signal came instead, or no
  // key can come any more: the batch stops.
  virtual std::optional<bool> askYesNo(std::string_view question) = 0;
  virtual void clear() = 0;
  // Whether Ctrl+C was pressed since the last call while the runner itself had the terminal
  // (not a child, not the program): DOS asks then whether to end the batch.
  virtual bool takeInterrupt() = 0;
};

}  // namespace vqx
