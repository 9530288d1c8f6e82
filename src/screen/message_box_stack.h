#pragma once
// Every message, question and prompt is drawn in a double-line box whose screen region is
// saved when it opens and put back when it closes. Ten boxes are remembered; opening an
// eleventh forgets the region under the oldest, so a long chain of boxes never grows the
// stack beyond its fixed capacity.

#include <array>
#include <cstdint>

#include "screen/screen_block.h"
#include "screen/screen_writer.h"

namespace vqx {

// Interior rows r with low < r < high are painted light grey on black instead of in the
// box colours (the drive menu's list rows). The default matches no row.
struct PlainRows {
  int low = 99;
  int high = 99;
};

class MessageBoxStack {
 public:
  static constexpr int CAPACITY = 10;

  explicit MessageBoxStack(ScreenWriter& screen) : screen_(screen) {}

  void open(int top, int left, int height, int width, uint8_t boxAttr, PlainRows plain = {});
  void close();
  void closeAll();
  // Drops every entry without restoring anything: the frame is about to be repainted.
  void forget();
  int depth() const { return depth_; }

 private:
  struct Entry {
    int top = 0;
    int left = 0;
    ScreenBlock saved;
  };
  ScreenWriter& screen_;
  std::array<Entry, CAPACITY> entries_{};  // entries_[0] is the newest
  int depth_ = 0;
};

}  // namespace vqx
