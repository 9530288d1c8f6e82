#pragma once
// Terminal input bytes to PC keys. A pure parser: it is fed the bytes as they arrive with the
// time they arrived, and asked for keys at a given time, so the one timing rule (a lone Esc is
// the Esc key once 25 ms pass without the rest of a sequence) is testable without sleeping.
// It knows the xterm, VT220, rxvt and Linux console sequences for the keys the program uses;
// modifiers on them are ignored and sequences for other keys are dropped.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/keyboard/key.h"

namespace vqx {

class KeyDecoder {
 public:
  static constexpr int ESC_TIMEOUT_MS = 25;

  // utf8: the terminal sends UTF-8; otherwise each byte above 127 is a Latin-1 character.
  explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

  void feed(uint8_t byte, int64_t nowMs);
  // The next complete key; a pending Esc or partial character is settled first if its time
  // is up at nowMs.
  std::optional<Key> next(int64_t nowMs);
  // How long a reader may sleep before next() could settle pending input by the clock alone;
  // nothing when no input is pending.
  std::optional<int> msUntilTimeout(int64_t nowMs) const;

 private:
  void settle(int64_t nowMs);
  void finishSequence();
  void feedText(uint8_t byte);
  void emitChar(char32_t c);

  bool utf8_;
  std::string pending_;  // an unfinished escape sequence or UTF-8 character
  int64_t pendingSinceMs_ = 0;
  std::deque<Key> ready_;
};

}  // namespace vqx
