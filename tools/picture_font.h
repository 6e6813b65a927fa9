// The game's small 4 x 6 font, for the picture tools: the artwork letters its labels with the
// same glyphs the game draws. The patterns are the game's own (vex/render/font_data.h).
#pragma once

#include <cstdint>

#include "vex/render/font_data.h"

namespace picture_tool {

constexpr int kSmallGlyphCount = vex::kFontGlyphs;
inline constexpr const uint32_t (&kSmallGlyphRows)[kSmallGlyphCount] = vex::kGlyphRows;

// The glyph a character of artwork text is drawn with, or -1 for none. Unlike the game's
// string drawing, digits map to their digit glyphs; '-' is the minus and '+' the plus,
// '/' and '\' the slashes, '[' and ']' the brackets, '^' 'v' '<' '>' the arrows.
constexpr int small_glyph_for(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  switch (c) {
    case '[':
      return 36;
    case '\\':
      return 37;
    case ']':
      return 38;
    case '=':
      return 40;  // the long dash
    case '/':
      return 41;
    case ':':
      return 42;
    case ' ':
      return 43;
    case '^':
      return 45;
    case 'v':
      return 46;
    case '>':
      return 47;
    case '<':
      return 48;
    case '-':
      return 49;
    case '+':
      return 50;
    default:
      return -1;
  }
}

}  // namespace picture_tool
