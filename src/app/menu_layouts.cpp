/*
 * Supplies the position, width and texts of the two process menus, whose item numbers ProcessMenus
 * turns into actions.
 */
#include "app/menu_layouts.h"

namespace vqx {

// The order must match DirMenuItem, because the chosen number is cast to it. Each text is 22
// characters wide, counted in characters, not UTF-8 bytes.
ListMenuLayout dirProcessMenuLayout() {
  return boxedMenuLayout(
      3, 15, 22, {"  Highlight Process   ", "  Using ↑↓ Keys And   ", "       Press ◄─┘      "},
      {" Open                 ", " Copy All Files       ", " Copy Select Files    ",
       " Move All Files       ", " Move Select Files    ", " Compare All Files    ",
       " Compare Select Files ", " Erase All Files      ", " Erase Select Files   ",
       " Make New Directory   ", " Erase Directory      ", " Print Directory      ",
       " Find File            "},
      {"    Press 'Esc' To    ", "        Cancel        "});
}

// The order must match FileMenuItem; each text is 19 characters wide.
ListMenuLayout fileProcessMenuLayout() {
  return boxedMenuLayout(
      3, 33, 19, {" Highlight Process ", " Using ↑↓ Keys And ", "     Press ◄─┘     "},
      {" Copy              ", " Move              ", " Compare           ", " Erase             ",
       " Peek              ", " Print             ", " Change Name       ", " Change Date       ",
       " Change Time       ", " Change Attribute  ", " Run               "},
      {"  Press 'Esc' To   ", "      Cancel       "});
}

}  // namespace vqx
