#pragma once
// The keyboard of the real terminal: the session's input bytes through the key decoder.
// Waiting sleeps in the session until input, a signal or the timeout; a lone Esc is settled
// within the decoder's Esc timeout (ESCDELAY, as curses programs honour it) without spinning.
// Ctrl+Z never reaches the program: it stops the program as the shell's job control would.

#include <cstdint>

#include "platform/keyboard/key_decoder.h"
#include "platform/keyboard/key_source.h"
#include "platform/video/terminal_screen.h"

namespace vqx {

class TerminalKeys final : public KeySource {
 public:
  explicit TerminalKeys(TerminalScreen& terminal);

  std::optional<Key> poll() override;
  std::optional<Key> pollBetweenSteps() override;
  std::optional<Key> wait(int timeoutMs) override;
  bool closed() const override { return terminal_.inputClosed(); }
  bool endRequested() override;

  // Long work polls between entries, up to a hundred thousand times a second: between its
  // steps the terminal and the signals are asked at most this often, a delay no typed Esc
  // or request to end shows.
  static constexpr int64_t LOOK_INTERVAL_MS = 5;

 private:
  // Whether any byte was read.
  bool take(int timeoutMs);
  std::optional<Key> next(int64_t nowMs);

  TerminalScreen& terminal_;
  KeyDecoder decoder_;
  int64_t inputLookedAtMs_ = -LOOK_INTERVAL_MS;  // when a poll last found no input
  int64_t signalsLookedAtMs_ = -LOOK_INTERVAL_MS;
};

}  // namespace vqx
