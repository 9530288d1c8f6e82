#pragma once
// Where the batch runner talks to the user: the real terminal between programs, a recording
// console in tests.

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
  virtual void clear() = 0;
};

}  // namespace vqx
