#include <gtest/gtest.h>

#include "tests/world/map_fixture.h"
#include "vex/world/map_draw.h"
#include "vex/world/objects.h"

namespace vex {
namespace {

using test::MapGame;

// Where the fighter blip lands for a fighter's view-space offsets (aircraft at 20,000).
TEST(Radar, FighterBlipScale) {
  struct Case {
    uint16_t forward, lateral;
    bool ahead, right;
    int x, y;
  } cases[] = {
      {2048, 0, true, true, 270, 164},     // 2048 ahead: one scanline up
      {2047, 0, true, true, 270, 165},     // less than 2048: at the centre
      {2048, 0, false, true, 270, 166},    // behind: down
      {100, 40000, true, true, 288, 165},  // far to the right: at the 18-pixel limit
      {100, 40000, true, false, 252, 165},
      {100, 6144, true, true, 276, 165},  // 3 steps of 2 pixels
  };
  for (const Case& c : cases) {
    MapGame m(0x3000, 0x9000, 20000);
    m.unproject_all();
    m.project(16, 0, 0, c.forward, c.lateral, c.ahead, c.right);
    radar_step(m.g());
    EXPECT_EQ(m.s().radar_map.fighter_blip.x, c.x) << c.forward << " " << c.lateral;
    EXPECT_EQ(m.s().radar_map.fighter_blip.y, c.y) << c.forward << " " << c.lateral;
    EXPECT_EQ(m.pixel(c.x, c.y), 2);
    EXPECT_EQ(m.pixel(c.x - 1, c.y + 1), 2);
    EXPECT_EQ(m.pixel(c.x + 1, c.y + 1), 2);
    // The next radar step erases the blip before drawing it again (a blip at the centre is
    // not erased: it blinks while it stays there).
    if (c.x == 270 && c.y == 165) continue;
    m.unproject_all();
    radar_step(m.g());
    EXPECT_EQ(m.pixel(c.x - 1, c.y + 1), 0);
  }
}

TEST(Radar, ChoosesTheFighterFurthestOffAndOnlyInItsBand) {
  MapGame m(0x3000, 0x9000, 20000);
  m.unproject_all();
  m.project(15, 0, 0, 4096, 0);
  m.project(16, 0, 0, 8192, 0);
  m.project(17, 0, 0, 6144, 0);
  radar_step(m.g());
  EXPECT_EQ(m.s().radar_map.fighter_blip.y, 165 - 4);
  for (uint16_t altitude : {9999, 32000}) {
    m.place(0x3000, 0x9000, altitude);
    radar_step(m.g());
    EXPECT_EQ(m.s().radar_map.fighter_blip.y, 165) << altitude;  // nothing shown
  }
  // A damaged radar shows nothing and erases nothing.
  m.place(0x3000, 0x9000, 20000);
  radar_step(m.g());
  m.s().ground_fire.damage_level = 2;
  radar_step(m.g());
  EXPECT_EQ(m.pixel(270, 161), 2);
}

int bar_scanlines(MapGame& m, int x, int from, int to) {
  int n = 0;
  for (int y = from; y <= to; ++y) n += m.pixel(x, y) != 0;
  return n;
}

TEST(Radar, AltitudeBars) {
  struct Case {
    int missile_minus_own;
    int down, up;  // scanlines lit below and above the centre (162)
  } missile[] = {{3000, 5, 0}, {-3000, 0, 10}, {5000, 8, 0}, {-5000, 0, 16}, {511, 0, 0}};
  for (const Case& c : missile) {
    MapGame m(0x3000, 0x9000, 20000);
    m.unproject_all();
    m.s().weapons.enemy_missile_life = 200;
    m.s().world.objects[kSlotEnemyMissile].obj_altitude =
        static_cast<uint16_t>(20000 + c.missile_minus_own);
    radar_step(m.g());
    EXPECT_EQ(bar_scanlines(m, 249, 163, 178), c.down) << c.missile_minus_own;
    EXPECT_EQ(bar_scanlines(m, 249, 146, 161), c.up) << c.missile_minus_own;
    const int mark = c.down ? 162 + c.down : 162 - c.up;
    EXPECT_EQ(m.pixel(248, mark), 1) << c.missile_minus_own;
    // The flight over: the bar goes, the end mark stays until the next bar.
    m.s().weapons.enemy_missile_life = 0;
    radar_step(m.g());
    EXPECT_EQ(bar_scanlines(m, 249, 146, 178) - (m.pixel(249, 162) != 0), 0);
  }
  // The fighter bar points towards the fighter, twice as long as the difference in 512s.
  struct FighterCase {
    int fighter_minus_own;
    int up, down;
  } fighter[] = {{3000, 10, 0}, {-3000, 0, 10}, {0, 0, 0}};
  for (const FighterCase& c : fighter) {
    MapGame m(0x3000, 0x9000, 20000);
    m.unproject_all();
    m.project(15, 0, 0, 4096, 0);
    m.s().world.objects[15].obj_altitude = static_cast<uint16_t>(20000 + c.fighter_minus_own);
    radar_step(m.g());
    EXPECT_EQ(bar_scanlines(m, 291, 146, 161), c.up) << c.fighter_minus_own;
    EXPECT_EQ(bar_scanlines(m, 291, 163, 178), c.down) << c.fighter_minus_own;
    EXPECT_EQ(m.pixel(292, 162 - c.up + c.down), 2) << c.fighter_minus_own;
  }
}

TEST(Radar, MissileBlipWhenProjected) {
  MapGame m(0x3000, 0x9000, 20000);
  m.unproject_all();
  m.s().weapons.enemy_missile_life = 200;
  m.s().world.objects[kSlotEnemyMissile].obj_altitude = 20000;
  m.project(kSlotEnemyMissile, 0, 0, 6144, 2048, true, false);
  radar_step(m.g());
  EXPECT_EQ(m.s().radar_map.missile_blip.x, 268);
  EXPECT_EQ(m.s().radar_map.missile_blip.y, 160);
  EXPECT_EQ(m.pixel(268, 160), 1);
}

}  // namespace
}  // namespace vex
