// What the panel map and the radar show, frame after frame, read off the panel's pixels: the
// mountains, the fighters' blinking dots, the missiles' dots, the radar's bars, end marks and
// blips as they move, and the tank symbols across a map clear.
#include <gtest/gtest.h>

#include "tests/world/map_fixture.h"
#include "vex/world/map_draw.h"
#include "vex/world/objects.h"
#include "vex/world/radar_map.h"

namespace vex {
namespace {

// A mission start over the home block with nothing projected; `frames` runs the map step
// (the two halves alternate, the first comes first).
struct MapPanel : ::testing::Test {
  test::MapGame m{0x3000, 0x9000, 2000};
  void SetUp() override { m.unproject_all(); }
  GameState& s() { return m.s(); }
  WorldObject& obj(int slot) { return s().world.objects[slot]; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) map_step(m.g());
  }
  // The map pixel of a world position in the home block: (96 + mx, 121 + my).
  uint8_t map_pixel(uint32_t x, uint32_t z) {
    const MapPoint p = map_point(x, z);
    return m.pixel(kMapLeft + p.mx, kMapTop + p.my);
  }
  // The lit pixels of a map symbol's box: left edge dx + 2 mx half-pixels (whole bytes),
  // top (dy + my) made even.
  int symbol_pixels(int dx, int dy, uint32_t x, uint32_t z, int width_bytes, int lines) {
    const MapPoint p = map_point(x, z);
    const int col = ((dx + 2 * p.mx) >> 3) * 4, top = (dy + p.my) & ~1;
    int lit = 0;
    for (int y = top; y < top + lines; ++y)
      for (int px = col; px < col + 4 * width_bytes; ++px) lit += m.pixel(px, y) != 0;
    return lit;
  }
  int mountain_pixels(int slot) { return symbol_pixels(184, 115, obj(slot).x, obj(slot).z, 4, 12); }
  int tank_pixels(uint32_t x, uint32_t z) { return symbol_pixels(192, 122, x, z, 3, 6); }
  int lit_in_column(int x, int from, int to) {
    int n = 0;
    for (int y = from; y <= to; ++y) n += m.pixel(x, y) != 0;
    return n;
  }
};

// The two mountains of the home block (slots 43 and 44) appear with the second half and again
// after every clear.
TEST_F(MapPanel, MountainsAreDrawnInTheirBlock) {
  clear_map(m.g());
  EXPECT_EQ(mountain_pixels(43), 0);
  EXPECT_EQ(mountain_pixels(44), 0);
  frames(2);
  EXPECT_GT(mountain_pixels(43), 10);
  EXPECT_GT(mountain_pixels(44), 10);
  clear_map(m.g());
  frames(2);
  EXPECT_GT(mountain_pixels(43), 10);
  // Mountains outside the current block are not drawn.
  clear_map(m.g());
  obj(43).x += 131072;
  obj(44).z += 65536;
  frames(2);
  EXPECT_EQ(mountain_pixels(43), 0);
  EXPECT_EQ(mountain_pixels(44), 0);
}

// A fighter that stands still blinks: its dot (colour 2) is toggled on every first half; one
// that moves leaves a track of dots.
TEST_F(MapPanel, FighterDotsBlinkAndLeaveATrack) {
  obj(15).x = 100 * 1024 + 512;
  obj(15).z = 10 * 1024 + 512;
  const uint32_t x = obj(15).x, z = obj(15).z;
  const uint8_t expected[] = {2, 2, 0, 0, 2, 2};  // after each frame
  for (uint8_t want : expected) {
    frames(1);
    EXPECT_EQ(map_pixel(x, z), want);
  }
  // Moving one map pixel east between first halves: three dots.
  clear_map(m.g());
  for (int i = 0; i < 3; ++i) {
    obj(15).x = x + 1024 * i;
    frames(2);
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(map_pixel(x + 1024 * i, z), 2) << i;
  EXPECT_EQ(map_pixel(x + 1024 * 3, z), 0);
}

// The enemy missile in flight (slot 13) and the player's missile (slot 14) are colour-1 dots,
// toggled on every first half; no dot while neither flies.
TEST_F(MapPanel, MissileDotsWhileTheyFly) {
  struct Case {
    int slot;
    uint16_t enemy_life;
    uint8_t own_flight;
    uint8_t first, second;  // the dot after the first and the third frame
  } cases[] = {
      {kSlotEnemyMissile, 200, 0, 1, 0},
      {kSlotOwnMissile, 0, 100, 1, 0},
      {kSlotEnemyMissile, 0, 0, 0, 0},
      {kSlotOwnMissile, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    m = test::MapGame{0x3000, 0x9000, 2000};
    m.unproject_all();
    s().weapons.enemy_missile_life = c.enemy_life;
    s().weapons.missile_flight = c.own_flight;
    obj(c.slot).x = 110 * 1024 + 100;  // map (110, 5): nothing else there
    obj(c.slot).z = 58 * 1024 + 100;
    frames(1);
    EXPECT_EQ(map_pixel(obj(c.slot).x, obj(c.slot).z), c.first) << c.slot << " " << c.enemy_life;
    frames(2);
    EXPECT_EQ(map_pixel(obj(c.slot).x, obj(c.slot).z), c.second) << c.slot;
  }
}

// The radar's fighter bar: its end mark moves with the height difference and the old one is
// erased; when no fighter is shown any more the bar goes (the centre and the last mark stay).
TEST_F(MapPanel, FighterBarFollowsAndGoes) {
  m.place(0x3000, 0x9000, 20000);
  m.project(15, 0, 0, 4096, 0);
  obj(15).obj_altitude = 23000;  // n = 5: 10 scanlines up, the mark at 152
  frames(2);
  EXPECT_EQ(lit_in_column(291, 146, 161), 10);
  EXPECT_EQ(m.pixel(292, 152), 2);
  obj(15).obj_altitude = 21000;  // n = 1: 2 scanlines, the mark at 160
  frames(2);
  EXPECT_EQ(lit_in_column(291, 146, 161), 2);
  EXPECT_EQ(m.pixel(292, 160), 2);
  EXPECT_EQ(m.pixel(292, 152), 0);  // the old mark erased
  obj(15).obj_altitude = 18500;     // below: 2n = 4 scanlines down, the mark at 166
  frames(2);
  EXPECT_EQ(lit_in_column(291, 146, 161), 0);
  EXPECT_EQ(lit_in_column(291, 163, 178), 4);
  EXPECT_EQ(m.pixel(292, 166), 2);
  EXPECT_EQ(m.pixel(292, 160), 0);
  m.unproject_all();  // the fighter is gone from the radar
  frames(2);
  EXPECT_EQ(lit_in_column(291, 146, 161) + lit_in_column(291, 163, 178), 0);
}

// A moving blip is erased from where it was: one fighter blip of four dots and one missile dot
// at a time.
TEST_F(MapPanel, BlipsAreErasedWhenTheyMove) {
  m.place(0x3000, 0x9000, 20000);
  s().weapons.enemy_missile_life = 200;
  obj(kSlotEnemyMissile).obj_altitude = 20000;
  m.project(kSlotEnemyMissile, 0, 0, 6144, 2048, true, false);  // 3 up, 2 left of (270, 163)
  m.project(16, 0, 0, 8192, 4096, true, true);                  // 4 up, 4 right of (270, 165)
  obj(16).obj_altitude = 20000;
  frames(2);
  EXPECT_EQ(m.pixel(268, 160), 1);
  EXPECT_EQ(m.pixel(274, 161), 2);
  EXPECT_EQ(m.pixel(273, 162), 2);
  m.project(kSlotEnemyMissile, 0, 0, 2048, 6144, false, true);  // 1 down, 6 right
  m.project(16, 0, 0, 2048, 0, false, true);                    // 1 down
  frames(2);
  EXPECT_EQ(m.pixel(268, 160), 0);  // the old missile blip
  EXPECT_EQ(m.pixel(276, 164), 1);
  for (int x : {273, 274, 275}) EXPECT_EQ(m.pixel(x, 162), 0) << x;  // the old fighter blip
  EXPECT_EQ(m.pixel(274, 161), 0);
  EXPECT_EQ(m.pixel(270, 166), 2);
  EXPECT_EQ(m.pixel(271, 167), 2);
}

// After a clear a tank group shows one symbol, where its tank is now: nothing where the
// symbol stood before the clear.
TEST_F(MapPanel, OneTankSymbolAfterAClear) {
  frames(2);
  const uint32_t x = obj(28).x, z = obj(28).z;
  ASSERT_GT(tank_pixels(x, z), 4);
  for (int slot = 28; slot < 32; ++slot) obj(slot).x += 16 * 1024;  // 16 map pixels east
  clear_map(m.g());
  frames(2);
  EXPECT_EQ(tank_pixels(x, z), 0);
  EXPECT_GT(tank_pixels(x + 16 * 1024, z), 4);
  // Without a clear the old symbol is erased as the new one is drawn.
  for (int slot = 28; slot < 32; ++slot) obj(slot).x += 16 * 1024;
  frames(2);
  EXPECT_EQ(tank_pixels(x + 16 * 1024, z), 0);
  EXPECT_GT(tank_pixels(x + 32 * 1024, z), 4);
}

// In a surveyed block the second half redraws the tank symbols too, so a tank's symbol
// follows it on every frame; elsewhere only on the first half. A group moving straight north or
// south keeps the way its symbol faces.
TEST_F(MapPanel, TankSymbolsFollowTwiceAFrameInASurveyedBlock) {
  struct Case {
    uint8_t surveyed;
    bool moved_by_second_half;
  } cases[] = {{1, true}, {0, false}};
  for (const Case& c : cases) {
    m = test::MapGame{0x3000, 0x9000, 2000};
    m.unproject_all();
    frames(2);
    s().world_work.block_surveyed = c.surveyed;
    frames(1);  // a first half
    const uint32_t x = obj(28).x, z = obj(28).z;
    for (int slot = 28; slot < 32; ++slot) obj(slot).x += 16 * 1024;
    frames(1);  // the second half
    EXPECT_EQ(tank_pixels(x + 16 * 1024, z) > 4, c.moved_by_second_half) << int(c.surveyed);
    EXPECT_EQ(tank_pixels(x, z) == 0, c.moved_by_second_half) << int(c.surveyed);
  }
  struct Facing {
    int east;  // map pixels moved
    uint16_t before, after;
  } facings[] = {{-16, 0, 18}, {16, 18, 0}, {0, 18, 18}, {0, 0, 0}};
  for (const Facing& f : facings) {
    m = test::MapGame{0x3000, 0x9000, 2000};
    m.unproject_all();
    frames(2);
    s().world_work.tank_groups[0].marker_facing = f.before;
    for (int slot = 28; slot < 32; ++slot) {
      obj(slot).x += static_cast<uint32_t>(f.east * 1024);
      obj(slot).z += 8 * 1024;  // north
    }
    frames(1);
    EXPECT_EQ(s().world_work.tank_groups[0].marker_facing, f.after) << f.east << " " << f.before;
  }
}

// A tank symbol low on the map is drawn whole, as one higher up: the cut that keeps the
// symbols above scanline 188 leaves it alone (the lowest symbol the map shows starts at 178).
TEST_F(MapPanel, ATankSymbolLowOnTheMapIsDrawnWhole) {
  auto symbol_at_row = [&](int my) {
    m = test::MapGame{0x3000, 0x9000, 2000};
    m.unproject_all();
    for (int slot = 28; slot < 32; ++slot)
      obj(slot).z = static_cast<uint32_t>(63 - my) * 1024 + 100;
    clear_map(m.g());
    frames(2);
    return tank_pixels(obj(28).x, obj(28).z);
  };
  const int high = symbol_at_row(40);
  ASSERT_GT(high, 4);
  EXPECT_EQ(symbol_at_row(57), high);
  EXPECT_EQ(symbol_at_row(56), high);
}

// The radar's fighter part: shown from 10,000 up to 31,999; from damage level 2 on it stands
// still (nothing erased, nothing drawn); of two fighters equally far off the first is shown.
TEST_F(MapPanel, RadarBandDamageAndTies) {
  struct Band {
    uint16_t altitude;
    bool shown;
  } bands[] = {{9999, false}, {10000, true}, {31999, true}, {32000, false}};
  for (const Band& b : bands) {
    m = test::MapGame{0x3000, 0x9000, b.altitude};
    m.unproject_all();
    m.project(15, 0, 0, 8192, 0);  // four scanlines up
    frames(2);
    EXPECT_EQ(m.pixel(270, 161) == 2, b.shown) << b.altitude;
  }
  struct Damage {
    uint8_t level;
    bool follows;
  } damages[] = {{0, true}, {1, true}, {2, false}, {3, false}};
  for (const Damage& d : damages) {
    m = test::MapGame{0x3000, 0x9000, 20000};
    m.unproject_all();
    m.project(15, 0, 0, 8192, 0);
    frames(2);
    s().ground_fire.damage_level = d.level;
    m.project(15, 0, 0, 4096, 0);  // two scanlines up now
    frames(2);
    EXPECT_EQ(m.pixel(270, 163) == 2, d.follows) << int(d.level);
    EXPECT_EQ(m.pixel(270, 161) == 2, !d.follows) << int(d.level);
  }
  m = test::MapGame{0x3000, 0x9000, 20000};
  m.unproject_all();
  m.project(15, 0, 0, 2048, 4096, true, true);   // right
  m.project(16, 0, 0, 2048, 4096, true, false);  // left, equally far off
  frames(2);
  EXPECT_EQ(m.pixel(274, 164), 2);
  EXPECT_EQ(m.pixel(266, 164), 0);
}

}  // namespace
}  // namespace vex
