// Reading text back from screen memory (or a raw screen dump) cell by cell with the game's
// own small font: a cell shows a glyph when exactly the glyph's pixels have the ink colour.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "vex/platform/machine/machine.h"
#include "vex/render/draw2d.h"
#include "vex/render/font.h"

namespace vex::test {

// A byte of a full-screen picture stored odd bank first, as the screen shows it.
inline uint8_t picture_byte(const uint8_t* picture, int y, int col) {
  return picture[(y & 1 ? 0 : kBankBytes) + (y >> 1) * 80 + col];
}

// The 24 pixels of a 4 x 6 cell as bits (row 0 first, leftmost pixel first): set where the
// pixel has the ink colour.
inline uint32_t cell_ink(const uint8_t* screen, int y, int col, int ink) {
  uint32_t bits = 0;
  y &= ~1;
  for (int r = 0; r < 6; ++r) {
    const uint8_t b = screen[screen_offset(y + r, col) & kScreenMask];
    for (int px = 0; px < 4; ++px)
      bits = (bits << 1) | (((b >> (6 - 2 * px)) & 3) == ink ? 1u : 0u);
  }
  return bits;
}

// The same bits for a glyph of the font: its set pixels.
inline uint32_t glyph_bits(int glyph) {
  uint32_t bits = 0;
  for (int r = 0; r < 6; ++r) {
    const uint8_t b = (r & 1 ? font_odd : font_even)[3 * glyph + r / 2];
    for (int px = 0; px < 4; ++px) bits = (bits << 1) | (((b >> (6 - 2 * px)) & 3) ? 1u : 0u);
  }
  return bits;
}

// The glyph the game draws for a character of a text; digits are the glyphs 0..9, '-' stands
// for the dash the game writes as 'h'.
inline int glyph_of(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c == '-') return kGlyphMinus;
  return char_to_glyph(static_cast<uint8_t>(c));
}

// Reads n cells as text, for messages: each cell as the first character whose glyph it
// shows ('?' for none). Some glyphs are alike (O and D, 8 and B, 9 and Q): the letter wins.
inline std::string read_cells(const uint8_t* screen, int y, int col, int n, int ink) {
  static const char kChars[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:-";
  std::string s;
  for (int k = 0; k < n; ++k) {
    const uint32_t bits = cell_ink(screen, y, col + k, ink);
    char found = '?';
    for (const char* p = kChars; *p; ++p)
      if (glyph_bits(glyph_of(*p)) == bits) {
        found = *p;
        break;
      }
    s += found;
  }
  return s;
}

// Passes when the cells from byte column col on scanline y show `text` in the ink colour.
inline ::testing::AssertionResult text_at(const uint8_t* screen, int y, int col,
                                          const std::string& text, int ink) {
  const int n = static_cast<int>(text.size());
  for (int i = 0; i < n; ++i)
    if (cell_ink(screen, y, col + i, ink) != glyph_bits(glyph_of(text[static_cast<size_t>(i)])))
      return ::testing::AssertionFailure()
             << "line " << y << " from column " << col << " reads \""
             << read_cells(screen, y, col, n, ink) << "\", not \"" << text << "\"";
  return ::testing::AssertionSuccess();
}

}  // namespace vex::test
