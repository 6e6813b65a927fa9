// The game's small 4 x 6 font and its 4 x 8 icon set, for the picture tools: the artwork
// letters its labels with the same glyphs the game draws, and the previews show icons where
// the panel will show them. The tables are the game's own (a test checks them against
// vex/render/font.cpp).
#pragma once

#include <cstdint>

namespace picture_tool {

constexpr int kSmallGlyphCount = 51;

// Six 4-bit row masks per glyph, row 0 in the top hex digit; bit 3 is the leftmost pixel.
constexpr uint32_t kSmallGlyphRows[kSmallGlyphCount] = {
    0x4AAA40, 0x4C44E0, 0xEA68E0, 0xE2E2E0, 0x26AE20, 0xE8E2E0, 0xC8EAE0, 0xE24440,  // 0-7
    0xEAEAE0, 0xEAE220,                                                              // 8 9
    0xEAEAA0, 0xEAEAE0, 0xEA8AE0, 0xEAAAE0, 0xE8C8E0, 0xE8C880, 0xE8AAE0, 0xAAEAA0,  // A-H
    0xE444E0, 0xE22A60, 0xAACAA0, 0x8888E0, 0xAEAAA0, 0xEAAAA0, 0xEAAAE0, 0xEAC880,  // I-P
    0xEAE220, 0xEACAA0, 0x68E2C0, 0xE44440, 0xAAAAE0, 0xAAAE40, 0xAAAEA0, 0xAA4AA0,  // Q-X
    0xAA62C0, 0xE248E0,                                                              // Y Z
    0x322223, 0x884422, 0xC4444C, 0x444AAA, 0x00F000, 0x112244, 0x020200, 0x000000,  // 36-43
    0xFFFFFF, 0x272220, 0x222720, 0x02F200, 0x04F400, 0x00E000, 0x04E400,            // 44-50
};

// The glyph a character of artwork text is drawn with, or -1 for none. Unlike the game's
// string drawing, digits map to their digit glyphs; '-' is the minus and '+' the plus,
// '/' and '\' the slashes, '[' and ']' the brackets, '^' 'v' '<' '>' the arrows.
constexpr int small_glyph_for(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  switch (c) {
    case '[': return 36;
    case '\\': return 37;
    case ']': return 38;
    case '=': return 40;  // the long dash
    case '/': return 41;
    case ':': return 42;
    case ' ': return 43;
    case '^': return 45;
    case 'v': return 46;
    case '>': return 47;
    case '<': return 48;
    case '-': return 49;
    case '+': return 50;
    default: return -1;
  }
}

constexpr int kIconCount = 10;

// The icons: eight rows of four pixel colours, one hex digit per pixel, leftmost first.
constexpr uint16_t kIconRows[kIconCount][8] = {
    {0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0030, 0x0003, 0x0000},
    {0x3000, 0x3000, 0x3000, 0x3000, 0x3000, 0x3030, 0x3300, 0x3000},
    {0x0000, 0x0000, 0x0000, 0x0000, 0x3333, 0x0000, 0x0000, 0x0000},
    {0x0000, 0x0000, 0x0300, 0x0030, 0x3333, 0x0030, 0x0300, 0x0000},
    {0x0000, 0x0300, 0x0030, 0x0003, 0x0000, 0x0000, 0x0003, 0x0000},
    {0x0000, 0x0000, 0x0000, 0x0030, 0x3030, 0x0330, 0x3330, 0x0000},
    {0x0000, 0x0222, 0x0233, 0x0233, 0x0233, 0x0233, 0x0222, 0x0000},
    {0x0000, 0x2220, 0x3320, 0x3320, 0x3320, 0x3320, 0x2220, 0x0000},
    {0x0000, 0x0333, 0x0322, 0x0322, 0x0322, 0x0322, 0x0333, 0x0000},
    {0x0000, 0x3330, 0x2230, 0x2230, 0x2230, 0x2230, 0x3330, 0x0000},
};

}  // namespace picture_tool
