#pragma once
// The program under test: VQX_BINARY when set, else the one this build made; and a start of
// it in a terminal of its own that reports to the test why it could not start.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "pty_terminal.h"

namespace vqx::e2e {

inline std::string programPath() {
  const char* fromEnv = std::getenv("VQX_BINARY");
  return fromEnv != nullptr && *fromEnv != '\0' ? fromEnv : VQX_BINARY_PATH;
}

// The options' binary, or the program under test where they name none; nothing, with the
// failure added to the test, when it does not start.
inline std::unique_ptr<PtyTerminal> startProgram(PtyOptions options) {
  if (options.binary.empty()) options.binary = programPath();
  std::string error;
  std::unique_ptr<PtyTerminal> t = PtyTerminal::start(options, error);
  EXPECT_TRUE(t) << error;
  return t;
}

}  // namespace vqx::e2e
