#pragma once
// A pop-up list menu drawn from a template: a double-line box with headings, items and a
// highlight bar moved by Up and Down (wrapping at both ends).
// The region under the menu is saved at opening and put back by the caller's exit path,
// because several items hand over to an operation while the menu is still on screen.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "screen/screen_block.h"
#include "screen/ui.h"

namespace vqx {

enum class MenuRow { Plain, Highlighted };

struct ListMenuLayout {
  int top = 0;
  int left = 0;
  int items = 0;
  int firstItemRow = 0;           // the template row (from 0) of item 1
  std::vector<std::string> rows;  // UTF-8 template rows, all of the menu's width
  std::vector<MenuRow> rowMaps;   // the row map each template row takes in the full map
};

// A menu of headings, items and closing lines between a double-line frame of `inner`
// columns inside, with a rule under the headings and above the closing lines. Headings,
// closing lines, frame lines and item 1 take the highlighted row map in the full map.
ListMenuLayout boxedMenuLayout(int top, int left, int inner,
                               std::initializer_list<const char*> headings,
                               std::initializer_list<const char*> items,
                               std::initializer_list<const char*> closing);

class ListMenu {
 public:
  explicit ListMenu(const ListMenuLayout& layout);

  // Saves the region under the menu, draws it with item 1 highlighted.
  void open(Ui& ui);
  // The key loop: the chosen item on Enter, nothing on Esc.
  std::optional<int> run(Ui& ui);
  // Puts back the region saved under the menu.
  void restoreUnder(Ui& ui) const;
  // Runs paint as if the menu were not there: what it writes beside the menu shows at once,
  // what it writes under the menu shows when the menu is taken off.
  void paintBeneath(Ui& ui, const std::function<void()>& paint);

 private:
  int templateRow(int item) const { return firstItemRow_ + item - 1; }
  // The full attribute map in the current colour mode (item 1 highlighted).
  std::string fullMap(const ColorRoles& roles) const;
  void paintItem(Ui& ui, int item, MenuRow map) const;

  int top_;
  int left_;
  int items_;
  int firstItemRow_;
  ScreenBlock template_;
  std::vector<MenuRow> rowMaps_;
  ScreenBlock saved_;
  int current_ = 1;
};

}  // namespace vqx
