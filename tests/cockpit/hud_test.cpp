/*
 * Draws the head-up display over a view of one known colour and reads digits and pointers back out
 * of the view bytes. The drawing tests set an aircraft field, call draw once and compare the
 * result with literal values. They build a new fixture for each case, because drawing only cuts
 * into the view and earlier marks would stay. The degree table is checked directly.
 */
#include "vex/cockpit/hud.h"
#include "vex/cockpit/panel_pictures.h"
#include "vex/game.h"
#include "vex/render/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/fixture.h"

namespace vex {
namespace {

// A view of colour 3 everywhere, so that every pixel the display cuts shows.
struct Hud : test::TestGame {
  Hud() {
    std::memset(g().view.even_bank, 0xFF, kViewBankBytes);
    std::memset(g().view.odd_bank, 0xFF, kViewBankBytes);
    // An altitude of 64 is the zero of the altitude display.
    s().aircraft.altitude = 64;
  }
  void draw() { draw_hud(g()); }

  // Reads cut glyphs back: digits, '+', '-', and ' ' for an untouched cell.
  std::string text(int y, int col, int n) const {
    // A glyph is six scanlines, alternately from font_even and font_odd, so y must be even. Cut
    // out of solid 0xFF, a cell holds the inverted font byte. A cell that is neither untouched nor
    // a known glyph reads as '?'.
    std::string out;
    for (int c = col; c < col + n; ++c) {
      char ch = '?';
      bool untouched = true;
      for (int r = 0; r < 6; ++r) untouched = untouched && g_row(y + r)[c] == 0xFF;
      if (untouched) ch = ' ';
      for (int gl = 0; gl < kGlyphCount && ch == '?'; ++gl) {
        bool match = true;
        for (int i = 0; i < 3; ++i) {
          match = match && g_row(y + 2 * i)[c] == static_cast<uint8_t>(~font_even[gl * 3 + i]);
          match = match && g_row(y + 2 * i + 1)[c] == static_cast<uint8_t>(~font_odd[gl * 3 + i]);
        }
        if (!match) continue;
        if (gl <= 9) ch = static_cast<char>('0' + gl);
        else if (gl == kGlyphPlus) ch = '+';
        else if (gl == kGlyphMinus) ch = '-';
      }
      out += ch;
    }
    return out;
  }
  const uint8_t* g_row(int y) const { return game->view.row(y); }

