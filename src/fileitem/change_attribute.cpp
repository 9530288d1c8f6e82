// Change Attribute: the file gets exactly the chosen attribute, so an archive or system bit it
// had is cleared, and its entry the state code that attribute reads back as.

#include <array>

#include "browser/browser.h"
#include "fileitem/change_entry.h"
#include "fileitem/file_path.h"
#include "prompts/disk_prompts.h"
#include "prompts/disk_steps.h"
#include "screen/box_scope.h"

namespace vqx {

namespace {

// The attribute of each item of the menu, in the menu's order.
constexpr std::array<uint8_t, 5> ITEM_ATTRIBUTES = {
    0, dosattr::ARCHIVE, dosattr::READ_ONLY, dosattr::HIDDEN, dosattr::HIDDEN | dosattr::READ_ONLY,
};

constexpr MessageBox ATTRIBUTE_CHANGED({18, 30, 3, 49}, Beep::Full,
                                       {19, 32, "ATTRIBUTE CHANGED - PRESS ANY KEY TO CONTINUE"});

}  // namespace

ListMenuLayout attributeMenuLayout() {
  return boxedMenuLayout(
      7, 43, 21, {" Highlight Attribute ", "  Using ↑↓ Keys And  ", "     Press ◄─┘       "},
      {"   Normal            ", "   Modified          ", "   Read Only         ",
       "   Hidden            ", "   Hidden-Read Only  "},
      {"Press 'Esc' To Cancel"});
}

OpEnd changeAttribute(Browser& b, int pos, ListMenu& attributeMenu) {
  Ui& ui = b.ui;
  OpEnd end = OpEnd::Abandoned;
  attributeMenu.open(ui);
  if (const std::optional<int> item = attributeMenu.run(ui)) {
    const BoxScope boxes(ui.boxes);
    const uint8_t attribute = ITEM_ATTRIBUTES[*item - 1];
    const std::string path = filePath(b.model, pos);
    if (retryDiskStep(ui, diskWritePrompt,
                      [&] { return b.dos.setAttributes(path, attribute).ok(); })) {
      b.model.setFileState(pos, fileStateOf(attribute));
      ui.tell(ATTRIBUTE_CHANGED);
      end = OpEnd::Done;
    }
  }
  attributeMenu.restoreUnder(ui);
  return end;
}

}  // namespace vqx
