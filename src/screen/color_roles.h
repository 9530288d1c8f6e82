#pragma once
// The colours every screen part takes its colours from, derived from the colour set.

#include <cstdint>

#include "screen/screen_writer.h"

namespace vqx {

struct ColorRoles {
  ColorPair box{14, 9};    // message boxes and prompts
  ColorPair panel{14, 0};  // panel text, prompts on black
  ColorPair bar{14, 9};    // the highlight bar
  uint8_t outline = 9;     // frame lines drawn on black (7 in monochrome)
  uint8_t data = 14;       // text inside the frame (7 in monochrome)
  uint8_t menuFrame = 30;  // menu frames, headings and the menu highlight
  uint8_t menuText = 14;   // menu item texts
  bool colorMode = true;
};

}  // namespace vqx
