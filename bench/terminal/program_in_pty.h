#pragma once
// What the terminal benchmarks share: the program started in a pseudo-terminal in a
// directory and waited for up to its drive menu, and its end through the quit question.
// A failure ends the benchmark with the screen as it was.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "e2e_binary.h"
#include "pty_terminal.h"
#include "screen_texts.h"

namespace vqx::bench {

using Stopwatch = std::chrono::steady_clock;

inline double seconds(Stopwatch::time_point a, Stopwatch::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

[[noreturn]] inline void failOn(const char* why, const e2e::PtyTerminal* t = nullptr) {
  std::fprintf(stderr, "%s\n", why);
  if (t != nullptr)
    for (int row = 1; row <= t->rows(); ++row)
      std::fprintf(stderr, "%s\n", t->rowText(row).c_str());
  std::exit(1);
}

inline std::unique_ptr<e2e::PtyTerminal> startAtDriveMenu(const std::string& dir,
                                                          std::vector<std::string> args = {}) {
  e2e::PtyOptions options;
  options.binary = e2e::programPath();
  options.args = std::move(args);
  options.cwd = dir;
  std::string error;
  auto t = e2e::PtyTerminal::start(options, error);
  if (!t) failOn(error.c_str());
  if (!t->waitForText(8, 32, e2e::DRIVE_MENU, 30000)) failOn("no drive menu", t.get());
  return t;
}

// Esc at a screen where it asks to quit, then Y.
inline void quit(e2e::PtyTerminal& t) {
  t.send("\x1b");
  t.waitForText(12, 26, e2e::QUIT_QUESTION);
  t.send("Y");
  t.waitExit();
}

}  // namespace vqx::bench
