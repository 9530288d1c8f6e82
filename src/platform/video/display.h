#pragma once
// Where video memory becomes visible. The terminal presenter sends only the cells that
// changed since the last present; tests use a display that shows nothing.

#include "platform/video/video_memory.h"

namespace vqx {

class Display {
 public:
  virtual ~Display() = default;
  virtual void present(const VideoMemory& video) = 0;
};

class NullDisplay final : public Display {
 public:
  void present(const VideoMemory&) override {}
};

}  // namespace vqx
