// The bomb prediction's arithmetic, exact: where the bomb lands for a table of releases in
// the normal range (corrected height times speed below 262,144), each case picked so that one
// step of the rule shows in the point: the dive correction (8 times |sin pitch| times speed),
// the fraction of that correction kept in the height, the height's eighth, and the quarter of
// the throw taken after its sign (an arithmetic shift, so a westward or southward throw is one
// unit longer when it does not divide by four).
#include <gtest/gtest.h>

#include "tests/world/weapons_fixture.h"
#include "vex/render/draw2d.h"
#include "vex/world/weapons_steps.h"

namespace vex {
namespace {

using BombArithmetic = test::Weapons;

TEST_F(BombArithmetic, ImpactPointsOfATableOfReleases) {
  constexpr uint32_t kX = 0x40000 + 30000, kZ = 0x60000 + 30000;
  struct Case {
    uint16_t altitude;
    uint8_t speed;  // the integer speed (high byte)
    int16_t pitch;  // positive: nose down
    uint16_t heading;
    int32_t dx, dz;  // the impact point from the aircraft
  } cases[] = {
      {2000, 100, 0, 0, 0, 6250},             // e 2000, D 25,000, a quarter of it north
      {2000, 100, 64, 0, 0, 5294},            // nose down: e 2000 - 306.15
      {2000, 100, -64, 0, 0, 7207},           // nose up: e 2000 + 306.15
      {1500, 120, 32, 0xA000, -3484, -3484},  // south-west, both offsets negative
      {1000, 200, 0, 0x6000, 4420, -4421},    // the negative quarter rounds down
      {800, 250, 20, 0xE000, -3078, 3077},
      {1800, 128, -20, 0x9000, -2949, -7117},
  };
  for (const Case& c : cases) {
    SetUp();
    OwnAircraft& a = s().aircraft;
    a.pos_x = kX;
    a.pos_z = kZ;
    a.altitude = c.altitude;
    a.speed = static_cast<uint16_t>(c.speed << 8 | 0x7F);  // the fraction of the speed is unused
    a.pitch = c.pitch;
    a.roll = 0;
    a.heading = c.heading;
    predict_impact(t.g());
    EXPECT_EQ(static_cast<int32_t>(s().weapons.impact_x - kX), c.dx)
        << c.altitude << " " << int(c.speed) << " " << c.pitch << " " << c.heading;
    EXPECT_EQ(static_cast<int32_t>(s().weapons.impact_z - kZ), c.dz)
        << c.altitude << " " << int(c.speed) << " " << c.pitch << " " << c.heading;
  }
}

// The sight's end is held at column 92 from 90 leftwards and at 228 from 230 rightwards, at row
// 94 from 96 down and at 2 from 0 up: the pixel just beyond the end stays as it was.
TEST_F(BombArithmetic, SightEndAtItsClamps) {
  struct Case {
    int16_t sx, sy;
    int x, y;                // the sight's end
    int beyond_x, beyond_y;  // the pixel past it along the bar or the line
  } cases[] = {
      {69, 10, 229, 60, 235, 60}, {70, 10, 228, 60, 234, 60}, {-69, 10, 91, 60, 85, 60},
      {-70, 10, 92, 60, 86, 60},  {20, 45, 180, 95, 186, 95}, {20, 46, 180, 94, 186, 94},
      {20, -49, 180, 1, 186, 1},  {20, -50, 180, 2, 186, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    s().world_work.screen[kSlotMarkerPoint] = {c.sy, c.sx};
    for (int y = 0; y < kViewLines; ++y)
      for (int x = 0; x < kScreenWidth; ++x) set_view_pixel(t.g().view, x, y, 3);
    bomb_sight(t.g());
    EXPECT_EQ(view_pixel(t.g().view, c.x, c.y), 0) << c.sx << " " << c.sy;
    EXPECT_EQ(view_pixel(t.g().view, c.x + 5, c.y), 0) << c.sx << " " << c.sy;
    EXPECT_EQ(view_pixel(t.g().view, c.beyond_x, c.beyond_y), 3) << c.sx << " " << c.sy;
  }
}

}  // namespace
}  // namespace vex
