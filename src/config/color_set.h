#pragma once
// The user's two screen colours, the menu attribute derived from them, and the colour roles
// every screen part paints with. Colour or monochrome mode comes from the equipment word;
// on a colour adapter the colour file may ask for monochrome.

#include <cstdint>

#include "screen/color_roles.h"

namespace vqx {

struct ColorSet {
  uint8_t outlineColor = 9;
  uint8_t dataColor = 14;
  uint8_t menuAttr = 30;
  static constexpr uint8_t MONO_MENU_ATTR = 112;
  static constexpr uint8_t MONO_TEXT_ATTR = 7;
  bool colorMode = true;
  // The colour file's line began with "MONO": run the monochrome choice before the first
  // main screen.
  bool monoRequested = false;
};

ColorRoles rolesOf(const ColorSet& colors);

}  // namespace vqx
