/*
 * Draws a framed menu over a saved patch of screen and moves one highlighted row through it. The
 * layout holds UTF-8 rows with a colour kind each; the constructor turns their text into a
 * template, and colours are added at each painting from the current roles. Call open() before the
 * other screen work, since it saves what lies beneath and selects the first item.
 */
#include "screen/list_menu.h"

#include "platform/video/cp437.h"

namespace vqx {

namespace {

struct MenuAttrs {
  uint8_t frame;
  uint8_t interior;
};

MenuAttrs menuAttrs(const ColorRoles& roles) {
  return roles.colorMode ? MenuAttrs{roles.menuFrame, roles.menuText} : MenuAttrs{0x70, 0x07};
}

std::string repeat(const char* glyph, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}

std::string rowMap(int width, MenuRow kind, MenuAttrs a) {
  std::string map(width, static_cast<char>(a.frame));
  // Plain rows keep the frame colour on their two border cells: at width 10 only columns 1 to 8
  // change.
  if (kind == MenuRow::Plain)
    for (int c = 1; c < width - 1; ++c) map[c] = static_cast<char>(a.interior);
  return map;
}

}  // namespace

// Each heading, item and closing text must be exactly inner glyphs wide, or the right border goes
// out of line. With two headings, the first item is on row 4, counted from 0.
ListMenuLayout boxedMenuLayout(int top, int left, int inner,
                               std::initializer_list<const char*> headings,
                               std::initializer_list<const char*> items,
                               std::initializer_list<const char*> closing) {
  ListMenuLayout m;
  m.top = top;
  m.left = left;
  m.items = static_cast<int>(items.size());
  // The top frame line, the headings and their rule come first.
  m.firstItemRow = static_cast<int>(headings.size()) + 2;
  auto add = [&m](std::string row, MenuRow map) {
    m.rows.push_back(std::move(row));
    m.rowMaps.push_back(map);
  };
  add("╔" + repeat("═", inner) + "╗", MenuRow::Highlighted);
  for (const char* h : headings) add(std::string("║") + h + "║", MenuRow::Highlighted);
  add("╟" + repeat("─", inner) + "╢", MenuRow::Plain);
  bool first = true;
  for (const char* item : items) {
    add(std::string("║") + item + "║", first ? MenuRow::Highlighted : MenuRow::Plain);
    first = false;
  }
  add("╟" + repeat("─", inner) + "╢", MenuRow::Plain);
  for (const char* c : closing) add(std::string("║") + c + "║", MenuRow::Highlighted);
  add("╚" + repeat("═", inner) + "╝", MenuRow::Highlighted);
  return m;
}

ListMenu::ListMenu(const ListMenuLayout& layout)
    : top_(layout.top),
      left_(layout.left),
      items_(layout.items),
      firstItemRow_(layout.firstItemRow),
      rowMaps_(layout.rowMaps) {
  const int height = static_cast<int>(layout.rows.size());
  // The width is measured after conversion, because a frame glyph takes several bytes in UTF-8 but
  // one in code page 437.
  const int width = static_cast<int>(cp437::fromUtf8(layout.rows.front()).size());
  template_ = ScreenBlock(height, width);
  for (int r = 0; r < height; ++r) template_.put(r, 0, cp437::fromUtf8(layout.rows[r]));
}

std::string ListMenu::fullMap(const ColorRoles& roles) const {
  std::string map;
  for (MenuRow kind : rowMaps_) map += rowMap(template_.width, kind, menuAttrs(roles));
  return map;
}

void ListMenu::open(Ui& ui) {
  saved_ = ui.screen.saveBlock(top_, left_, template_.height, template_.width);
  ui.screen.putBlock(top_, left_, template_.withAttrs(fullMap(ui.roles)));
  current_ = 1;
}

void ListMenu::paintItem(Ui& ui, int item, MenuRow map) const {
  ScreenBlock row = template_.row(templateRow(item));
  row.attrs = rowMap(template_.width, map, menuAttrs(ui.roles));
  ui.screen.putBlock(top_ + templateRow(item), left_, row);
}

// Returns the 1-based item on Enter and nothing on Esc. The menu stays drawn either way, and
// another run goes on from the item last highlighted.
std::optional<int> ListMenu::run(Ui& ui) {
  for (;;) {
    Key key = ui.waitKey();
    if (key == keys::ESC) return std::nullopt;
    if (key == keys::ENTER) return current_;
    if (key == keys::UP || key == keys::DOWN) {
      paintItem(ui, current_, MenuRow::Plain);
      if (key == keys::UP)
        current_ = current_ == 1 ? items_ : current_ - 1;
      else
        current_ = current_ == items_ ? 1 : current_ + 1;
      paintItem(ui, current_, MenuRow::Highlighted);
    }
  }
}

void ListMenu::restoreUnder(Ui& ui) const { ui.screen.putBlock(top_, left_, saved_); }

// Lets the screen under an open menu change. The menu is copied as it stands, highlight included,
// and the newly painted background is saved before the copy goes back; saved later, it would
// contain the menu itself.
void ListMenu::paintBeneath(Ui& ui, const std::function<void()>& paint) {
  const ScreenBlock shown = ui.screen.saveBlock(top_, left_, template_.height, template_.width);
  restoreUnder(ui);
  paint();
  saved_ = ui.screen.saveBlock(top_, left_, template_.height, template_.width);
  ui.screen.putBlock(top_, left_, shown);
}

}  // namespace vqx
