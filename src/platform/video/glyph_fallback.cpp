#include "platform/video/glyph_fallback.h"

#include <array>
#include <string_view>

namespace vqx {
namespace {

struct LineCode {
  uint8_t code;
  char letter;
};

// Corners, tees and lines, single and double alike, then the symbols the set also holds.
constexpr std::array<LineCode, 58> LINE_DRAWING = {{
    {179, 'x'}, {180, 'u'}, {181, 'u'}, {182, 'u'}, {183, 'k'}, {184, 'k'}, {185, 'u'}, {186, 'x'},
    {187, 'k'}, {188, 'j'}, {189, 'j'}, {190, 'j'}, {191, 'k'}, {192, 'm'}, {193, 'v'}, {194, 'w'},
    {195, 't'}, {196, 'q'}, {197, 'n'}, {198, 't'}, {199, 't'}, {200, 'm'}, {201, 'l'}, {202, 'v'},
    {203, 'w'}, {204, 't'}, {205, 'q'}, {206, 'n'}, {207, 'v'}, {208, 'v'}, {209, 'w'}, {210, 'w'},
    {211, 'm'}, {212, 'm'}, {213, 'l'}, {214, 'l'}, {215, 'n'}, {216, 'n'}, {217, 'j'}, {218, 'l'},
    {219, '0'}, {176, 'h'}, {177, 'a'}, {178, 'a'}, {248, 'f'}, {241, 'g'}, {249, '~'}, {250, '~'},
    {7, '~'},   {4, '`'},   {27, ','},  {26, '+'},  {25, '.'},  {24, '-'},  {243, 'y'}, {242, 'z'},
    {227, '{'}, {156, '}'},
}};

// Look-alikes for the control-code glyphs 0-31, then 127-255 (for text that cannot use the
// line-drawing set; the table above takes its codes first on the screen).
constexpr std::string_view LOW = " @@*****#o#mfdd*><|!PS_|^v><L-^v";
constexpr std::string_view HIGH =
    "^"                                  // 127 house
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"   // 128-159
    "aiounNao?--%%!<>"                   // 160-175
    "   ||||++||+++++++++-++||++==+=+"   // 176-207
    "++++++++++  _||~"                   // 208-223
    "aBGpEsutFOWd8fen=+><()/~o..vn2# ";  // 224-255

}  // namespace

FallbackGlyph fallbackGlyph(uint8_t code) {
  for (const LineCode& line : LINE_DRAWING)
    if (line.code == code) return {true, line.letter};
  return {false, asciiLookAlike(code)};
}

char asciiLookAlike(uint8_t code) {
  if (code < 32) return LOW[code];
  if (code < 127) return static_cast<char>(code);
  return HIGH[code - 127];
}

}  // namespace vqx
