#include "vex/render/font.h"

#include <cassert>

#include "vex/platform/machine.h"
#include "vex/render/draw2d.h"
#include "vex/shell/game.h"

namespace vex {

namespace {

// The glyphs as six 4-bit row masks, row 0 in the top hex digit; bit 3 is the leftmost pixel.
constexpr uint32_t kGlyphRows[kGlyphCount] = {
    0x4AAA40, 0x4C44E0, 0xEA68E0, 0xE2E2E0, 0x26AE20, 0xE8E2E0, 0xC8EAE0, 0xE24440,  // 0-7
    0xEAEAE0, 0xEAE220,                                                              // 8 9
    0xEAEAA0, 0xEAEAE0, 0xEA8AE0, 0xEAAAE0, 0xE8C8E0, 0xE8C880, 0xE8AAE0, 0xAAEAA0,  // A-H
    0xE444E0, 0xE22A60, 0xAACAA0, 0x8888E0, 0xAEAAA0, 0xEAAAA0, 0xEAAAE0, 0xEAC880,  // I-P
    0xEAE220, 0xEACAA0, 0x68E2C0, 0xE44440, 0xAAAAE0, 0xAAAE40, 0xAAAEA0, 0xAA4AA0,  // Q-X
    0xAA62C0, 0xE248E0,                                                              // Y Z
    0x322223,  // left bracket
    0x884422,  // backslash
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
constexpr uint16_t kIconRows[kIconCount][8] = {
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
  for (int i = 0; i < 4; ++i) b = static_cast<uint8_t>(b | (((row >> (12 - 4 * i)) & 3) << (6 - 2 * i)));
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
    for (int i = 0; i < kIconBankBytes; ++i) t[ic * kIconBankBytes + i] = colours_byte(kIconRows[ic][first_row + 2 * i]);
  return t;
}

uint8_t apply(uint8_t dst, uint8_t src, GlyphMode mode) {
  switch (mode) {
    case GlyphMode::Store: return src;
    case GlyphMode::Clear: return static_cast<uint8_t>(dst & ~src);
    case GlyphMode::Set: return static_cast<uint8_t>(dst | src);
  }
  return dst;
}

// Draws `rows` bytes per bank from the two tables at screen scanline y & ~1.
void draw_cell(uint8_t* screen, int y, int col, const uint8_t* even, const uint8_t* odd, int rows, GlyphMode mode) {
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
constexpr IconTable icon_even = build_icons(0);
constexpr IconTable icon_odd = build_icons(1);

void draw_glyph(Game& g, int y, int col, int glyph, GlyphMode mode) {
  const int gl = checked_glyph(glyph) * kGlyphBankBytes;
  draw_cell(g.m->screen, y, col, &font_even[gl], &font_odd[gl], kGlyphBankBytes, mode);
}

void draw_glyph_in_view(Game& g, int y, int col, int glyph) {
  const int gl = checked_glyph(glyph) * kGlyphBankBytes;
  const int first = (y >> 1) * kBytesPerLine + col;
  const int last = first + (kGlyphBankBytes - 1) * kBytesPerLine;
  assert(y >= 0 && col >= 0 && col < kBytesPerLine && last < kViewBankBytes);
  if (y < 0 || first < 0 || last >= kViewBankBytes) return;
  for (int i = 0; i < kGlyphBankBytes; ++i) {
    g.view.even_bank[first + i * kBytesPerLine] &= static_cast<uint8_t>(~font_even[gl + i]);
    g.view.odd_bank[first + i * kBytesPerLine] &= static_cast<uint8_t>(~font_odd[gl + i]);
  }
}

void draw_icon(Game& g, int y, int col, int icon) {
  assert(icon >= 0 && icon < kIconCount);
  if (icon < 0 || icon >= kIconCount) return;
  const int ic = icon * kIconBankBytes;
  draw_cell(g.m->screen, y, col, &icon_even[ic], &icon_odd[ic], kIconBankBytes, GlyphMode::Store);
}

void draw_text(Game& g, int y, int col, const char* text) {
  for (const char* p = text; *p; ++p) draw_glyph(g, y, ++col, char_to_glyph(static_cast<uint8_t>(*p)), GlyphMode::Clear);
}

void draw_number(Game& g, int y, int col, uint16_t value, GlyphMode mode) {
  uint8_t cells[5];
  number_cells(value, 0, cells);
  for (int i = 0; i < 5; ++i) draw_glyph(g, y, col + i, cells[i], mode);
}

void draw_number_in_view(Game& g, int y, int col, uint16_t value) {
  uint8_t cells[5];
  number_cells(value, kGlyphBlank, cells);
  for (int i = 0; i < 5; ++i) draw_glyph_in_view(g, y, col + i, cells[i]);
}

}  // namespace vex
