#pragma once
// A stand-in for the main frame's body: rows 4-21 in the outline colour with the panel bars
// of the frame and blanks elsewhere, enough for the panels to be painted over and for the
// bars to be seen surviving a page or a scroll.

#include "browser/panels.h"
#include "screen/ui.h"

namespace vqx::test {

struct FakeFrame final : MainFrame {
  explicit FakeFrame(Ui& u) : ui(u) {}
  void paintBody() override {
    for (int row = 4; row <= 21; ++row) {
      ui.screen.fill(row, 1, 80, ' ', ui.roles.outline);
      for (int col : {1, 16, 18, 80}) ui.write(row, col, "║", ui.roles.outline);
      for (int col : {33, 45, 56, 70}) ui.write(row, col, "│", ui.roles.outline);
    }
  }
  Ui& ui;
};

}  // namespace vqx::test
