// The key decoder on arbitrary terminal input. It never makes more keys than bytes; once the
// Esc timeout has passed after the last byte everything pending has come out; text in which
// no Esc begins a sequence arrives key for key, however the bytes are timed; and where the
// clock stands still, asking for keys between bytes changes nothing.
// Input: a flags byte (bit 0: the terminal speaks UTF-8), then pairs of an input byte and a
// control byte (bits 0-5: milliseconds passing before the byte, bit 6: a key is asked for
// after it).

#include <optional>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/keyboard/key_decoder.h"
#include "platform/video/cp437.h"

namespace {

using vqx::Key;
using vqx::KeyDecoder;
using vqx::fuzz::require;

constexpr uint8_t ESC = 0x1B;
constexpr uint8_t DELAY_BITS = 0x3F;
constexpr uint8_t ASK_BIT = 0x40;

struct Event {
  uint8_t byte;
  int delayMs;
  bool ask;
};

// The key of one character typed as itself, if it is one.
std::optional<Key> textKey(char32_t c) {
  if (c == '\r' || c == '\n') return vqx::keys::ENTER;
  if (c == 8 || c == 127) return vqx::keys::BACKSPACE;
  if ((c >= 1 && c <= 26) || (c >= 32 && c < 127)) return Key::ch(static_cast<uint8_t>(c));
  if (c < 0x80) return std::nullopt;
  const std::optional<uint8_t> code = vqx::cp437::fromUnicode(c);
  if (code && *code >= 0x80) return Key::ch(*code);
  return std::nullopt;
}

// The keys of text in which an Esc begins no sequence: Esc is a key of its own, except that
// Esc and '[' or 'O' at the very end, without the rest of a sequence, are both keys. Nothing
// when an Esc is followed by '[' or 'O' and more.
std::optional<std::vector<Key>> textKeys(const std::vector<char32_t>& text) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ESC) {
      if (auto key = textKey(text[i])) keys.push_back(*key);
      continue;
    }
    keys.push_back(vqx::keys::ESC);
    if (i + 1 < text.size() && (text[i + 1] == '[' || text[i + 1] == 'O')) {
      if (i + 2 < text.size()) return std::nullopt;
      keys.push_back(Key::ch(static_cast<uint8_t>(text[++i])));
    }
  }
  return keys;
}

// The characters of well-formed UTF-8 (no overlong form, no surrogate); nothing otherwise.
std::optional<std::vector<char32_t>> decodeUtf8(const std::vector<Event>& events) {
  std::vector<char32_t> text;
  for (std::size_t i = 0; i < events.size();) {
    const uint8_t lead = events[i].byte;
    const int length = lead < 0x80                   ? 1
                       : lead >= 0xC2 && lead < 0xE0 ? 2
                       : lead >= 0xE0 && lead < 0xF0 ? 3
                       : lead >= 0xF0 && lead < 0xF5 ? 4
                                                     : 0;
    if (length == 0 || i + length > events.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const uint8_t next = events[i + k].byte;
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < SMALLEST[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    text.push_back(c);
    i += static_cast<std::size_t>(length);
  }
  return text;
}

// Each byte is a read of its own: text typed key by key, where Esc and a letter are two keys.
std::string_view byteRead(const Event& e) {
  return std::string_view(reinterpret_cast<const char*>(&e.byte), 1);
}

// Asks for keys until none is left, at a time past every timeout.
void drain(KeyDecoder& decoder, int64_t lastMs, std::vector<Key>& keys) {
  const int64_t lateMs = lastMs + KeyDecoder::ESC_TIMEOUT_MS;
  while (auto key = decoder.next(lateMs)) keys.push_back(*key);
  require(!decoder.msUntilTimeout(lateMs).has_value(), "nothing is pending after the timeout");
  require(!decoder.next(lateMs + 1000).has_value(), "a drained decoder stays empty");
}

// The bytes at their times, keys asked for where the events say.
std::vector<Key> decodeTimed(bool utf8, const std::vector<Event>& events) {
  KeyDecoder decoder(utf8);
  std::vector<Key> keys;
  int64_t nowMs = 0;
  for (const Event& e : events) {
    nowMs += e.delayMs;
    decoder.feed(byteRead(e), nowMs);
    const std::optional<int> waitMs = decoder.msUntilTimeout(nowMs);
    require(!waitMs || (*waitMs >= 0 && *waitMs <= KeyDecoder::ESC_TIMEOUT_MS),
            "a reader never sleeps past the Esc timeout");
    if (e.ask) {
      if (auto key = decoder.next(nowMs)) keys.push_back(*key);
    }
  }
  drain(decoder, nowMs, keys);
  return keys;
}

// All bytes at one instant; keys asked for between them or only at the end.
std::vector<Key> decodeAtOnce(bool utf8, const std::vector<Event>& events, bool askBetween) {
  KeyDecoder decoder(utf8);
  std::vector<Key> keys;
  for (const Event& e : events) {
    decoder.feed(byteRead(e), 0);
    if (askBetween && e.ask) {
      if (auto key = decoder.next(0)) keys.push_back(*key);
    }
  }
  drain(decoder, 0, keys);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool utf8 = (data[0] & 1) != 0;
  std::vector<Event> events;
  bool ascii = true;
  for (std::size_t i = 1; i + 1 < size; i += 2) {
    events.push_back({data[i], data[i + 1] & DELAY_BITS, (data[i + 1] & ASK_BIT) != 0});
    ascii = ascii && data[i] < 0x80;
  }

  const std::vector<Key> timed = decodeTimed(utf8, events);
  require(timed.size() <= events.size(), "no more keys than bytes");
  const std::vector<Key> asked = decodeAtOnce(utf8, events, true);
  const std::vector<Key> atEnd = decodeAtOnce(utf8, events, false);
  require(asked == atEnd, "asking for keys between bytes of one instant changes nothing");

  std::optional<std::vector<char32_t>> text;
  if (utf8) {
    text = decodeUtf8(events);
  } else {
    text.emplace();
    for (const Event& e : events) text->push_back(e.byte);
  }
  const std::optional<std::vector<Key>> want = text ? textKeys(*text) : std::nullopt;
  if (!want) return 0;
  require(atEnd == *want, "text arrives character for character");
  // A character of several bytes split by the timeout is lost, as it should be; single bytes
  // cannot be split.
  if (ascii || !utf8) require(timed == *want, "text arrives key for key at any pace");
  return 0;
}
