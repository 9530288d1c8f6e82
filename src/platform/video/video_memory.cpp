/*
 * Reads runs of cells back out of the text screen; nothing clips a run to its row, so past column
 * 80 it continues into the next row.
 */
#include "platform/video/video_memory.h"

#include "platform/video/cp437.h"

namespace vqx {

VideoMemory::VideoMemory(bool monochrome) : monochrome_(monochrome) {}

std::string VideoMemory::text(int row, int col, int len) const {
  std::string out;
  for (int c = col; c < col + len; ++c) cp437::appendUtf8(out, cp437::glyph(at(row, c).ch));
  return out;
}

std::string VideoMemory::attrs(int row, int col, int len) const {
  std::string out;
  for (int c = col; c < col + len; ++c) out += static_cast<char>(at(row, c).attr);
  return out;
}

}  // namespace vqx
