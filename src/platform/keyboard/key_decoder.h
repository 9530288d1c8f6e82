#pragma once
// Terminal input bytes to PC keys. A pure parser: it is fed each read of input bytes with the
// time it arrived, and asked for keys at a given time, so the one timing rule (a lone Esc is
// the Esc key once the Esc timeout passes without the rest of a sequence) is testable without
// sleeping. The timeout is long enough for a sequence that a slow link splits between reads.
// It knows the xterm, VT220, rxvt and Linux console sequences for the keys the program uses;
// modifiers on them are ignored and sequences for other keys are dropped. Esc and a printable
// character in one read is what a terminal sends for Alt and that key: a chord that means
// nothing here, so it makes no key at all.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard/key.h"

namespace vqx {

class KeyDecoder {
 public:
  static constexpr int ESC_TIMEOUT_MS = 100;

  // The Esc timeout a terminal user set in ESCDELAY (milliseconds, as curses programs read
  // it); ESC_TIMEOUT_MS when it is unset or not a number.
  static int escTimeoutMs(const char* escdelay);

  // utf8: the terminal sends UTF-8; otherwise each byte above 127 is a Latin-1 character.
  explicit KeyDecoder(bool utf8, int escTimeoutMs = ESC_TIMEOUT_MS)
      : utf8_(utf8), escTimeoutMs_(escTimeoutMs) {}

  // The bytes of one read from the terminal, arrived at nowMs.
  void feed(std::string_view bytes, int64_t nowMs);
  // The next complete key; a pending Esc or partial character is settled first if its time
  // is up at nowMs.
  std::optional<Key> next(int64_t nowMs);
  // How long a reader may sleep before next() could settle pending input by the clock alone;
  // nothing when no input is pending.
  std::optional<int> msUntilTimeout(int64_t nowMs) const;

 private:
  void feedByte(uint8_t byte, int64_t nowMs);
  void afterEsc(uint8_t byte, int64_t nowMs);
  void continueCharacter(uint8_t byte, int64_t nowMs);
  void settle(int64_t nowMs);
  void finishSequence();
  void feedText(uint8_t byte);
  void emitChar(char32_t c);

  bool utf8_;
  int escTimeoutMs_;
  // An unfinished escape sequence, UTF-8 character, or Alt chord of a UTF-8 character.
  std::string pending_;
  int64_t pendingSinceMs_ = 0;
  // Reads are counted so that what follows an Esc is known to have come in its read.
  uint64_t reads_ = 0;
  uint64_t escRead_ = 0;
  // The byte after the pending Esc came in the Esc's own read.
  bool introInEscRead_ = false;
  std::deque<Key> ready_;
};

}  // namespace vqx
