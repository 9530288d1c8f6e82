#pragma once
// The boxes of one operation. An operation and everything it calls open boxes on top of the
// ones it found; the scope closes exactly those, in reverse order, on every way out, so no
// function has to say which boxes it leaves open for whom.

#include "screen/message_box_stack.h"

namespace vqx {

class BoxScope {
 public:
  explicit BoxScope(MessageBoxStack& boxes) : boxes_(boxes), depth_(boxes.depth()) {}
  ~BoxScope() {
    while (boxes_.depth() > depth_) boxes_.close();
  }
  BoxScope(const BoxScope&) = delete;
  BoxScope& operator=(const BoxScope&) = delete;

 private:
  MessageBoxStack& boxes_;
  const int depth_;  // the boxes found open, which stay
};

}  // namespace vqx
