// Every byte of the file goes into video memory as its code, so tabs, form feeds, escapes and
// bytes above 127 show as their code-page glyphs and nothing of the file ever reaches the
// terminal itself. A line is cut at 80 columns; the part of a long line beyond its first 255
// characters arrives as lines of its own.

#include "fileitem/peek.h"

#include "browser/browser.h"
#include "fileitem/file_path.h"
#include "prompts/disk_prompts.h"
#include "prompts/disk_steps.h"

namespace vqx {

namespace {

// The window covers rows 5-21: a title between double rules, the page, a prompt below.
constexpr int WINDOW_TOP = 5;
constexpr int WINDOW_ROWS = 17;
constexpr int WIDTH = 80;
constexpr int TITLE_ROW = 6;
constexpr int TEXT_TOP = 8;
constexpr int PAGE_LINES = 11;
constexpr int PROMPT_ROW = 20;
constexpr int FIELD_WIDTH = WIDTH - 2;

std::string padded(int before, std::string_view text, int after) {
  return std::string(before, ' ') + std::string(text) + std::string(after, ' ');
}

void writePrompt(Ui& ui, bool endOfFile) {
  ui.write(PROMPT_ROW, 2,
           endOfFile ? padded(20, "END OF FILE PRESS ANY KEY TO CONTINUE", 21)
                     : padded(19, "PRESS ◄─┘ FOR NEXT PAGE OR 'Esc' TO QUIT", 19),
           ui.roles.box);
}

// A full-width frame line of CP437 codes: a corner, the rule between, a corner.
std::string rule(uint8_t left, uint8_t fill, uint8_t right) {
  return static_cast<char>(left) + std::string(FIELD_WIDTH, static_cast<char>(fill)) +
         static_cast<char>(right);
}

uint8_t frameAttr(const ColorRoles& roles) { return ColorPair{roles.outline, 0}.attr(); }

// A row of the frame holding a field between its sides: the title or the prompt.
void writeFieldRow(Ui& ui, int row, uint8_t side) {
  const std::string sideText(1, static_cast<char>(side));
  ui.screen.writeText(row, 1, sideText, frameAttr(ui.roles));
  ui.screen.writeText(row, WIDTH, sideText, frameAttr(ui.roles));
}

void drawWindow(Ui& ui, const std::string& nameField) {
  const uint8_t frame = frameAttr(ui.roles);
  ui.screen.writeText(WINDOW_TOP, 1, rule(201, 205, 187), frame);
  writeFieldRow(ui, TITLE_ROW, 186);
  ui.screen.writeText(TITLE_ROW, 2, padded(25, "Peek Of File:  " + nameField, 26), ui.roles.box);
  ui.screen.writeText(TITLE_ROW + 1, 1, rule(211, 196, 189), frame);
  ui.screen.putBlock(TEXT_TOP, 1, ScreenBlock(PAGE_LINES, WIDTH, ' ', ui.roles.data));
  ui.screen.writeText(PROMPT_ROW - 1, 1, rule(218, 196, 191), frame);
  writeFieldRow(ui, PROMPT_ROW, 179);
  ui.screen.writeText(PROMPT_ROW, 2, std::string(FIELD_WIDTH, ' '), ui.roles.box);
  ui.screen.writeText(PROMPT_ROW + 1, 1, rule(212, 205, 190), frame);
}

// The file's lines with one read ahead: after storing a line the page must know whether the
// file ends there, so that eleven lines make one page and never an empty second one.
class PeekLines {
 public:
  PeekLines(Browser& b, uint16_t handle) : b_(b), handle_(handle) {}

  // Reads the next line; false when the user gave up at the read prompt.
  bool advance() {
    return retryDiskStep(b_.ui, diskReadPrompt, [&] {
      const DosReply<bool> read = b_.dos.readLine(handle_, line_);
      more_ = read.value;
      return read.ok();
    });
  }
  bool more() const { return more_; }
  const std::string& line() const { return line_; }

 private:
  Browser& b_;
  uint16_t handle_;
  std::string line_;
  bool more_ = false;
};

// Pages until the end of the file or Esc.
void showPages(Browser& b, uint16_t handle) {
  Ui& ui = b.ui;
  PeekLines lines(b, handle);
  if (!lines.advance()) return;
  for (;;) {
    ScreenBlock page(PAGE_LINES, WIDTH, ' ', ui.roles.data);
    for (int n = 0; n < PAGE_LINES && lines.more(); ++n) {
      page.put(n, 0, lines.line().substr(0, WIDTH));
      if (!lines.advance()) return;
    }
    ui.screen.putBlock(TEXT_TOP, 1, page);
    if (!lines.more()) {
      writePrompt(ui, true);
      ui.waitKey();
      return;
    }
    writePrompt(ui, false);
    if (ui.waitFor({keys::ENTER, keys::ESC}) == keys::ESC) return;
  }
}

}  // namespace

void peekFile(Browser& b, int pos) {
  Ui& ui = b.ui;
  const ScreenBlock saved = ui.screen.saveBlock(WINDOW_TOP, 1, WINDOW_ROWS, WIDTH);
  drawWindow(ui, b.model.fileName(pos).field());
  uint16_t handle = 0;
  if (retryDiskStep(ui, diskReadPrompt, [&] {
        const DosReply<uint16_t> opened = b.dos.openHandle(filePath(b.model, pos), OpenMode::Read);
        handle = opened.value;
        return opened.ok();
      })) {
    showPages(b, handle);
    // Nothing was written, so a failed close loses nothing.
    b.dos.closeHandle(handle);
  }
  ui.screen.putBlock(WINDOW_TOP, 1, saved);
}

}  // namespace vqx
