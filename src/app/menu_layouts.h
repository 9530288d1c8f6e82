#pragma once
// The images of the directory and the file process menus.

#include "screen/list_menu.h"

namespace vqx {

ListMenuLayout dirProcessMenuLayout();
ListMenuLayout fileProcessMenuLayout();

}  // namespace vqx
