#pragma once
// Colour pairs handed out as the screen uses them, so a terminal with few pairs (the Linux
// console has 64) still shows every screen. When the terminal has no pair left, a new
// combination borrows the existing pair whose colours are nearest: a pair once given is
// never redefined, because curses would recolour every cell already drawn with it.

#include <unordered_map>

namespace vqx {

class ColourPairs {
 public:
  struct Pick {
    int pair = 0;
    bool fresh = false;  // the caller must define the pair (init_pair) before using it
  };

  // Pairs 1..capacity are ours; pair 0 is the terminal's default colours.
  explicit ColourPairs(int capacity) : capacity_(capacity) {}
  Pick pairFor(int fg, int bg);

 private:
  static int key(int fg, int bg) { return fg * 256 + bg; }
  int nearest(int fg, int bg) const;

  int capacity_;
  std::unordered_map<int, int> pairs_;
};

}  // namespace vqx
