#pragma once
// The way into a Copy All Files in a real terminal: the program with the start directory as
// C: and a second directory as D:, through the drive menu to C:\SRC, its directory menu and
// the target path field.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "e2e_binary.h"
#include "pty_terminal.h"

namespace vqx::e2e {

// Types typedOverDrive over the proposed "C:\" (after one Backspace over its drive letter)
// and Enter; nothing, with the screen reported, when a step does not come.
inline std::unique_ptr<PtyTerminal> startCopyAllFiles(const std::filesystem::path& start,
                                                      const std::filesystem::path& d,
                                                      const std::string& typedOverDrive) {
  PtyOptions options;
  options.args = {"--drive", "D=" + d.string(), "--quiet"};
  options.cwd = start.string();
  std::unique_ptr<PtyTerminal> t = startProgram(options);
  if (!t) return t;
  const struct {
    int row, col;
    const char* text;
    const char* keys;
  } steps[] = {
      {8, 32, " Select Disk Drive ", "\x1b[B\x1b[B\r"},  // C:
      {9, 3, "SRC         ", "\x1b[B\r"},                // the directory menu on SRC
      {9, 16, " Copy All Files       ", "\x1b[B\r"},
      {13, 9, "C:\\ ", "\x7f"},
  };
  for (const auto& step : steps) {
    if (!t->waitForText(step.row, step.col, step.text)) {
      ADD_FAILURE() << "no \"" << step.text << "\"\n" << dump(*t);
      return nullptr;
    }
    t->send(step.keys);
  }
  t->send(typedOverDrive + "\r");
  return t;
}

}  // namespace vqx::e2e
