#include "vex/render/sky.h"
#include "vex/game.h"
#include "vex/render/draw2d.h"
#include "vex/render/polyfill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/fixture.h"

namespace vex {
namespace {

struct Attitude {
  int16_t pitch = 0;
  uint16_t roll = 0;
  uint16_t altitude = 64;
  bool inverted = false;
};

// Draws the sky of one frame into a fresh view (through the runs below the cloud base).
void sky_frame(test::TestGame& t, const Attitude& a) {
  GameState& s = t.s();
  s.aircraft.pitch = a.pitch;
  s.aircraft.roll = static_cast<int16_t>(a.roll);
  s.aircraft.altitude = a.altitude;
  s.flight.inverted = a.inverted ? 0xFF : 0;
  std::memset(t.g().view.even_bank, 0x1B, kViewBankBytes);
  std::memset(t.g().view.odd_bank, 0x1B, kViewBankBytes);
  draw_sky(t.g());
  if (a.altitude < 10000) {
    output_runs(t.g());
    empty_run_pool(t.g().render);
  }
}

std::string row(const test::TestGame& t, int y) {
  std::string s;
  for (int x = 0; x < 320; ++x) s += char('0' + view_pixel(t.game->view, x, y));
  return s;
}

const std::string kSky(320, '1'), kGround(320, '2'), kWhite(320, '3');

// The first scanline whose leftmost pixel is not the colour of scanline 0 (110 if none).
int first_changed_row(const test::TestGame& t) {
  for (int y = 1; y < 110; ++y)
    if (row(t, y) != row(t, 0)) return y;
  return 110;
}

TEST(Sky, LevelFlightSplitsAtTheBoresight) {
  test::TestGame t;
  sky_frame(t, {});
  for (int y = 0; y < 110; ++y) ASSERT_EQ(row(t, y), y < 50 ? kSky : kGround) << y;
}

TEST(Sky, AboveTheCloudsTheFloorIsWhite) {
  test::TestGame t;
  sky_frame(t, {.altitude = 12000});
  const std::string sky_row =
      "3" + std::string(319, '1');  // written directly: pixel 0 left-coloured
  for (int y = 0; y < 110; ++y) ASSERT_EQ(row(t, y), y < 50 ? sky_row : kWhite) << y;
  for (int i = 0; i < kViewSpareBytes; ++i) ASSERT_EQ(t.g().view.even_spare[i], 0);
}

TEST(Sky, WholeViewCases) {
  struct Case {
    const char* name;
    Attitude a;
    uint8_t impact_delay;
    const std::string& colour;
  } cases[] = {
      {"inside cloud", {.pitch = 30, .roll = 0x2000, .altitude = 10500}, 0, kWhite},
      {"cloud base", {.altitude = 10000}, 0, kWhite},
      {"cloud top - 1", {.pitch = -200, .altitude = 10999}, 0, kWhite},
      {"bomb flash", {}, 7, kWhite},
      {"bomb flash above the clouds", {.altitude = 12000}, 3, kWhite},
      {"steep dive", {.pitch = 140}, 0, kGround},
      {"steep climb", {.pitch = -140}, 0, kSky},
      {"vertical climb", {.pitch = -256}, 0, kSky},
      {"steep dive above the clouds", {.pitch = 200, .altitude = 15000}, 0, kWhite},
      {"steep climb above the clouds", {.pitch = -150, .altitude = 15000}, 0, kSky},
  };
  for (const Case& c : cases) {
    test::TestGame t;
    t.s().weapons.impact_delay = c.impact_delay;
    sky_frame(t, c.a);
    for (int y = 0; y < 110; ++y) ASSERT_EQ(row(t, y), c.colour) << c.name << " row " << y;
  }
  // An even impact delay is no flash.
  test::TestGame t;
  t.s().weapons.impact_delay = 4;
  sky_frame(t, {});
  EXPECT_EQ(row(t, 0), kSky);
  EXPECT_EQ(row(t, 109), kGround);
}

TEST(Sky, JustShallowerThanSteepShowsTheHorizon) {
  test::TestGame t;
  sky_frame(t, {.pitch = 139});  // tan(48.9 deg) x 128: the horizon 146 lines up, all ground
  EXPECT_EQ(row(t, 0), kGround);
  sky_frame(t, {.pitch = 40});  // 128 x tan(14.1 deg) = 32 lines above the boresight
  EXPECT_EQ(first_changed_row(t), 18);
  EXPECT_EQ(row(t, 17), kSky);
  EXPECT_EQ(row(t, 18), kGround);
}

TEST(Sky, PitchMovesTheHorizonAndInversionMirrorsIt) {
  struct Case {
    const char* name;
    Attitude a;
    int split;  // first row of the lower colour
    const std::string &upper, &lower;
  } cases[] = {
      // 128 x tan(7.03 deg) = 15.8 -> 15 lines; the split falls on an even scanline.
      {"nose down", {.pitch = 20}, 34, kSky, kGround},
      {"nose up", {.pitch = -20}, 64, kSky, kGround},
      {"inverted level", {.inverted = true}, 50, kGround, kSky},
      {"inverted at 180 degrees", {.roll = 0x8000, .inverted = true}, 50, kGround, kSky},
      {"inverted nose down", {.pitch = 20, .inverted = true}, 64, kGround, kSky},
      // Horizon below the view: every scanline, the last pair included, is sky.
      {"horizon below the view", {.pitch = -100}, 110, kSky, kSky},
  };
  for (const Case& c : cases) {
    test::TestGame t;
    sky_frame(t, c.a);
    for (int y = 0; y < 110; ++y)
      ASSERT_EQ(row(t, y), y < c.split ? c.upper : c.lower) << c.name << " row " << y;
  }
}

TEST(Sky, RollOf45DegreesRunsThroughTheBoresight) {
  test::TestGame t;
  sky_frame(t, {.roll = 0x2000});
  const RenderWork& w = t.g().render;
  auto crossing = [&](int y) { return int(w.horizon_x[y & 1][y >> 1]); };
  // One column per scanline, through (160, 50): pixels 0..x of each row are ground.
  EXPECT_NEAR(crossing(50), 160, 1);
  for (int y = 1; y < 110; ++y) EXPECT_NEAR(crossing(y) - crossing(y - 1), 1, 1) << y;
  EXPECT_EQ(crossing(109) - crossing(0), 109);
  for (int y = 0; y < 110; ++y) {
    const int x = crossing(y);
    ASSERT_EQ(view_pixel(t.g().view, x, y), 2) << y;
    if (x < 319) {
      ASSERT_EQ(view_pixel(t.g().view, x + 1, y), 1) << y;
    }
  }
  // The roll lowered the left wing: ground at the left, sky top right.
  EXPECT_EQ(view_pixel(t.g().view, 0, 109), 2);
  EXPECT_EQ(view_pixel(t.g().view, 319, 0), 1);

  // The other way round the crossing is walked from the right and the colours exchanged.
  test::TestGame m;
  sky_frame(m, {.roll = 0xE000});
  EXPECT_EQ(m.g().render.swap_mask, 0xFFFF);
  for (int y = 0; y < 110; ++y)
    for (int x : {0, 100, 158, 159, 160, 161, 200, 319})
      ASSERT_EQ(view_pixel(m.g().view, x, y), view_pixel(t.g().view, 319 - x, y)) << x << "," << y;
}

TEST(Sky, RollClamps) {
  struct Case {
    uint16_t in, out;
  } cases[] = {{0, 0},           {0x2000, 0x2000}, {0x3E7F, 0x3E7F}, {0x3E80, 0x3E00},
               {0x3F00, 0x3E00}, {0x3FFF, 0x3E00}, {0x4000, 0x4200}, {0x417F, 0x4200},
               {0x4180, 0x4180}, {0xBE7F, 0xBE7F}, {0xBE80, 0xBE00}, {0xBFFF, 0xBE00},
               {0xC000, 0xC200}, {0xC17F, 0xC200}, {0xC180, 0xC180}, {0xFFFA, 0xFFFA},
               {0xFFFB, 0xFFFA}, {0xFFFF, 0xFFFA}, {0x8000, 0x8000}};
  for (const Case& c : cases) EXPECT_EQ(clamp_sky_roll(c.in), c.out) << std::hex << c.in;
  // 0x3F00 is drawn exactly as 0x3E00.
  test::TestGame a, b;
  sky_frame(a, {.pitch = 10, .roll = 0x3F00});
  sky_frame(b, {.pitch = 10, .roll = 0x3E00});
  EXPECT_EQ(std::memcmp(&a.g().view, &b.g().view, sizeof(ViewBuffer)), 0);
  // The horizon is steep but not vertical: it crosses more than one column over the view.
  EXPECT_NE(a.g().render.horizon_x[0][0], a.g().render.horizon_x[1][54]);
}

// Every roll, at several pitches, gives crossings inside the view and a view of sky and
// ground only (cloud floor above 11000).
TEST(Sky, EveryRollStaysInsideTheView) {
  test::TestGame t;
  for (int16_t pitch : {int16_t(-139), int16_t(-30), int16_t(0), int16_t(60), int16_t(139)})
    for (uint32_t r = 0; r < 0x10000; r += 0x53) {
      for (uint16_t alt : {uint16_t(64), uint16_t(12000)}) {
        sky_frame(
            t,
            {.pitch = pitch, .roll = uint16_t(r), .altitude = alt, .inverted = (r & 0x8000) != 0});
        for (int i = 0; i < 55; ++i)
          for (int b = 0; b < 2; ++b) ASSERT_LE(t.g().render.horizon_x[b][i], 319);
        for (int y = 0; y < 110; y += 9)
          for (int x = 0; x < 320; x += 7) {
            const int p = view_pixel(t.g().view, x, y);
            ASSERT_TRUE(alt < 10000 ? (p == 1 || p == 2) : (p == 1 || p == 3)) << pitch << " " << r;
          }
      }
    }
}

}  // namespace
}  // namespace vex
