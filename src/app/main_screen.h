#pragma once
// The fixed frame of the main screen, painted as three blocks (rows 1-3, 4-21, 22-25) with
// attribute maps made from the colour roles: frame cells in the outline colour, the cells
// inside them in the data colour, everything in attribute 7 in monochrome.

#include "browser/panels.h"
#include "screen/screen_block.h"
#include "screen/ui.h"

namespace vqx {

// The 25 x 80 template characters.
const ScreenBlock& mainScreenTemplate();
// The attribute map of the whole template for the colour roles.
std::string mainScreenMap(const ColorRoles& roles);

class MainScreen final : public MainFrame {
 public:
  explicit MainScreen(Ui& ui) : ui_(ui) {}
  void paintAll();
  // Rows 4-21: both panels, the current directory and the totals disappear.
  void paintBody() override;

 private:
  void paintRows(int first, int last);
  Ui& ui_;
};

}  // namespace vqx
