/*
 * Converts CP437 text byte by byte, so each input byte yields its own output in the same order.
 */
#include "platform/shell/console_text.h"

#include <cstdint>

#include "platform/video/cp437.h"
#include "platform/video/glyph_fallback.h"

namespace vqx {

std::string consoleText(std::string_view cp437, bool utf8) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) {
    const auto code = static_cast<uint8_t>(c);
    // 127 is left out of the plain range because it is DEL, a control code.
    if ((code >= 32 && code < 127) || c == '\t') {
      out.push_back(c);
    } else if (utf8) {
      cp437::appendUtf8(out, cp437::glyph(code));
    } else {
      out.push_back(asciiLookAlike(code));
    }
  }
  return out;
}

}  // namespace vqx
