/*
 * Lets the user pick the outline and data colours by letter, or switch to monochrome, and saves
 * either choice in the colour file. chooseColors reads both letters, passes them through
 * adjustLetters, and has applyLetters turn the result into the numbers of the ColorSet. The
 * adjustment has to come first because the menu attribute is computed from the final pair.
 */
#include "config/color_choice.h"

#include "config/color_file.h"
#include "dos/dos_services.h"
#include "screen/ui.h"

namespace vqx {

namespace {

constexpr int CHART_TOP = 8;
constexpr int CHART_LEFT = 8;
constexpr int CHART_ROWS = 6;
constexpr int CHART_COLS = 63;
constexpr int COLOURS = 15;
constexpr uint8_t LETTER_ATTR = 14;
constexpr uint8_t FULL_BLOCK = 219;
constexpr int ANSWER_COLUMN = 68;

// Colour k + 1 gets the letter 'A' + k, centred above a block of three cells: 'O' (k = 14) stands
// in column 59 over columns 58 to 60, inside the 63.
ScreenBlock colorChart() {
  ScreenBlock chart(CHART_ROWS, CHART_COLS, ' ', 0x07);
  chart.fillAttr(4, 0, CHART_COLS, LETTER_ATTR);
  for (int k = 0; k < COLOURS; ++k) {
    chart.charAt(4, 3 + 4 * k) = static_cast<char>('A' + k);
    for (int i = 0; i < 3; ++i) {
      chart.charAt(5, 2 + 4 * k + i) = static_cast<char>(FULL_BLOCK);
      chart.attrAt(5, 2 + 4 * k + i) = static_cast<char>(k + 1);
    }
  }
  return chart;
}

// Waits for a letter A to O in either case; nothing else, Esc included, leaves the screen.
char readColorLetter(Ui& ui, int row) {
  ui.screen.placeCursor(row, ANSWER_COLUMN, true);
  for (;;) {
    Key key = ui.waitKey();
    // Extended keys are dropped before their code could be taken for a letter.
    if (key.extended()) continue;
    char c = static_cast<char>(key.code);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'O') continue;
    ui.screen.writeText(row, ANSWER_COLUMN, std::string(1, c), ui.roles.panel);
    return c;
  }
}

}  // namespace

LetterPair adjustLetters(LetterPair p) {
  // A data colour that is the dark variant of a light outline would vanish on the
  // outline's background, which shows as that same dark colour.
  if (p.outline >= 'I' && p.outline <= 'O' && p.data == p.outline - 8) p.data = p.outline;
  // Outline 'H' with data 'H' becomes 'O' with 'H', which the next test no longer matches; 'H'
  // with 'O' is swapped to the same pair.
  if (p.outline == 'H' && p.data == 'H') p.outline = 'O';
  if (p.outline == 'H' && p.data == 'O') p = {'O', 'H'};
  return p;
}

// A letter less 64 is its colour number, and a bright outline gives its dark variant as
// background, so menuAttr stays below 128. Outline 'I' and data 'N' give 9 and 14, background 1
// and menuAttr 16 + 14 = 30; equal letters leave the foreground 0.
void applyLetters(ColorSet& colors, LetterPair p) {
  const uint8_t o = static_cast<uint8_t>(p.outline - 64);
  const uint8_t d = static_cast<uint8_t>(p.data - 64);
  const uint8_t background = o > 7 ? o - 8 : o;
  colors.colorMode = true;
  colors.outlineColor = o;
  colors.dataColor = d;
  colors.menuAttr = static_cast<uint8_t>(16 * background + (p.outline != p.data ? d : 0));
}

void chooseColors(Ui& ui, ColorSet& colors, DosServices& dos) {
  colors.colorMode = true;
  ui.boxes.open(7, 7, 8, 65, ui.roles.box.attr());
  ui.screen.putBlock(CHART_TOP, CHART_LEFT, colorChart());
  ui.write(9, 10, "PRESS THE LETTER KEY OF THE COLOR FOR THE SCREEN OUTLINE:", ui.roles.panel);
  const char outline = readColorLetter(ui, 9);
  ui.write(10, 10, "   PRESS THE LETTER KEY OF THE COLOR FOR THE SCREEN DATA:", ui.roles.panel);
  const char data = readColorLetter(ui, 10);
  ui.screen.hideCursor();
  applyLetters(colors, adjustLetters({outline, data}));
  writeColorFile(dos, colors, ColorFileForm::Colors);
}

void chooseMono(ColorSet& colors, DosServices& dos) {
  colors.colorMode = false;
  colors.monoRequested = false;
  writeColorFile(dos, colors, ColorFileForm::Mono);
}

}  // namespace vqx
