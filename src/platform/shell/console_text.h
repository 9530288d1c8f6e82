#pragma once
// What the batch runner prints comes from batch files: CP437 text. The terminal gets every
// byte as its glyph and never a control byte raw, so an ECHO line cannot send the terminal
// escape sequences.

#include <string>
#include <string_view>

namespace vqx {

// UTF-8 glyphs in a UTF-8 locale, ASCII look-alikes in any other. A tab stays a tab.
std::string consoleText(std::string_view cp437, bool utf8);

}  // namespace vqx
