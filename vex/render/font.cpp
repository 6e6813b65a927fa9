#include "vex/render/font.h"

#include <cassert>

#include "vex/game.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/draw2d.h"
#include "vex/render/font_data.h"

namespace vex {

namespace {

static_assert(kFontGlyphs == kGlyphCount && kFontIcons == kIconCount);

using GlyphTable = std::array<uint8_t, kGlyphCount * kGlyphBankBytes>;
using IconTable = std::array<uint8_t, kIconCount * kIconBankBytes>;

// A 4-bit row mask as a byte whose set pixels have the colour.
constexpr uint8_t mask_byte(uint32_t mask, int colour) {
  uint8_t b = 0;
  for (int i = 0; i < 4; ++i)
    if (mask & (8u >> i)) b = static_cast<uint8_t>(b | (colour << (6 - 2 * i)));
  return b;
}

// Four pixel colours (one hex digit each) as a byte.
constexpr uint8_t colours_byte(uint16_t row) {
  uint8_t b = 0;
  for (int i = 0; i < 4; ++i)
    b = static_cast<uint8_t>(b | (((row >> (12 - 4 * i)) & 3) << (6 - 2 * i)));
  return b;
}

constexpr GlyphTable build_font(int first_row) {
  GlyphTable t{};
  for (int gl = 0; gl < kGlyphCount; ++gl) {
    const int colour = gl == kGlyphBlock ? 1 : 3;
    for (int i = 0; i < kGlyphBankBytes; ++i) {
      const int row = first_row + 2 * i;
      t[gl * kGlyphBankBytes + i] = mask_byte((kGlyphRows[gl] >> (4 * (5 - row))) & 0xF, colour);
    }
  }
  return t;
}

constexpr IconTable build_icons(int first_row) {
  IconTable t{};
  for (int ic = 0; ic < kIconCount; ++ic)
    for (int i = 0; i < kIconBankBytes; ++i)
      t[ic * kIconBankBytes + i] = colours_byte(kIconRows[ic][first_row + 2 * i]);
  return t;
}

uint8_t apply(uint8_t dst, uint8_t src, GlyphMode mode) {
  switch (mode) {
    case GlyphMode::Store:
      return src;
    case GlyphMode::Clear:
      return static_cast<uint8_t>(dst & ~src);
    case GlyphMode::Set:
      return static_cast<uint8_t>(dst | src);
  }
  return dst;
}

// Draws `rows` bytes per bank from the two tables at screen scanline y & ~1.
void draw_cell(uint8_t* screen, int y, int col, const uint8_t* even, const uint8_t* odd, int rows,
               GlyphMode mode) {
  assert(y >= 0 && y + 2 * rows - 1 - (y & 1) < kScreenHeight && col >= 0 && col < kBytesPerLine);
  const int base = (y >> 1) * kBytesPerLine + col;
  for (int i = 0; i < rows; ++i) {
    uint8_t& e = screen[(base + i * kBytesPerLine) & kScreenMask];
    e = apply(e, even[i], mode);
    uint8_t& o = screen[(kOddBank + base + i * kBytesPerLine) & kScreenMask];
    o = apply(o, odd[i], mode);
  }
}

int checked_glyph(int glyph) { return glyph >= 0 && glyph < kGlyphCount ? glyph : kGlyphBlank; }

// The five cells of a number, most significant first; `pad` fills in front of the digits.
void number_cells(uint16_t value, uint8_t pad, uint8_t cells[5]) {
  uint8_t digits[5];
  int n = 0;
  do {
    digits[n++] = static_cast<uint8_t>(value % 10);
    value = static_cast<uint16_t>(value / 10);
  } while (value != 0 && n < 5);
  for (int i = 0; i < 5; ++i) cells[i] = pad;
  for (int i = 0; i < n; ++i) cells[4 - i] = digits[i];
}

}  // namespace

constexpr GlyphTable font_even = build_font(0);
constexpr GlyphTable font_odd = build_font(1);

namespace {

// The glyphs' pixels as the AND masks the head-up display draws them with in the view.
constexpr GlyphTable inverted(const GlyphTable& t) {
  GlyphTable r{};
  for (size_t i = 0; i < t.size(); ++i) r[i] = static_cast<uint8_t>(~t[i]);
  return r;
}
constexpr GlyphTable view_even = inverted(font_even);
constexpr GlyphTable view_odd = inverted(font_odd);

// Clears the glyph's pixels in the view; a cell reaching outside the view is left out. Inline
// in the rows of cells, as the head-up display draws a dozen cells each frame.
[[gnu::always_inline]] inline void and_glyph_in_view(Game& g, int y, int col, int glyph) {
  const int gl = checked_glyph(glyph) * kGlyphBankBytes;
  const int first = (y >> 1) * kBytesPerLine + col;
  const int last = first + (kGlyphBankBytes - 1) * kBytesPerLine;
  assert(y >= 0 && col >= 0 && col < kBytesPerLine && last < kViewBankBytes);
  if (y < 0 || first < 0 || last >= kViewBankBytes) return;
  uint8_t* even = g.view.even_bank + first;
  uint8_t* odd = g.view.odd_bank + first;
  const uint8_t* even_mask = &view_even[gl];
  const uint8_t* odd_mask = &view_odd[gl];
#pragma GCC unroll 3
  for (int i = 0; i < kGlyphBankBytes; ++i) {
    even[i * kBytesPerLine] &= even_mask[i];
    odd[i * kBytesPerLine] &= odd_mask[i];
  }
}

}  // namespace

constexpr IconTable icon_even = build_icons(0);
constexpr IconTable icon_odd = build_icons(1);

void draw_glyph(Game& g, int y, int col, int glyph, GlyphMode mode) {
  const int gl = checked_glyph(glyph) * kGlyphBankBytes;
  draw_cell(g.m->screen, y, col, &font_even[gl], &font_odd[gl], kGlyphBankBytes, mode);
}

void draw_glyph_in_view(Game& g, int y, int col, int glyph) { and_glyph_in_view(g, y, col, glyph); }

void draw_glyphs_in_view(Game& g, int y, int col, const uint8_t* cells, int n) {
  for (int i = 0; i < n; ++i) and_glyph_in_view(g, y, col + i, cells[i]);
}

void draw_icon(Game& g, int y, int col, int icon) {
  assert(icon >= 0 && icon < kIconCount);
  if (icon < 0 || icon >= kIconCount) return;
  const int ic = icon * kIconBankBytes;
  draw_cell(g.m->screen, y, col, &icon_even[ic], &icon_odd[ic], kIconBankBytes, GlyphMode::Store);
}

void draw_text(Game& g, int y, int col, const char* text) {
  for (const char* p = text; *p; ++p)
    draw_glyph(g, y, ++col, char_to_glyph(static_cast<uint8_t>(*p)), GlyphMode::Clear);
}

void draw_number(Game& g, int y, int col, uint16_t value, GlyphMode mode) {
  uint8_t cells[5];
  number_cells(value, 0, cells);
  for (int i = 0; i < 5; ++i) draw_glyph(g, y, col + i, cells[i], mode);
}

void draw_number_in_view(Game& g, int y, int col, uint16_t value) {
  uint8_t cells[5];
  number_cells(value, kGlyphBlank, cells);
  draw_glyphs_in_view(g, y, col, cells, 5);
}

}  // namespace vex
