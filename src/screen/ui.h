#pragma once
// What every screen part works with: the writer, the message boxes, the keyboard with the
// running clock, the colour roles and the speaker. Messages are data (MessageBox) shown by
// one routine, so the program's many boxes are tables, not hand-written calls.

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/speaker/speaker.h"
#include "screen/color_roles.h"
#include "screen/keyboard.h"
#include "screen/message_box_stack.h"
#include "screen/screen_writer.h"

namespace vqx {

// The attention beep: 600 Hz for half a timer tick or a whole one; or the PC's own beep.
enum class Beep { None, Half, Full, System };

struct BoxText {
  int row = 0;
  int col = 0;
  std::string_view text;  // UTF-8 with the program's glyphs
};

struct BoxFrame {
  int top = 0;
  int left = 0;
  int height = 0;
  int width = 0;
};

// Where the box stands, its beep and up to four lines of text, read in the order they are
// written: `MessageBox NAME({top, left, height, width}, Beep::Half, {row, col, "TEXT"})`.
struct MessageBox {
  constexpr MessageBox(BoxFrame at, Beep sound, BoxText first, BoxText second = {},
                       BoxText third = {}, BoxText fourth = {})
      : frame(at), beep(sound), lines{first, second, third, fourth} {}

  BoxFrame frame;
  Beep beep;
  std::array<BoxText, 4> lines;  // the unused ones stay empty
};

class Ui {
 public:
  Ui(ScreenWriter& screenWriter, MessageBoxStack& boxStack, Keyboard& keys, ColorRoles& colorRoles,
     Speaker& speaker)
      : screen(screenWriter),
        boxes(boxStack),
        keyboard(keys),
        roles(colorRoles),
        speaker_(speaker) {}

  ScreenWriter& screen;
  MessageBoxStack& boxes;
  Keyboard& keyboard;
  ColorRoles& roles;

  void beep(Beep kind);
  Key waitKey() { return keyboard.wait(); }
  // Writes UTF-8 program text (converted to CP437) at (row, col).
  void write(int row, int col, std::string_view utf8, ColorPair pair);
  void write(int row, int col, std::string_view utf8, uint8_t attr);

  // Opens the box in the box colours, writes its lines, sounds its beep; the box stays open.
  void show(const MessageBox& box);
  // show, wait for any key, close the box; returns the key.
  Key tell(const MessageBox& box);
  // show, then wait until Y, y, N or n (every other key is ignored); the box stays open.
  bool askYesNo(const MessageBox& box);
  // show, wait for one of answers (every other key is ignored), close the box.
  Key choose(const MessageBox& box, std::initializer_list<Key> answers);
  // choose between Enter and Esc: every retry-or-cancel prompt is one of these.
  Key retryOrCancel(const MessageBox& box);
  // Called at every Enter of a retry-or-cancel prompt: the user may have put something right
  // outside the program (changed a disk) that what the run remembers must not hide.
  void whenRetried(std::function<void()> hook) { retried_ = std::move(hook); }
  // choose between Y, N (either case) and Esc: true for Y, nothing for Esc.
  std::optional<bool> askYesNoOrEsc(const MessageBox& box);
  // Waits until a key equal to one of keys is pressed and returns it.
  Key waitFor(std::initializer_list<Key> keys);

 private:
  Speaker& speaker_;
  std::function<void()> retried_;
};

}  // namespace vqx
