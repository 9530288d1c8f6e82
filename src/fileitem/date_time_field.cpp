// The entry box of a new date or time: an eight-column field of digits whose separators the
// cursor steps over, so only the digits can ever be typed over.

#include "fileitem/change_entry.h"

namespace vqx {

namespace {

constexpr std::string_view CANCEL_HINT = "PRESS 'Esc' TO CANCEL";
constexpr MessageBox entryBox(std::string_view prompt) {
  return MessageBox({11, 14, 7, 32}, Beep::None, {12, 16, prompt}, {16, 19, CANCEL_HINT});
}
constexpr MessageBox DATE_BOX = entryBox("ENTER NEW DATE AND PRESS ◄─┘");
constexpr MessageBox TIME_BOX = entryBox("ENTER NEW TIME AND PRESS ◄─┘");

constexpr MessageBox invalidBox(std::string_view text) {
  return MessageBox({16, 16, 3, 28}, Beep::Full, {17, 18, text});
}
constexpr MessageBox INVALID_DATE = invalidBox("INVALID DATE - TRY AGAIN");
constexpr MessageBox INVALID_TIME = invalidBox("INVALID TIME - TRY AGAIN");

constexpr int FIELD_ROW = 14;
// The frame is twelve columns wide from 23, so the eight characters at 25-32 have a blank on
// either side.
constexpr int FIELD_LEFT = 25;
constexpr int FRAME_LEFT = 23;
constexpr std::string_view FRAME_TOP = "┌──────────┐";
constexpr std::string_view FRAME_MIDDLE = "│          │";
constexpr std::string_view FRAME_BOTTOM = "└──────────┘";

// Extended keys are ruled out first, so their codes cannot pass for digits.
bool isDigit(Key key) { return !key.extended() && key.code >= '0' && key.code <= '9'; }

}  // namespace

std::optional<std::string> editDateTime(Ui& ui, DateTimeKind kind, uint16_t word) {
  const bool date = kind == DateTimeKind::Date;
  ui.show(date ? DATE_BOX : TIME_BOX);
  ui.write(FIELD_ROW - 1, FRAME_LEFT, FRAME_TOP, ui.roles.box);
  ui.write(FIELD_ROW, FRAME_LEFT, FRAME_MIDDLE, ui.roles.box);
  ui.write(FIELD_ROW + 1, FRAME_LEFT, FRAME_BOTTOM, ui.roles.box);

  // The starting text need not be valid: a date word of 0 gives "00/00/80", which Enter refuses
  // until month and day are corrected.
  std::string field = stampField(kind, word);
  ui.screen.writeText(FIELD_ROW, FIELD_LEFT, field, ui.roles.box);
  int pos = 0;
  bool errorShown = false;
  for (;;) {
    ui.screen.placeCursor(FIELD_ROW, FIELD_LEFT + pos, true);
    const Key key = ui.waitKey();
    // The refusal lasts until the next key, which then counts as typed.
    if (errorShown) {
      // The flag is cleared along with the box, so each refusal is closed once, even when the next
      // key is Esc.
      ui.boxes.close();
      errorShown = false;
    }
    if (key == keys::ESC) break;
    if (key == keys::ENTER) {
      // Checked only on Enter, because typing passes through impossible values: changing 09/15 to
      // 12/15 shows 19/15 after the first digit.
      if (validStampField(kind, field)) {
        ui.screen.hideCursor();
        return field;
      }
      ui.show(date ? INVALID_DATE : INVALID_TIME);
      errorShown = true;
    } else if (isDigit(key)) {
      field[pos] = static_cast<char>(key.code);
      ui.screen.writeText(FIELD_ROW, FIELD_LEFT + pos, field.substr(pos, 1), ui.roles.box);
      // From position 1 this goes to 3, past the separator. At position 7 it stays, so a further
      // digit overwrites the last one.
      pos = stepStampCursor(pos, 1);
    } else if (key == keys::RIGHT) {
      pos = stepStampCursor(pos, 1);
    } else if (key == keys::LEFT || key == keys::BACKSPACE) {
      // Backspace only moves the cursor; the field keeps all eight characters.
      pos = stepStampCursor(pos, -1);
    }
  }
  ui.screen.hideCursor();
  return std::nullopt;
}

}  // namespace vqx
