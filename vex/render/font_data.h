// The small font and the icon set as their pixel patterns: the one source of both, read by
// the game's drawing and by the build's picture tools (so it depends on nothing).
#pragma once

#include <cstdint>

namespace vex {

constexpr int kFontGlyphs = 51;
constexpr int kFontIcons = 10;

// The glyphs as six 4-bit row masks, row 0 in the top hex digit; bit 3 is the leftmost pixel.
inline constexpr uint32_t kGlyphRows[kFontGlyphs] = {
    0x4AAA40, 0x4C44E0, 0xEA68E0, 0xE2E2E0, 0x26AE20, 0xE8E2E0, 0xC8EAE0, 0xE24440,  // 0-7
    0xEAEAE0, 0xEAE220,                                                              // 8 9
    0xEAEAA0, 0xEAEAE0, 0xEA8AE0, 0xEAAAE0, 0xE8C8E0, 0xE8C880, 0xE8AAE0, 0xAAEAA0,  // A-H
    0xE444E0, 0xE22A60, 0xAACAA0, 0x8888E0, 0xAEAAA0, 0xEAAAA0, 0xEAAAE0, 0xEAC880,  // I-P
    0xEAE220, 0xEACAA0, 0x68E2C0, 0xE44440, 0xAAAAE0, 0xAAAE40, 0xAAAEA0, 0xAA4AA0,  // Q-X
    0xAA62C0, 0xE248E0,                                                              // Y Z
    0x322223,                                                                        // left bracket
    0x884422,                                                                        // backslash
    0xC4444C,  // right bracket
    0x444AAA,  // stem with open legs
    0x00F000,  // long dash
    0x112244,  // slash
    0x020200,  // colon
    0x000000,  // blank
    0xFFFFFF,  // solid block (colour 1)
    0x272220,  // arrow up
    0x222720,  // arrow down
    0x02F200,  // arrow right
    0x04F400,  // arrow left
    0x00E000,  // minus
    0x04E400,  // plus
};

// The icons: eight rows of four pixel colours, one hex digit per pixel, leftmost first.
inline constexpr uint16_t kIconRows[kFontIcons][8] = {
    {0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0030, 0x0003, 0x0000},  // arrow down, left half
    {0x3000, 0x3000, 0x3000, 0x3000, 0x3000, 0x3030, 0x3300, 0x3000},  // arrow down, right half
    {0x0000, 0x0000, 0x0000, 0x0000, 0x3333, 0x0000, 0x0000, 0x0000},  // arrow right, left half
    {0x0000, 0x0000, 0x0300, 0x0030, 0x3333, 0x0030, 0x0300, 0x0000},  // arrow right, right half
    {0x0000, 0x0300, 0x0030, 0x0003, 0x0000, 0x0000, 0x0003, 0x0000},  // arrow down-right, left
    {0x0000, 0x0000, 0x0000, 0x0030, 0x3030, 0x0330, 0x3330, 0x0000},  // arrow down-right, right
    {0x0000, 0x0222, 0x0233, 0x0233, 0x0233, 0x0233, 0x0222, 0x0000},  // lamp, colour-2 rim, left
    {0x0000, 0x2220, 0x3320, 0x3320, 0x3320, 0x3320, 0x2220, 0x0000},  // lamp, colour-2 rim, right
    {0x0000, 0x0333, 0x0322, 0x0322, 0x0322, 0x0322, 0x0333, 0x0000},  // lamp, colour-3 rim, left
    {0x0000, 0x3330, 0x2230, 0x2230, 0x2230, 0x2230, 0x3330, 0x0000},  // lamp, colour-3 rim, right
};

}  // namespace vex
