#pragma once
// The only writer of video memory: whole blocks for frames, menus and saved regions, and a
// text writer for short texts in one attribute. Rows and columns count from 1. Callers keep
// every rectangle and text on the screen; nothing is clipped.

#include <cstdint>
#include <string_view>

#include "platform/video/video_memory.h"
#include "screen/screen_block.h"

namespace vqx {

// A foreground and background colour number. A background of 8 or more shows as the same
// colour less 8: no cell is ever written blinking.
struct ColorPair {
  uint8_t fg = 7;
  uint8_t bg = 0;
  constexpr uint8_t attr() const { return static_cast<uint8_t>(16 * (bg % 8) + fg); }
  bool operator==(const ColorPair&) const = default;
};

class ScreenWriter {
 public:
  explicit ScreenWriter(VideoMemory& video) : video_(video) {}

  void putBlock(int top, int left, const ScreenBlock& block);
  ScreenBlock saveBlock(int top, int left, int height, int width) const;
  // text is CP437; the cursor is left hidden after the text.
  void writeText(int row, int col, std::string_view text, uint8_t attr);
  void writeText(int row, int col, std::string_view text, ColorPair pair) {
    writeText(row, col, text, pair.attr());
  }
  void fill(int row, int col, int count, uint8_t ch, uint8_t attr);
  void clearScreen(uint8_t attr = 0x07);

  // The text cursor is hidden except where typing shows it.
  void placeCursor(int row, int col, bool visible);
  void hideCursor() { video_.showCursor(false); }

  VideoMemory& video() { return video_; }
  const VideoMemory& video() const { return video_; }

 private:
  VideoMemory& video_;
};

}  // namespace vqx
