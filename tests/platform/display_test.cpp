/*
 * Checks how the game's 2-bit-per-pixel picture reaches the video memory of a simulated machine:
 * adapter detection, palettes, full-screen pictures, the per-frame copy of the view, and box
 * drawing. Screen and view are both split into a bank of even lines and a bank of odd lines, so
 * most checks compare the two banks separately. A test typically fills memory with a known
 * pattern, calls one display function, then compares the bytes that should change and those that
 * should not. The shake and g-effect tests also carry state from one presented frame to the next.
 */
#include "vex/platform/display.h"
#include "vex/game.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/builtin_pictures.h"
#include "vex/render/draw2d.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/fixture.h"

namespace vex {
namespace {

bool same_rgb(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

constexpr Rgb kBlack{0, 0, 0}, kCyan{0, 0xAA, 0xAA}, kRed{0xAA, 0, 0}, kGrey{0xAA, 0xAA, 0xAA},
    kBrown{0xAA, 0x55, 0};

// Compares the machine's current colours with the expected ones, indexed by the pixel value 0 to 3
// that selects each.
void expect_colours(const Machine& m, Rgb c0, Rgb c1, Rgb c2, Rgb c3) {
  const Rgb want[4] = {c0, c1, c2, c3};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(same_rgb(m.colour(i), want[i])) << "pixel value " << i;
}

// A game through start-up: adapter found, mode and palette set.
struct Started : test::TestGame {
  // Detection runs before initialisation, so the adapter is already known when the mode and
  // palette are set.
  explicit Started(bool ega = true) : TestGame(ega) {
    display_detect(g());
    display_init(g());
  }
};

// Gives every byte of both view banks and their spare rows a distinct-ish value.
void fill_view_pattern(ViewBuffer& v) {
  auto* p = reinterpret_cast<uint8_t*>(&v);
  // Since 7 is odd, the 256 bytes of a page all differ, and the i >> 8 term moves the sequence on
  // by one per page: byte 0 holds 1 and byte 256 holds 2. A copy from the wrong offset therefore
  // shows up in a comparison.
  for (size_t i = 0; i < sizeof v; ++i) p[i] = static_cast<uint8_t>(i * 7 + (i >> 8) + 1);
}

TEST(Display, DetectionFollowsTheAdapter) {
  Started ega(true), cga(false);
  EXPECT_EQ(ega.s().display.adapter_ega, 0xFFFF);
  EXPECT_EQ(ega.s().display.adapter_cga, 0);
  EXPECT_EQ(cga.s().display.adapter_ega, 0);
  EXPECT_EQ(cga.s().display.adapter_cga, 0xFFFF);
  EXPECT_EQ(ega.m().video_mode(), 4);
  EXPECT_EQ(cga.m().video_mode(), 4);
  text_mode(ega.g());
  EXPECT_EQ(ega.m().video_mode(), 3);
}

// The spare rows must survive because the buffet brings them into sight above the scene.
TEST(Display, InitClearsTheViewButNotTheSpareRows) {
  test::TestGame t;
  fill_view_pattern(t.g().view);
  const ViewBuffer before = t.g().view;
  display_detect(t.g());
  display_init(t.g());
  for (int i = 0; i < kViewBankBytes; ++i) {
    ASSERT_EQ(t.g().view.even_bank[i], 0);
    ASSERT_EQ(t.g().view.odd_bank[i], 0);
  }
  EXPECT_EQ(0, std::memcmp(before.even_spare, t.g().view.even_spare, kViewSpareBytes));
  EXPECT_EQ(0, std::memcmp(before.odd_spare, t.g().view.odd_spare, kViewSpareBytes));
}

// A colour is repeated over the four pixels of each byte: 2 is binary 10, giving 10101010, or
// 0xAA.
TEST(Display, FillViewBufferLeavesTheSpareRows) {
  test::TestGame t;
  fill_view_pattern(t.g().view);
  const ViewBuffer before = t.g().view;
  fill_view_buffer(t.g(), 2);
  for (int i = 0; i < kViewBankBytes; ++i) {
    ASSERT_EQ(t.g().view.even_bank[i], 0xAA);
    ASSERT_EQ(t.g().view.odd_bank[i], 0xAA);
  }
  EXPECT_EQ(0, std::memcmp(before.even_spare, t.g().view.even_spare, kViewSpareBytes));
  EXPECT_EQ(0, std::memcmp(before.odd_spare, t.g().view.odd_spare, kViewSpareBytes));
  // 7 & 3 is 3, so every pixel bit is set and the byte is 0xFF.
  fill_view_buffer(t.g(), 7);  // only the low two bits count
  EXPECT_EQ(t.g().view.odd_bank[0], 0xFF);
}

// Between menu and flight only pixel value 2 changes, from red to brown.
TEST(Display, EgaPalettes) {
  Started t(true);
  expect_colours(t.m(), kBlack, kCyan, kRed, kGrey);
  set_flight_palette(t.g());
  expect_colours(t.m(), kBlack, kCyan, kBrown, kGrey);
  set_menu_palette(t.g());
  expect_colours(t.m(), kBlack, kCyan, kRed, kGrey);
}

TEST(Display, CgaPaletteCallsChangeNothing) {
  Started t(false);
  expect_colours(t.m(), kBlack, kCyan, kRed, kGrey);
  set_flight_palette(t.g());
  expect_colours(t.m(), kBlack, kCyan, kRed, kGrey);
  set_menu_palette(t.g());
  expect_colours(t.m(), kBlack, kCyan, kRed, kGrey);
}

TEST(Display, FullScreenPicturesInTheirBankOrder) {
  struct Case {
    void (*show)(Game&);
    const uint8_t* picture;
    bool odd_first;
  } cases[] = {{show_cockpit_picture, cockpit_picture, false},
               {show_menu_picture, menu_picture, true},
               {show_mission_complete_picture, mission_complete_picture, true}};
  for (const Case& c : cases) {
    test::TestGame t;
    std::memset(t.m().screen, 0x5A, kScreenBytes);
    c.show(t.g());
    // A picture holds its two banks back to back. When the odd one is stored first, the even lines
    // start kBankBytes into the data.
    const uint8_t* even = c.picture + (c.odd_first ? kBankBytes : 0);
    const uint8_t* odd = c.picture + (c.odd_first ? 0 : kBankBytes);
    EXPECT_EQ(0, std::memcmp(t.m().screen, even, kBankBytes));
    EXPECT_EQ(0, std::memcmp(t.m().screen + kOddBank, odd, kBankBytes));
  }
}

TEST(Display, PresentCopiesTheViewWindowOnly) {
  Started t;
  Game& g = t.g();
  fill_view_pattern(g.view);
  std::memset(t.m().screen, 0x33, kScreenBytes);
  present_view(g);
  EXPECT_EQ(0, std::memcmp(t.m().screen, g.view.even_bank, kViewBankBytes));
  EXPECT_EQ(0, std::memcmp(t.m().screen + kOddBank, g.view.odd_bank, kViewBankBytes));
  // The panel below line 110 is left alone.
  EXPECT_EQ(t.m().screen[kViewBankBytes], 0x33);
  EXPECT_EQ(t.m().screen[kOddBank + kViewBankBytes], 0x33);
  // The last byte before the odd bank catches a copy of the even bank that runs on too far.
  EXPECT_EQ(t.m().screen[kOddBank - 1], 0x33);
}

// The phase counts modulo 4 and its lowest bit decides the shift. advance_shake must run before
// present_view, which draws with the state it leaves behind.
TEST(Display, BuffetShiftsEveryOtherFrame) {
  Started t;
  Game& g = t.g();
  fill_view_pattern(g.view);
  g.s.mission_end.buffet = 0xFFFF;
  const uint16_t phases[4] = {1, 2, 3, 0};
  for (int frame = 0; frame < 4; ++frame) {
    advance_shake(g);
    present_view(g);
    const bool shifted = (frame & 1) == 0;  // phases 1 and 3
    EXPECT_EQ(g.s.display.shake_phase, phases[frame]);
    EXPECT_EQ(g.s.display.shake_active, shifted ? 0xFFFF : 0);
    const uint8_t* s = t.m().screen;
    if (shifted) {
      // Ten lines lower: the spare rows on top, the scene's last five rows per bank unseen.
      EXPECT_EQ(0, std::memcmp(s, g.view.even_spare, kViewSpareBytes)) << frame;
      // Ten lines are five rows in each bank. An even shift keeps even lines in the even bank, so
      // each bank moves down on its own by kViewSpareBytes.
      EXPECT_EQ(
          0, std::memcmp(s + kViewSpareBytes, g.view.even_bank, kViewBankBytes - kViewSpareBytes))
          << frame;
      EXPECT_EQ(0, std::memcmp(s + kOddBank, g.view.odd_spare, kViewSpareBytes)) << frame;
      EXPECT_EQ(0, std::memcmp(s + kOddBank + kViewSpareBytes, g.view.odd_bank,
                               kViewBankBytes - kViewSpareBytes))
          << frame;
    } else {
      EXPECT_EQ(0, std::memcmp(s, g.view.even_bank, kViewBankBytes)) << frame;
      EXPECT_EQ(0, std::memcmp(s + kOddBank, g.view.odd_bank, kViewBankBytes)) << frame;
    }
  }
  // Without the buffet the phase holds and nothing is shifted.
  g.s.mission_end.buffet = 0;
  // Set by hand so that the call has a flag to clear. The phase is back at 0 after four frames and
  // would become 1 if it still advanced.
  g.s.display.shake_active = 0xFFFF;
  advance_shake(g);
  EXPECT_EQ(g.s.display.shake_active, 0);
  EXPECT_EQ(g.s.display.shake_phase, 0);
}

// The blackout flag chooses between black and a screen full of pixel value 2 (0xAA). effect_shown
// remembers that the cockpit was painted over, which makes the next normal frame restore it once.
TEST(Display, GEffectFillsTheScreenThenTheCockpitComesBack) {
  struct Case {
    uint8_t blackout;
    uint8_t fill;
  } cases[] = {{0xFF, 0x00}, {0, 0xAA}};
  for (const Case& c : cases) {
    Started t;
    Game& g = t.g();
    fill_view_pattern(g.view);
    std::memset(t.m().screen, 0x5A, kScreenBytes);
    // Cleared first, so a later 0xFF can only come from present_view.
    g.s.aircraft.panel_dirty = 0;
    g.s.flight.g_effect = 0xFF;
    g.s.flight.g_blackout = c.blackout;
    present_view(g);
    for (int i = 0; i < kBankBytes; ++i) {
      ASSERT_EQ(t.m().screen[i], c.fill) << i;
      ASSERT_EQ(t.m().screen[kOddBank + i], c.fill) << i;
    }
    EXPECT_EQ(g.s.display.effect_shown, 0xFF);
    EXPECT_EQ(g.s.aircraft.panel_dirty, 0);

    // The first frame after the effect: whole cockpit and panel back, then the view.
    g.s.flight.g_effect = 0;
    present_view(g);
    EXPECT_EQ(g.s.display.effect_shown, 0);
    EXPECT_EQ(g.s.aircraft.panel_dirty, 0xFF);
    // The window holds the view and not the cockpit picture, so the view has to be drawn after the
    // cockpit is restored.
    EXPECT_EQ(0, std::memcmp(t.m().screen, g.view.even_bank, kViewBankBytes));
    EXPECT_EQ(0, std::memcmp(t.m().screen + kViewBankBytes, cockpit_picture + kViewBankBytes,
                             kBankBytes - kViewBankBytes));
    EXPECT_EQ(
        0, std::memcmp(t.m().screen + kOddBank + kViewBankBytes,
                       cockpit_picture + kBankBytes + kViewBankBytes, kBankBytes - kViewBankBytes));

    // Later frames leave the panel alone.
    g.s.aircraft.panel_dirty = 0;
    // A marker just below the view: it would be overwritten if the cockpit were drawn again.
    t.m().screen[kViewBankBytes] = 0x77;
    present_view(g);
    EXPECT_EQ(g.s.aircraft.panel_dirty, 0);
    EXPECT_EQ(t.m().screen[kViewBankBytes], 0x77);
  }
}

TEST(Display, HighlightPairSwapsBlackAndWhiteAndRestores) {
  test::TestGame t;
  uint8_t* s = t.m().screen;
  for (int i = 0; i < kScreenBytes; ++i) s[i] = static_cast<uint8_t>(i * 29 + (i >> 7));
  uint8_t before[kScreenBytes];
  std::memcpy(before, s, kScreenBytes);
  // A result box of the debriefing: 10 bytes wide, 8 lines high at column 41, odd top line.
  screen_box_swap12(t.g(), 97, 41, 10, 8);
  // Inverting maps v to 3 - v, which also exchanges 1 and 2; the swap before it cancels that part.
  // Pixel 1 goes to 2 and back to 1, while 0 stays 0 and then becomes 3.
  screen_box_invert(t.g(), 97, 41, 10, 8);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const int v = screen_pixel(before, x, y);
      // Columns count bytes of four pixels: 41 * 4 = 164, and 10 bytes add 40 pixels, so x ends
      // before 204.
      const bool inside = y >= 97 && y < 105 && x >= 164 && x < 204;
      const int want = inside && (v == 0 || v == 3) ? 3 - v : v;
      ASSERT_EQ(screen_pixel(s, x, y), want) << x << "," << y;
    }
  // Each operation undoes itself and their order does not matter, so the same pair of calls
  // restores the screen.
  screen_box_swap12(t.g(), 97, 41, 10, 8);
  screen_box_invert(t.g(), 97, 41, 10, 8);
  EXPECT_EQ(0, std::memcmp(before, s, kScreenBytes));
  // Invert alone (a cursor) turns every pixel v into 3 - v.
  screen_box_invert(t.g(), 80, 32, 1, 6);
  // For a 2-bit pixel 3 - v equals the complement of its bits, so the whole byte is simply
  // complemented.
  EXPECT_EQ(s[screen_offset(80, 32)], static_cast<uint8_t>(~before[screen_offset(80, 32)]));
  EXPECT_EQ(s[screen_offset(86, 32)], before[screen_offset(86, 32)]);
}

TEST(Display, ClearMessageBox) {
  test::TestGame t;
  std::memset(t.m().screen, 0xFF, kScreenBytes);
  clear_message_box(t.g());
  for (int y = 0; y < kScreenHeight; ++y)
    for (int col = 0; col < kBytesPerLine; ++col) {
      // Both limits are inclusive: 32 lines of 36 bytes, or 144 pixels across.
      const bool inside = y >= 14 && y <= 45 && col >= 22 && col <= 57;
      ASSERT_EQ(t.m().screen[screen_offset(y, col)], inside ? 0 : 0xFF) << col << "," << y;
    }
}

}  // namespace
}  // namespace vex
