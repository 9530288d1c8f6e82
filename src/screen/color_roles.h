#pragma once
// The colours every screen part takes its colours from, derived from the colour set.

#include <cstdint>

#include "screen/screen_writer.h"

namespace vqx {

struct ColorRoles {
  ColorPair box{14, 9};    // message boxes and prompts
  ColorPair panel{14, 0};  // panel text, prompts on black
  ColorPair bar{14, 9};    // the highlight bar
  uint8_t outline = 9;     // frame lines drawn on black
  bool colorMode = true;
};

}  // namespace vqx
