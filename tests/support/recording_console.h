#pragma once
// The batch runner's console in tests: what the user would see, as text. newLine is "\n", a
// cleared screen "<CLS>", a key wait "<KEY>" and a question's answer "<Y>" or "<N>".

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/shell/batch_console.h"

namespace vqx::test {

class RecordingConsole final : public BatchConsole {
 public:
  void write(std::string_view text) override { out.append(text); }
  void newLine() override { out += "\n"; }
  bool pause(std::string_view prompt) override {
    out.append(prompt).append("<KEY>");
    return keyComes;
  }
  // The next scripted answer; none left is a termination signal.
  std::optional<bool> askYesNo(std::string_view question) override {
    out.append(question);
    if (answers.empty()) return std::nullopt;
    const bool yes = answers.front();
    answers.pop_front();
    out += yes ? "<Y>\n" : "<N>\n";
    return yes;
  }
  void clear() override { out += "<CLS>"; }
  bool takeInterrupt() override { return std::exchange(interrupted, false); }

  std::string out;
  bool keyComes = true;
  bool interrupted = false;  // Ctrl+C came: the runner asks before its next line
  std::deque<bool> answers;
};

}  // namespace vqx::test
