#include "platform/keyboard/key_decoder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "platform/video/cp437.h"

namespace vqx {
namespace {

constexpr uint8_t ESC = 0x1B;
// A sequence longer than this is line noise, not a key.
constexpr std::size_t MAX_SEQUENCE = 16;
// The highest n of the "ESC [ n ~" keys known here (F10).
constexpr int LARGEST_KEY_NUMBER = 21;

// Longer than anyone waits for an Esc to act; keeps the reader's sleeps in range.
constexpr int LONGEST_ESC_TIMEOUT_MS = 60'000;

bool isFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool isParameterOrIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x3F; }
bool isPrintable(uint8_t b) { return b >= 0x20 && b < 0x7F; }
bool isUtf8Lead(uint8_t b) { return b >= 0xC0 && b < 0xF8; }
bool isSequenceIntro(std::string_view s) { return s == "\x1b[" || s == "\x1bO"; }

std::optional<Key> letterKey(char final) {
  switch (final) {
    case 'A':
      return keys::UP;
    case 'B':
      return keys::DOWN;
    case 'C':
      return keys::RIGHT;
    case 'D':
      return keys::LEFT;
    case 'H':
      return keys::HOME;
    case 'F':
      return keys::END;
    case 'P':
      return keys::F1;
    case 'Q':
      return keys::F2;
    case 'R':
      return keys::F3;
    case 'S':
      return keys::F4;
    default:
      return std::nullopt;
  }
}

// "ESC [ n ~" as VT220 and xterm number their editing and function keys; rxvt sends 7 and
// 8 for Home and End.
std::optional<Key> tildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return keys::HOME;
    case 2:
      return keys::INS;
    case 3:
      return keys::DEL;
    case 4:
    case 8:
      return keys::END;
    case 5:
      return keys::PGUP;
    case 6:
      return keys::PGDN;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return Key::ext(static_cast<uint8_t>(keys::F1.scan + n - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return Key::ext(static_cast<uint8_t>(keys::F6.scan + n - 17));
    default:
      return std::nullopt;
  }
}

// The numeric keypad in application mode: "ESC O p" is 0 ... "ESC O y" is 9.
std::optional<Key> keypadKey(char final) {
  constexpr std::string_view FINALS = "pqrstuvwxyjkmnoXM";
  constexpr std::string_view CHARS = "0123456789*+-./=\r";
  auto at = FINALS.find(final);
  if (at == std::string_view::npos) return std::nullopt;
  return Key::ch(static_cast<uint8_t>(CHARS[at]));
}

bool allDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// rxvt ends a numbered key with '$' for Shift, '^' for Ctrl and '@' for both instead of '~'.
// '$' is an intermediate byte by the rules of the sequence syntax, so it needs telling apart.
bool isRxvtModifiedEnd(std::string_view pending, uint8_t byte) {
  return byte == '$' && pending.size() > 2 && pending.substr(0, 2) == "\x1b[" &&
         allDigits(pending.substr(2));
}

std::optional<Key> sequenceKey(std::string_view seq) {
  char intro = seq[1];
  std::string_view body = seq.substr(2);
  char final = body.back();
  std::string_view params = body.substr(0, body.size() - 1);
  // rxvt's Shift+arrow ("ESC [ a") and Ctrl+arrow ("ESC O a"): the arrow itself.
  if (params.empty() && final >= 'a' && final <= 'd')
    return letterKey(static_cast<char>(final - 'a' + 'A'));
  if (intro == 'O') {
    if (auto k = keypadKey(final)) return k;
    return letterKey(final);
  }
  // The Linux console's F1-F5: "ESC [ [ A" ... "ESC [ [ E".
  if (params == "[") {
    if (final < 'A' || final > 'E') return std::nullopt;
    return Key::ext(static_cast<uint8_t>(keys::F1.scan + final - 'A'));
  }
  if (final == '~' || final == '^' || final == '@' || final == '$') {
    int n = 0;
    for (char c : params) {
      if (c < '0' || c > '9') break;  // ";5" and the like are modifiers
      // No digit after the largest key number can make a key; more would overflow n.
      if (n > LARGEST_KEY_NUMBER) return std::nullopt;
      n = n * 10 + (c - '0');
    }
    return tildeKey(n);
  }
  return letterKey(final);
}

int utf8Length(uint8_t lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

char32_t decodeUtf8(std::string_view s) {
  auto lead = static_cast<uint8_t>(s[0]);
  char32_t c = lead & (s.size() == 2 ? 0x1F : s.size() == 3 ? 0x0F : 0x07);
  for (std::size_t i = 1; i < s.size(); ++i) c = (c << 6) | (static_cast<uint8_t>(s[i]) & 0x3F);
  return c;
}

}  // namespace

int KeyDecoder::escTimeoutMs(const char* escdelay) {
  if (escdelay == nullptr) return ESC_TIMEOUT_MS;
  const std::string_view text(escdelay);
  int ms = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
  if (error != std::errc() || end != text.data() + text.size() || ms < 0) return ESC_TIMEOUT_MS;
  return std::min(ms, LONGEST_ESC_TIMEOUT_MS);
}

void KeyDecoder::feed(std::string_view bytes, int64_t nowMs) {
  ++reads_;
  for (char b : bytes) feedByte(static_cast<uint8_t>(b), nowMs);
}

void KeyDecoder::feedByte(uint8_t byte, int64_t nowMs) {
  if (pending_.empty()) {
    if (byte == ESC || (utf8_ && isUtf8Lead(byte))) {
      pending_.assign(1, static_cast<char>(byte));
      pendingSinceMs_ = nowMs;
      escRead_ = reads_;
    } else {
      feedText(byte);
    }
    return;
  }
  if (static_cast<uint8_t>(pending_[0]) != ESC ||
      (pending_.size() > 1 && static_cast<uint8_t>(pending_[1]) >= 0x80)) {
    continueCharacter(byte, nowMs);
    return;
  }
  if (pending_.size() == 1) {
    afterEsc(byte, nowMs);
    return;
  }

  bool linuxFunctionKey = pending_ == "\x1b[" && byte == '[';
  if (!linuxFunctionKey && (isFinal(byte) || isRxvtModifiedEnd(pending_, byte))) {
    pending_ += static_cast<char>(byte);
    finishSequence();
    return;
  }
  if (linuxFunctionKey || isParameterOrIntermediate(byte)) {
    pending_ += static_cast<char>(byte);
    if (pending_.size() > MAX_SEQUENCE) pending_.clear();
    return;
  }
  pending_.clear();  // a control byte inside a sequence: drop the sequence, keep the byte
  feedByte(byte, nowMs);
}

void KeyDecoder::afterEsc(uint8_t byte, int64_t nowMs) {
  const bool escRead = escRead_ == reads_;
  if (byte == '[' || byte == 'O') {
    pending_ += static_cast<char>(byte);
    introInEscRead_ = escRead;
    return;
  }
  if (escRead && utf8_ && isUtf8Lead(byte)) {
    pending_ += static_cast<char>(byte);  // Alt and a UTF-8 character: gathered, then dropped
    return;
  }
  pending_.clear();
  if (escRead && (isPrintable(byte) || (!utf8_ && byte >= 0xA0))) return;  // an Alt chord
  // Esc followed by anything else (a control key, Esc typed twice, a key typed after it in a
  // later read) is an Esc of its own.
  ready_.push_back(keys::ESC);
  feedByte(byte, nowMs);
}

// pending_ holds the start of a UTF-8 character; after an Esc, of an Alt chord that makes no
// key.
void KeyDecoder::continueCharacter(uint8_t byte, int64_t nowMs) {
  const bool altChord = static_cast<uint8_t>(pending_[0]) == ESC;
  if (byte >= 0x80 && byte < 0xC0) {
    pending_ += static_cast<char>(byte);
    const std::string_view character = std::string_view(pending_).substr(altChord ? 1 : 0);
    if (static_cast<int>(character.size()) == utf8Length(static_cast<uint8_t>(character[0]))) {
      if (!altChord) emitChar(decodeUtf8(character));
      pending_.clear();
    }
    return;
  }
  pending_.clear();  // a broken character is dropped; the byte starts afresh
  feedByte(byte, nowMs);
}

void KeyDecoder::finishSequence() {
  if (auto k = sequenceKey(pending_)) ready_.push_back(*k);
  pending_.clear();
}

void KeyDecoder::feedText(uint8_t byte) {
  if (byte == '\r' || byte == '\n') {
    ready_.push_back(keys::ENTER);
  } else if (byte == 127 || byte == 8) {
    ready_.push_back(keys::BACKSPACE);
  } else if (byte >= 1 && byte <= 26) {
    ready_.push_back(Key::ch(byte));
  } else if (byte >= 32 && byte < 127) {
    ready_.push_back(Key::ch(byte));
  } else if (!utf8_ && byte >= 0xA0) {
    emitChar(byte);  // Latin-1
  }
  // NUL, the other control bytes and stray UTF-8 continuation bytes are no key.
}

// Unicode characters whose CP437 code is a control code (the music note is 13) would arrive
// as Enter or Backspace; those are dropped with the characters CP437 lacks.
void KeyDecoder::emitChar(char32_t c) {
  if (c < 0x80) {
    feedText(static_cast<uint8_t>(c));
    return;
  }
  auto code = cp437::fromUnicode(c);
  if (code && *code >= 0x80) ready_.push_back(Key::ch(*code));
}

void KeyDecoder::settle(int64_t nowMs) {
  if (pending_.empty() || nowMs - pendingSinceMs_ < escTimeoutMs_) return;
  if (pending_ == "\x1b") {
    ready_.push_back(keys::ESC);
  } else if (isSequenceIntro(pending_) && !introInEscRead_) {
    // Esc, then '[' or 'O' typed in a later read without the rest: both keys. In one read
    // they were Alt and that key.
    ready_.push_back(keys::ESC);
    ready_.push_back(Key::ch(static_cast<uint8_t>(pending_[1])));
  }
  pending_.clear();
}

std::optional<Key> KeyDecoder::next(int64_t nowMs) {
  if (ready_.empty()) settle(nowMs);
  if (ready_.empty()) return std::nullopt;
  Key k = ready_.front();
  ready_.pop_front();
  return k;
}

std::optional<int> KeyDecoder::msUntilTimeout(int64_t nowMs) const {
  if (pending_.empty()) return std::nullopt;
  return static_cast<int>(std::max<int64_t>(0, escTimeoutMs_ - (nowMs - pendingSinceMs_)));
}

}  // namespace vqx
