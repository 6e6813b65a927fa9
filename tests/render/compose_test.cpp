#include "vex/render/compose.h"
#include "vex/game.h"
#include "vex/render/builtin_pictures.h"
#include "vex/render/draw2d.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>

#include "tests/fixture.h"

namespace vex {
namespace {

std::set<std::pair<int, int>> black_pixels(const Game& g) {
  std::set<std::pair<int, int>> s;
  for (int y = 0; y < 110; ++y)
    for (int x = 0; x < 320; ++x)
      if (view_pixel(g.view, x, y) == 0) s.insert({x, y});
  return s;
}

TEST(Compose, RollDashTableIsPointSymmetric) {
  // Dash k + 16 points the opposite way; dash 8 - k mirrors dash k about the vertical.
  for (int k = 0; k < 32; ++k)
    for (int i = 0; i < 4; ++i) {
      const RollDash& a = kRollDashes[k];
      const RollDash& b = kRollDashes[(k + 16) & 31];
      EXPECT_EQ(a.dx[i], -b.dx[i]) << k;
      EXPECT_EQ(a.dy[i], -b.dy[i]) << k;
      if (k <= 8) {
        const RollDash& m = kRollDashes[8 + (8 - k)];
        EXPECT_EQ(a.dx[i], -m.dx[i]) << k;
        EXPECT_EQ(a.dy[i], m.dy[i]) << k;
      }
    }
}

TEST(Compose, RollIndicatorDashes) {
  struct Case {
    uint16_t roll;
    std::set<std::pair<int, int>> pixels;
  } cases[] = {
      // Roll 0: dashes 0, 8, 16 right of, above and left of the boresight.
      {0x0000,
       {{167, 50},
        {168, 50},
        {169, 50},
        {170, 50},
        {160, 43},
        {160, 42},
        {160, 41},
        {160, 40},
        {153, 50},
        {152, 50},
        {151, 50},
        {150, 50}}},
      // High byte 0x40 (90 degrees): dashes 8, 16, 24: top, left, bottom.
      {0x4000,
       {{160, 43},
        {160, 42},
        {160, 41},
        {160, 40},
        {153, 50},
        {152, 50},
        {151, 50},
        {150, 50},
        {160, 57},
        {160, 58},
        {160, 59},
        {160, 60}}},
      // High byte 0xFF: dashes 31, 7 and 15.
      {0xFF80,
       {{167, 51},
        {168, 51},
        {169, 52},
        {170, 52},
        {161, 43},
        {161, 42},
        {162, 41},
        {162, 40},
        {153, 49},
        {152, 49},
        {151, 48},
        {150, 48}}},
  };
  for (const Case& c : cases) {
    test::TestGame t;
    std::memset(&t.g().view, 0xFF, sizeof(ViewBuffer));
    t.s().aircraft.roll = static_cast<int16_t>(c.roll);
    draw_roll_indicator(t.g());
    EXPECT_EQ(black_pixels(t.g()), c.pixels) << std::hex << c.roll;
  }
}

// view := (view AND mask) OR frame over the top 55 rows of each bank; on a shaken frame over
// the 55 rows that start 5 rows earlier, spare rows included.
TEST(Compose, CockpitOverlayAndTheShake) {
  for (bool shake : {false, true}) {
    test::TestGame t;
    ViewBuffer& v = t.g().view;
    for (size_t i = 0; i < sizeof(ViewBuffer); ++i)
      reinterpret_cast<uint8_t*>(&v)[i] = uint8_t(i * 7 + 3);
    std::memset(v.even_spare, 0, kViewSpareBytes);
    std::memset(v.odd_spare, 0, kViewSpareBytes);
    const ViewBuffer before = v;
    t.s().display.shake_active = shake ? 0xFFFF : 0;
    overlay_cockpit_frame(t.g());
    for (int bank = 0; bank < 2; ++bank) {
      const uint8_t* old_spare = bank ? before.odd_spare : before.even_spare;
      const uint8_t* old_rows = bank ? before.odd_bank : before.even_bank;
      const uint8_t* spare = bank ? v.odd_spare : v.even_spare;
      const uint8_t* rows = bank ? v.odd_bank : v.even_bank;
      for (int r = -5; r < 55; ++r) {
        const int picture_row = shake ? r + 5 : r;
        for (int b = 0; b < 80; ++b) {
          const uint8_t old = r < 0 ? old_spare[(r + 5) * 80 + b] : old_rows[r * 80 + b];
          const uint8_t now = r < 0 ? spare[(r + 5) * 80 + b] : rows[r * 80 + b];
          uint8_t want = old;
          if (picture_row >= 0 && picture_row < 55) {
            const int o = bank * 8000 + picture_row * 80 + b;
            want = static_cast<uint8_t>((old & cockpit_mask[o]) | cockpit_picture[o]);
          }
          ASSERT_EQ(now, want) << "shake " << shake << " bank " << bank << " row " << r << " byte "
                               << b;
        }
      }
    }
  }
}

TEST(Compose, FrameHidesWhatIsDrawnUnderThePillars) {
  test::TestGame t;
  std::memset(&t.g().view, 0, sizeof(ViewBuffer));
  // White "sprites" on the left pillar, in the open windscreen and under the coaming.
  for (auto [x, y] : {std::pair{10, 5}, {160, 20}, {160, 108}}) set_view_pixel(t.g().view, x, y, 3);
  overlay_cockpit_frame(t.g());
  auto frame_pixel = [](int x, int y) {
    const uint8_t byte = cockpit_picture[(y & 1) * 8000 + (y >> 1) * 80 + (x >> 2)];
    return (byte >> (6 - 2 * (x & 3))) & 3;
  };
  ASSERT_NE(frame_pixel(10, 5), 3);  // the pillar and the coaming are dark there
  ASSERT_NE(frame_pixel(160, 108), 3);
  EXPECT_EQ(view_pixel(t.g().view, 10, 5), frame_pixel(10, 5));
  EXPECT_EQ(view_pixel(t.g().view, 160, 108), frame_pixel(160, 108));
  EXPECT_EQ(view_pixel(t.g().view, 160, 20), 3);
}

}  // namespace
}  // namespace vex
