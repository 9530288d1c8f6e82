#include "config/color_set.h"

namespace vqx {

ColorRoles rolesOf(const ColorSet& colors) {
  ColorRoles roles;
  roles.colorMode = colors.colorMode;
  if (!colors.colorMode) {
    roles.box = {0, 7};
    roles.panel = {7, 0};
    roles.bar = {0, 7};
    roles.outline = 7;
    roles.data = 7;
    roles.menuFrame = ColorSet::MONO_MENU_ATTR;
    roles.menuText = ColorSet::MONO_TEXT_ATTR;
    return roles;
  }
  // With both letters equal the text would vanish in its own background: boxes and the
  // bar then write black on the outline colour.
  const bool same = colors.outlineColor == colors.dataColor;
  const uint8_t fg = same ? 0 : colors.dataColor;
  roles.box = {fg, colors.outlineColor};
  roles.panel = {colors.dataColor, 0};
  roles.bar = {fg, colors.outlineColor};
  roles.outline = colors.outlineColor;
  roles.data = colors.dataColor;
  roles.menuFrame = colors.menuAttr;
  roles.menuText = colors.dataColor;
  return roles;
}

}  // namespace vqx
