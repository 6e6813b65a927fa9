// The small font (51 glyphs, 4 x 6 pixels) and the icon set (10 glyphs, 4 x 8), and the text
// and number drawing built on them.
//
// A glyph is one byte column wide and always starts on the even scanline y & ~1. Its rows are
// stored split by bank: the even table holds rows 0, 2, 4 (icons 0, 2, 4, 6), the odd table
// rows 1, 3, 5 (1, 3, 5, 7); glyph g is at bytes 3g.. (icons 4g..) of each.
//
// Nothing clips: callers keep glyphs on the area they draw on. A glyph index with no glyph
// (a byte of a name read from a file, say) is drawn as the blank, so no table is read past
// its end; screen addresses wrap at 16 KiB like the adapter's memory, and a view glyph that
// would leave the view buffer is not drawn.
#pragma once

#include <array>
#include <cstdint>

namespace vex {

struct Game;

constexpr int kGlyphCount = 51;
constexpr int kGlyphBankBytes = 3;  // rows per bank
constexpr int kIconCount = 10;
constexpr int kIconBankBytes = 4;

// Glyphs with a fixed meaning (0..9 are the digits, 10..35 the letters A..Z).
constexpr uint8_t kGlyphLeftBracket = 36;
constexpr uint8_t kGlyphBackslash = 37;
constexpr uint8_t kGlyphRightBracket = 38;
constexpr uint8_t kGlyphStem = 39;
constexpr uint8_t kGlyphLongDash = 40;
constexpr uint8_t kGlyphSlash = 41;
constexpr uint8_t kGlyphColon = 42;
constexpr uint8_t kGlyphBlank = 43;
constexpr uint8_t kGlyphBlock = 44;  // solid, colour 1
constexpr uint8_t kGlyphArrowUp = 45;
constexpr uint8_t kGlyphArrowDown = 46;
constexpr uint8_t kGlyphArrowRight = 47;
constexpr uint8_t kGlyphArrowLeft = 48;
constexpr uint8_t kGlyphMinus = 49;
constexpr uint8_t kGlyphPlus = 50;

extern const std::array<uint8_t, kGlyphCount * kGlyphBankBytes> font_even;
extern const std::array<uint8_t, kGlyphCount * kGlyphBankBytes> font_odd;
extern const std::array<uint8_t, kIconCount * kIconBankBytes> icon_even;
extern const std::array<uint8_t, kIconCount * kIconBankBytes> icon_odd;

// How a glyph byte meets the byte under it.
enum class GlyphMode : uint8_t {
  Store,  // replaces it (white on black; the block glyph gives colour 1)
  Clear,  // cuts the glyph's pixels to colour 0, the rest stays (dark text on a light panel)
  Set,    // ORs the glyph in (white text over what is there)
};

// ':' -> 42, ' ' -> 43, any other byte b -> b - 0x37 (A..Z -> 10..35; digits are not mapped).
constexpr uint8_t char_to_glyph(uint8_t c) {
  if (c == ':') return kGlyphColon;
  if (c == ' ') return kGlyphBlank;
  return static_cast<uint8_t>(c - 0x37);
}

// One glyph on the screen at scanline y, byte column col.
void draw_glyph(Game& g, int y, int col, int glyph, GlyphMode mode);
// One glyph into the view buffer (view scanline y), mode Clear.
void draw_glyph_in_view(Game& g, int y, int col, int glyph);
// Glyphs cells[0..n) into the view buffer at columns col, col + 1, ...: the same as
// draw_glyph_in_view for each, in one call.
void draw_glyphs_in_view(Game& g, int y, int col, const uint8_t* cells, int n);
// One icon on the screen, mode Store.
void draw_icon(Game& g, int y, int col, int icon);
// A zero-terminated string on the screen, mode Clear; the first character goes to col + 1.
void draw_text(Game& g, int y, int col, const char* text);
// The value as five digits with leading zeros at columns col..col+4 (mode Store or Set).
void draw_number(Game& g, int y, int col, uint16_t value, GlyphMode mode);
// The value right-aligned in five cells of the view buffer, mode Clear; the cells of the
// leading zeros stay untouched.
void draw_number_in_view(Game& g, int y, int col, uint16_t value);

}  // namespace vex
