#pragma once
// A key in PC form, as the BIOS keyboard service gives it: an ordinary key is its character
// code; an extended key is code 0 followed by its scan code.

#include <cstdint>

namespace vqx {

struct Key {
  uint8_t code = 0;
  uint8_t scan = 0;

  constexpr bool extended() const { return code == 0; }
  constexpr bool is(Key other) const {
    return extended() ? other.extended() && scan == other.scan : code == other.code;
  }
  constexpr bool operator==(const Key& other) const { return is(other); }
  static constexpr Key ch(uint8_t c) { return Key{c, 0}; }
  static constexpr Key ext(uint8_t scanCode) { return Key{0, scanCode}; }
};

namespace keys {
constexpr Key ENTER = Key::ch(13);
constexpr Key ESC = Key::ch(27);
constexpr Key BACKSPACE = Key::ch(8);
constexpr Key TAB = Key::ch(9);
constexpr Key F1 = Key::ext(59);
constexpr Key F2 = Key::ext(60);
constexpr Key F3 = Key::ext(61);
constexpr Key F4 = Key::ext(62);
constexpr Key F5 = Key::ext(63);
constexpr Key F6 = Key::ext(64);
constexpr Key F7 = Key::ext(65);
constexpr Key F8 = Key::ext(66);
constexpr Key F9 = Key::ext(67);
constexpr Key F10 = Key::ext(68);
constexpr Key HOME = Key::ext(71);
constexpr Key UP = Key::ext(72);
constexpr Key PGUP = Key::ext(73);
constexpr Key LEFT = Key::ext(75);
constexpr Key RIGHT = Key::ext(77);
constexpr Key END = Key::ext(79);
constexpr Key DOWN = Key::ext(80);
constexpr Key PGDN = Key::ext(81);
constexpr Key INS = Key::ext(82);
constexpr Key DEL = Key::ext(83);
}  // namespace keys

}  // namespace vqx
