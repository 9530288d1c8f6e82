/*
 * Shows message boxes and collects the answers. The prompts build on show, which opens the box,
 * writes its lines and beeps, and on a key wait; they differ in which keys they accept and whether
 * they close the box.
 */
#include "screen/ui.h"

#include "platform/video/cp437.h"

namespace vqx {

namespace {
constexpr int ATTENTION_HZ = 600;
// The PC's standard beep: timer divisor 1492, 4.5 ticks.
constexpr int SYSTEM_BEEP_HZ = 1193182 / 1492;
constexpr double SYSTEM_BEEP_TICKS = 4.5;
}  // namespace

void Ui::beep(Beep kind) {
  switch (kind) {
    case Beep::None:
      break;
    case Beep::Half:
      speaker_.tone(ATTENTION_HZ, 0.5);
      break;
    case Beep::Full:
      speaker_.tone(ATTENTION_HZ, 1);
      break;
    case Beep::System:
      // The integer division makes this 799 Hz.
      speaker_.tone(SYSTEM_BEEP_HZ, SYSTEM_BEEP_TICKS);
      break;
  }
}

void Ui::write(int row, int col, std::string_view utf8, ColorPair pair) {
  write(row, col, utf8, pair.attr());
}

void Ui::write(int row, int col, std::string_view utf8, uint8_t attr) {
  screen.writeText(row, col, cp437::fromUtf8(utf8), attr);
}

void Ui::show(const MessageBox& box) {
  const BoxFrame& at = box.frame;
  boxes.open(at.top, at.left, at.height, at.width, roles.box.attr());
  // Unused lines are skipped because writing an empty text would still move the cursor, here to
  // row 0, column 0.
  for (const BoxText& line : box.lines)
    if (!line.text.empty()) write(line.row, line.col, line.text, roles.box);
  beep(box.beep);
}

Key Ui::tell(const MessageBox& box) {
  show(box);
  Key key = waitKey();
  boxes.close();
  return key;
}

// The caller has to close the box after either answer.
bool Ui::askYesNo(const MessageBox& box) {
  show(box);
  Key answer = waitFor({Key::ch('Y'), Key::ch('y'), Key::ch('N'), Key::ch('n')});
  return answer.code == 'Y' || answer.code == 'y';
}

Key Ui::choose(const MessageBox& box, std::initializer_list<Key> answers) {
  show(box);
  const Key key = waitFor(answers);
  boxes.close();
  return key;
}

Key Ui::retryOrCancel(const MessageBox& box) {
  const Key key = choose(box, {keys::ENTER, keys::ESC});
  // The box is already closed when the hook runs; the test for an empty hook avoids the exception
  // std::function would throw.
  if (key == keys::ENTER && retried_) retried_();
  return key;
}

std::optional<bool> Ui::askYesNoOrEsc(const MessageBox& box) {
  const Key key = choose(box, {Key::ch('Y'), Key::ch('y'), Key::ch('N'), Key::ch('n'), keys::ESC});
  // Esc stays distinct from N, which returns false.
  if (key == keys::ESC) return std::nullopt;
  return key.code == 'Y' || key.code == 'y';
}

// An empty list would never return.
Key Ui::waitFor(std::initializer_list<Key> wanted) {
  for (;;) {
    Key key = waitKey();
    for (Key w : wanted)
      if (key == w) return key;
  }
}

}  // namespace vqx