  // The top scanline of a pointer: the first scanline whose two bytes at col are the
  // pattern's first row; -1 when the column is untouched.
  int pointer_top(int col, int pattern) const {
    // Over solid 0xFF a pointer leaves its pattern bytes as they are, so they compare without
    // inversion. The limit keeps all six rows inside the view.
    for (int y = 0; y + 6 <= kViewLines; ++y) {
      bool match = true;
      for (int r = 0; r < 6; ++r)
        for (int b = 0; b < 2; ++b)
          match = match && g_row(y + r)[col + b] == marker_patterns[pattern + r * 2 + b];
      if (match) return y;
    }
    return -1;
  }
};

// A full circle is 256 steps, so a step is 1.40625 degrees: angle 16 is exactly 22.5 and must give
// 23.
TEST(Hud, DegreeTableRoundsHalvesUp) {
  struct Case {
    int angle, degrees;
  } cases[] = {{0, 0},   {1, 1},   {2, 3},     {3, 4},     {4, 6},
               {16, 23}, {64, 90}, {128, 180}, {254, 357}, {255, 359}};
  for (const Case& c : cases) {
    const DegreeDigits& d = degree_table[c.angle];
    EXPECT_EQ(d[0] * 100 + d[1] * 10 + d[2], c.degrees) << c.angle;
  }
}

// The display shows altitude - 64 in 16 bits: 12409 gives 12345, while 40 wraps to 65512 and so
// shows 0.
TEST(Hud, AltitudeIsRightAlignedAboveTheGround) {
  struct Case {
    uint16_t altitude;
    const char* shown;
  } cases[] = {
      {64, "    0"},   {65, "    1"},    {40, "    0"},    {0, "    0"}, {12409, "12345"},
      {1064, " 1000"}, {60063, "59999"}, {60064, "    0"},  // the difference from 60000 up reads as below ground
  };
  for (const Case& c : cases) {
    Hud h;
    h.s().aircraft.altitude = c.altitude;
    h.draw();
    EXPECT_EQ(h.text(12, 46, 5), c.shown) << c.altitude;
  }
}

// Only the high byte counts: 0x80FF is step 128 of 256, hence 180 and no more.
TEST(Hud, HeadingInThreeDigits) {
  struct Case {
    uint16_t heading;
    const char* shown;
  } cases[] = {{0, "000"}, {0x4000, "090"}, {0xFF00, "359"}, {0x80FF, "180"}, {0x0100, "001"}};
  for (const Case& c : cases) {
    Hud h;
    h.s().aircraft.heading = c.heading;
    h.draw();
    EXPECT_EQ(h.text(12, 35, 3), c.shown) << c.heading;
  }
}

// Here 256 units make 90 degrees, and a quarter of the size, rounded down, is the table angle: 255
// gives 63, shown as 089. Negative pitch shows a plus, zero a minus.
TEST(Hud, PitchWithItsSign) {
  struct Case {
    int16_t pitch;
    const char* shown;
  } cases[] = {{0, "-000"},  {-256, "+090"}, {255, "-089"},
               {-4, "+001"}, {-3, "+000"},   {100, "-035"}};
  for (const Case& c : cases) {
    Hud h;
    h.s().aircraft.pitch = c.pitch;
    h.draw();
    EXPECT_EQ(h.text(52, 46, 4), c.shown) << c.pitch;
  }
}

// The expected top is 88 less half the speed, rounded down to an even scanline and never above 8:
// speed 3 gives 87, then 86. The low byte is filled with 0xFF to show that it has no effect.
TEST(Hud, AirspeedPointerRisesWithSpeed) {
  struct Case {
    int speed, top;
  } cases[] = {{0, 88}, {200, 8}, {158, 8}, {255, 8}, {3, 86}, {2, 86}, {100, 38}};
  for (const Case& c : cases) {
    Hud h;
    h.s().aircraft.speed = static_cast<uint16_t>(c.speed << 8 | 0xFF);
    h.draw();
    EXPECT_EQ(h.pointer_top(33, kMarkerAirspeed), c.top) << c.speed;
  }
}

// Each unit moves the pointer four scanlines from 48, held between 8 and 96: 3 gives 36, and 11
// would give 4 but stops at 8.
TEST(Hud, VerticalSpeedPointerStaysInItsRange) {
  struct Case {
    int vsi, top;
  } cases[] = {{0, 48},   {40, 8},    {10, 8}, {11, 8}, {-40, 96},
               {-12, 96}, {-128, 96}, {3, 36}, {-1, 52}};
  for (const Case& c : cases) {
    Hud h;
    h.s().aircraft.vsi = static_cast<int8_t>(c.vsi);
    h.draw();
    EXPECT_EQ(h.pointer_top(28, kMarkerVerticalSpeed), c.top) << c.vsi;
  }
}

TEST(Hud, PointersOnlyDarkenTheView) {
  Hud h;
  // A view of mixed colours: the pointers may turn pixels black but never lighten one.
  for (int y = 0; y < kViewLines; ++y)
    for (int c = 0; c < 80; ++c) h.g().view.row(y)[c] = static_cast<uint8_t>(y * 13 + c * 7);
  ViewBuffer before = h.g().view;
  h.draw();
  for (int y = 0; y < kViewLines; ++y)
    for (int c = 0; c < 80; ++c) {
      const uint8_t was = before.row(y)[c], now = h.g().view.row(y)[c];
      for (int px = 0; px < 4; ++px) {
        // Four pixels share a byte, two bits each, with the leftmost in the top bits.
        const int s = 6 - 2 * px;
        const int a = (was >> s) & 3, b = (now >> s) & 3;
        ASSERT_TRUE(b == a || b == 0) << "scanline " << y << " column " << c;
      }
    }
}

}  // namespace
}  // namespace vex
