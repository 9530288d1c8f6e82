#pragma once
// Changing a file's directory entry: its name, date, time or attribute, on disk and then in
// the file list. Each returns Done when the change was made and its message shown, Abandoned
// when the user gave up first; either way every message box is closed and the entry in the
// list is as the disk has it. The caller repaints the file's line.

#include <optional>
#include <string>

#include "browser/resume.h"
#include "fileitem/date_time_rules.h"
#include "screen/list_menu.h"

namespace vqx {

struct Browser;
class Ui;

// All of them act on the file at position pos of the file list.
OpEnd changeName(Browser& b, int pos);
OpEnd changeDate(Browser& b, int pos);
OpEnd changeTime(Browser& b, int pos);
// attributeMenu is drawn over the screen and taken off again before this returns.
OpEnd changeAttribute(Browser& b, int pos, ListMenu& attributeMenu);
ListMenuLayout attributeMenuLayout();

// The entry box of a new date or time, starting from the file's own: the accepted field, or
// nothing on Esc. The box stays open for the caller to close.
std::optional<std::string> editDateTime(Ui& ui, DateTimeKind kind, uint16_t word);

}  // namespace vqx
