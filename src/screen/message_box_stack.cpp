/*
 * Opening a box saves the cells it will cover and then draws the frame; closing puts those cells
 * back. The newest entry sits at index 0, and close takes boxes off in the reverse order of
 * opening, because a saved region may hold parts of the boxes beneath it.
 */
#include "screen/message_box_stack.h"

#include <algorithm>

namespace vqx {

namespace {
constexpr uint8_t TOP_LEFT = 201, TOP_RIGHT = 187, BOTTOM_LEFT = 200, BOTTOM_RIGHT = 188;
constexpr uint8_t HORIZONTAL = 205, VERTICAL = 186;
constexpr uint8_t PLAIN_ATTR = 0x07;
}  // namespace

void MessageBoxStack::open(int top, int left, int height, int width, uint8_t boxAttr,
                           PlainRows plain) {
  if (depth_ > 0) {
    // With ten boxes open depth_ drops to 9, so the shift moves entry 8 over entry 9 and stays
    // inside the array.
    depth_ = std::min(depth_, CAPACITY - 1);
    std::move_backward(entries_.begin(), entries_.begin() + depth_, entries_.begin() + depth_ + 1);
  }
  // The save comes before the first fill, or the box would be saved instead of what it covers.
  entries_[0] = Entry{top, left, screen_.saveBlock(top, left, height, width)};

  const int right = left + width - 1;
  screen_.fill(top, left, 1, TOP_LEFT, boxAttr);
  screen_.fill(top, left + 1, width - 2, HORIZONTAL, boxAttr);
  screen_.fill(top, right, 1, TOP_RIGHT, boxAttr);
  for (int r = top + 1; r <= top + height - 2; ++r) {
    const bool plainRow = plain.low < r && r < plain.high;
    screen_.fill(r, left, 1, VERTICAL, boxAttr);
    screen_.fill(r, left + 1, width - 2, ' ', plainRow ? PLAIN_ATTR : boxAttr);
    screen_.fill(r, right, 1, VERTICAL, boxAttr);
  }
  const int bottom = top + height - 1;
  screen_.fill(bottom, left, 1, BOTTOM_LEFT, boxAttr);
  screen_.fill(bottom, left + 1, width - 2, HORIZONTAL, boxAttr);
  screen_.fill(bottom, right, 1, BOTTOM_RIGHT, boxAttr);
  ++depth_;
}

void MessageBoxStack::close() {
  if (depth_ == 0) return;
  screen_.putBlock(entries_[0].top, entries_[0].left, entries_[0].saved);
  std::move(entries_.begin() + 1, entries_.begin() + depth_, entries_.begin());
  entries_[depth_ - 1] = Entry{};
  --depth_;
}

void MessageBoxStack::closeAll() {
  for (int n = depth_; n > 0; --n) close();
}

void MessageBoxStack::forget() {
  entries_.fill(Entry{});
  depth_ = 0;
}

}  // namespace vqx
