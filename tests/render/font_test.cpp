/*
 * Checks the glyph and icon tables and the routines that draw them against a readable copy of the
 * artwork. The sheets are turned into expected bytes by sheet_pixel and sheet_byte, expect_mode
 * combines such a byte with the background, and cell_is compares a whole cell on the screen, so
 * most drawing tests rest on these helpers. Each test fills the screen or view with a known
 * pattern first, which makes both missing and stray writes visible.
 */
#include "vex/render/font.h"
#include "vex/game.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/draw2d.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/fixture.h"

namespace vex {
namespace {

// The font as the artwork sheet gives it: six hex row masks per glyph, bit 3 the leftmost.
const char* const kSheet[kGlyphCount] = {
    "4AAA40", "4C44E0", "EA68E0", "E2E2E0", "26AE20", "E8E2E0", "C8EAE0", "E24440", "EAEAE0",
    "EAE220", "EAEAA0", "EAEAE0", "EA8AE0", "EAAAE0", "E8C8E0", "E8C880", "E8AAE0", "AAEAA0",
    "E444E0", "E22A60", "AACAA0", "8888E0", "AEAAA0", "EAAAA0", "EAAAE0", "EAC880", "EAE220",
    "EACAA0", "68E2C0", "E44440", "AAAAE0", "AAAE40", "AAAEA0", "AA4AA0", "AA62C0", "E248E0",
    "322223", "884422", "C4444C", "444AAA", "00F000", "112244", "020200", "000000", "FFFFFF",
    "272220", "222720", "02F200", "04F400", "00E000", "04E400"};

// The icon sheet: eight rows of four pixel colours each.
const char* const kIconSheet[kIconCount] = {
    "0000 0000 0000 0000 0000 0030 0003 0000", "3000 3000 3000 3000 3000 3030 3300 3000",
    "0000 0000 0000 0000 3333 0000 0000 0000", "0000 0000 0300 0030 3333 0030 0300 0000",
    "0000 0300 0030 0003 0000 0000 0003 0000", "0000 0000 0000 0030 3030 0330 3330 0000",
    "0000 0222 0233 0233 0233 0233 0222 0000", "0000 2220 3320 3320 3320 3320 2220 0000",
    "0000 0333 0322 0322 0322 0322 0333 0000", "0000 3330 2230 2230 2230 2230 3330 0000"};

// Colour of pixel px (0..3) of row r of glyph gl, from the sheet.
int sheet_pixel(int gl, int r, int px) {
  // One hex digit is one row of four pixels. The conversion handles 0 to 9 and capital A to F, the
  // digits the sheet uses.
  const char c = kSheet[gl][r];
  const int mask = c <= '9' ? c - '0' : c - 'A' + 10;
  if (!(mask & (8 >> px))) return 0;
  // The sheet holds shape only; colour is 1 for the block glyph and 3 for the others.
  return gl == kGlyphBlock ? 1 : 3;
}

// Row r of glyph gl as a byte, from the sheet.
uint8_t sheet_byte(int gl, int r) {
  // Packs four 2-bit pixels with the leftmost in the top bits. Row digit A (1010) gives 0xCC in
  // colour 3, or 0x44 for the block glyph.
  uint8_t b = 0;
  for (int px = 0; px < 4; ++px)
    b = static_cast<uint8_t>(b | (sheet_pixel(gl, r, px) << (6 - 2 * px)));
  return b;
}

// For background 0x55 and glyph byte 0xCC, Store gives 0xCC, Clear gives 0x11 and Set gives 0xDD.
// Only Store lets the empty pixels of a glyph replace the background.
uint8_t expect_mode(uint8_t bg, uint8_t glyph_byte, GlyphMode mode) {
  switch (mode) {
    case GlyphMode::Store:
      return glyph_byte;
    case GlyphMode::Clear:
      return static_cast<uint8_t>(bg & ~glyph_byte);
    case GlyphMode::Set:
      return static_cast<uint8_t>(bg | glyph_byte);
  }
  return 0;
}

// True when the six bytes of the cell at (y even, col) are glyph gl drawn in `mode` over bg.
::testing::AssertionResult cell_is(const uint8_t* screen, int y, int col, int gl, GlyphMode mode,
                                   uint8_t bg) {
  for (int r = 0; r < 6; ++r) {
    // The offset is looked up for every row, so the check does not assume that consecutive
    // scanlines are evenly spaced in memory.
    const uint8_t got = screen[screen_offset(y + r, col)];
    const uint8_t want = expect_mode(bg, sheet_byte(gl, r), mode);
    if (got != want)
      return ::testing::AssertionFailure() << "glyph " << gl << " row " << r << " at col " << col
                                           << ": got " << int(got) << " want " << int(want);
  }
  return ::testing::AssertionSuccess();
}

TEST(Font, EveryGlyphDecodesToTheSheet) {
  for (int gl = 0; gl < kGlyphCount; ++gl)
    for (int r = 0; r < 6; ++r) {
      // Even and odd rows live in separate tables with three bytes per glyph in each: glyph 10,
      // row 5 is font_odd[10 * 3 + 2], entry 32.
      const uint8_t b = (r & 1 ? font_odd : font_even)[gl * 3 + r / 2];
      for (int px = 0; px < 4; ++px)
        EXPECT_EQ((b >> (6 - 2 * px)) & 3, sheet_pixel(gl, r, px))
            << "glyph " << gl << " row " << r << " px " << px;
    }
}

TEST(Font, EveryIconDecodesToTheSheet) {
  for (int ic = 0; ic < kIconCount; ++ic)
    for (int r = 0; r < 8; ++r) {
      // Icons have eight rows, hence four bytes per icon in each table. In the sheet a row takes
      // five characters, four digits and a space, so row 7 starts at character 35.
      const uint8_t b = (r & 1 ? icon_odd : icon_even)[ic * 4 + r / 2];
      for (int px = 0; px < 4; ++px)
        EXPECT_EQ((b >> (6 - 2 * px)) & 3, kIconSheet[ic][r * 5 + px] - '0')
            << "icon " << ic << " row " << r;
    }
}

// Letters map to their code minus 0x37: 'A' is 0x41 and gives 10, 'i' is 0x69 and gives 50. Colon
// and space do not follow that rule, which would give 3 and -23, and are mapped separately.
TEST(Font, CharToGlyph) {
  struct Case {
    char c;
    int glyph;
  } cases[] = {{'A', 10}, {'Z', 35},  {':', 42}, {' ', 43},
               {'[', 36}, {'\\', 37}, {'h', 49}, {'i', 50}};
  for (const Case& c : cases) EXPECT_EQ(char_to_glyph(static_cast<uint8_t>(c.c)), c.glyph) << c.c;
}

TEST(Font, GlyphModesOnTheScreenAndBanks) {
  struct Case {
    GlyphMode mode;
    // The background must let each mode show its effect: 0x55 has bits for Clear to remove, and
    // 0xAA has gaps for Set to fill.
    uint8_t bg;
  } cases[] = {{GlyphMode::Store, 0x55}, {GlyphMode::Clear, 0x55}, {GlyphMode::Set, 0xAA}};
  for (const Case& c : cases) {
    for (int gl : {0, 8, 22, int{kGlyphBlock}, int{kGlyphArrowLeft}}) {
      test::TestGame t;
      std::memset(t.m().screen, c.bg, kScreenBytes);
      draw_glyph(t.g(), 120, 33, gl, c.mode);
      EXPECT_TRUE(cell_is(t.m().screen, 120, 33, gl, c.mode, c.bg));
      // The neighbours stay as they were.
      EXPECT_EQ(t.m().screen[screen_offset(120, 32)], c.bg);
      EXPECT_EQ(t.m().screen[screen_offset(126, 33)], c.bg);
      EXPECT_EQ(t.m().screen[screen_offset(119, 33)], c.bg);
    }
  }
}

TEST(Font, OddScanlineDrawsFromTheLineAbove) {
  test::TestGame a, b;
  draw_glyph(a.g(), 41, 10, 17, GlyphMode::Store);
  draw_glyph(b.g(), 40, 10, 17, GlyphMode::Store);
  // Comparing the whole screens shows that the odd start line gives the same picture and also that
  // nothing is written elsewhere.
  EXPECT_EQ(0, std::memcmp(a.m().screen, b.m().screen, kScreenBytes));
  draw_icon(a.g(), 143, 12, 6);
  draw_icon(b.g(), 142, 12, 6);
  EXPECT_EQ(0, std::memcmp(a.m().screen, b.m().screen, kScreenBytes));
}

TEST(Font, IconIsStoredInEightLines) {
  test::TestGame t;
  // Colour 1 everywhere means that the icon's pixels of colour 0 must really be written, not
  // skipped.
  std::memset(t.m().screen, 0x55, kScreenBytes);
  draw_icon(t.g(), 142, 13, 9);
  for (int r = 0; r < 8; ++r)
    for (int px = 0; px < 4; ++px)
      EXPECT_EQ(screen_pixel(t.m().screen, 13 * 4 + px, 142 + r), kIconSheet[9][r * 5 + px] - '0')
          << r;
  EXPECT_EQ(t.m().screen[screen_offset(150, 13)], 0x55);
}

TEST(Font, GlyphWithoutAShapeDrawsTheBlank) {
  // Text read from a file can hold any byte; one with no glyph shows as a blank cell.
  test::TestGame t;
  std::memset(t.m().screen, 0xFF, kScreenBytes);
  draw_glyph(t.g(), 80, 35, 200, GlyphMode::Store);
  EXPECT_TRUE(cell_is(t.m().screen, 80, 35, kGlyphBlank, GlyphMode::Store, 0xFF));
  // '0' gives -7, '6' gives -1 and 'z' gives 67, all outside the 51 glyphs of the sheet, so both
  // ends of the range are covered.
  draw_text(t.g(), 88, 35, "06z");  // b - 0x37 gives no glyph for these
  // draw_text puts its first character one column to the right of the column it is given, so text
  // at 35 fills 36 to 38.
  for (int col = 36; col <= 38; ++col)
    EXPECT_TRUE(cell_is(t.m().screen, 88, col, kGlyphBlank, GlyphMode::Clear, 0xFF));
}

TEST(Font, DrawText) {
  test::TestGame t;
  std::memset(t.m().screen, 0x55, kScreenBytes);
  uint8_t before[kScreenBytes];
  std::memcpy(before, t.m().screen, kScreenBytes);
  draw_text(t.g(), 80, 20, "");
  EXPECT_EQ(0, std::memcmp(before, t.m().screen, kScreenBytes));

  draw_text(t.g(), 81, 20, "A:B");  // odd line: drawn from line 80
  EXPECT_TRUE(cell_is(t.m().screen, 80, 21, 10, GlyphMode::Clear, 0x55));
  EXPECT_TRUE(cell_is(t.m().screen, 80, 22, kGlyphColon, GlyphMode::Clear, 0x55));
  EXPECT_TRUE(cell_is(t.m().screen, 80, 23, 11, GlyphMode::Clear, 0x55));
  // Column 20, the one passed in, and column 24, just after the third character, must keep the
  // background.
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(t.m().screen[screen_offset(80 + r, 20)], 0x55);
    EXPECT_EQ(t.m().screen[screen_offset(80 + r, 24)], 0x55);
  }
}

TEST(Font, DrawNumberFiveDigitsWithLeadingZeros) {
  struct Case {
    uint16_t value;
    int digits[5];
    GlyphMode mode;
  } cases[] = {{0, {0, 0, 0, 0, 0}, GlyphMode::Store},
               {65535, {6, 5, 5, 3, 5}, GlyphMode::Store},
               {907, {0, 0, 9, 0, 7}, GlyphMode::Set}};
  for (const Case& c : cases) {
    test::TestGame t;
    std::memset(t.m().screen, 0xAA, kScreenBytes);
    // Unlike draw_text, the first digit goes in the given column. Five cells are enough for any
    // 16-bit value, so the number ends at column 47 and 48 stays as it was.
    draw_number(t.g(), 160, 43, c.value, c.mode);
    for (int i = 0; i < 5; ++i)
      EXPECT_TRUE(cell_is(t.m().screen, 160, 43 + i, c.digits[i], c.mode, 0xAA)) << c.value;
    EXPECT_EQ(t.m().screen[screen_offset(160, 48)], 0xAA);
  }
}

TEST(Font, DrawNumberInViewLeavesLeadingCellsUntouched) {
  test::TestGame t;
  Game& g = t.g();
  std::memset(&g.view, 0xFF, sizeof g.view);
  // The number is right-aligned in five columns, 46 to 50: for 42 the digits land in 49 and 50.
  // Clearing on an all-ones background leaves the inverted glyph byte.
  draw_number_in_view(g, 12, 46, 42);
  for (int r = 0; r < 6; ++r) {
    const uint8_t* row = g.view.row(12 + r);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row[46 + i], 0xFF) << r;
    EXPECT_EQ(row[49], static_cast<uint8_t>(~sheet_byte(4, r))) << r;
    EXPECT_EQ(row[50], static_cast<uint8_t>(~sheet_byte(2, r))) << r;
    EXPECT_EQ(row[51], 0xFF);
  }
  // Zero still shows its one digit.
  std::memset(&g.view, 0xFF, sizeof g.view);
  draw_number_in_view(g, 12, 46, 0);
  for (int r = 0; r < 6; ++r)
    EXPECT_EQ(g.view.row(12 + r)[50], static_cast<uint8_t>(~sheet_byte(0, r)));
  // For zero, the cell to the left of the last digit must stay blank, so no padding zeros are
  // drawn.
  EXPECT_EQ(g.view.row(12)[49], 0xFF);
}

TEST(Font, GlyphInViewIsClearModeAndStaysInTheBuffer) {
  test::TestGame t;
  Game& g = t.g();
  std::memset(&g.view, 0x55, sizeof g.view);
  draw_glyph_in_view(g, 104, 79, 8);  // the lowest cell of the view, last column
  for (int r = 0; r < 6; ++r)
    EXPECT_EQ(g.view.row(104 + r)[79], static_cast<uint8_t>(0x55 & ~sheet_byte(8, r)));
  // A cell that would run past the buffer is not drawn.
  ViewBuffer before = g.view;
  // In a debug build the call must abort, and it runs in a child process. In a release build it
  // runs here, and the comparison that follows shows that it left the view unchanged.
  EXPECT_DEBUG_DEATH(draw_glyph_in_view(g, 108, 79, 8), "");
  EXPECT_EQ(0, std::memcmp(&before, &g.view, sizeof g.view));
}

}  // namespace
}  // namespace vex
