#pragma once
// Colour pairs handed out as the screen uses them, so a terminal with few pairs (the Linux
// console has 64) still shows every screen. When the terminal has no pair left, a new
// combination borrows the existing pair whose colours are nearest: a pair once given is
// never redefined, because curses would recolour every cell already drawn with it.

#include <cstdint>
#include <unordered_map>

namespace vqx {

class ColourPairs {
 public:
  struct Pick {
    int pair = 0;
    bool fresh = false;  // the caller must define the pair (init_pair) before using it
  };

  // Pairs 1..capacity are ours; pair 0 is the terminal's default colours. Colours are
  // terminal colour numbers: palette entries, or 0xRRGGBB on a direct-colour terminal.
  explicit ColourPairs(int capacity) : capacity_(capacity) {}
  Pick pairFor(int fg, int bg);

 private:
  static uint64_t key(int fg, int bg) {
    return static_cast<uint64_t>(fg) << 24 | static_cast<uint64_t>(bg);
  }
  int nearest(int fg, int bg) const;

  int capacity_;
  std::unordered_map<uint64_t, int> pairs_;
};

}  // namespace vqx
