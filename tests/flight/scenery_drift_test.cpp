// The scenery's drift rules, placement by placement: an object goes 64 steps of the jet's last
// move ahead (4 from 10,500 up), with a scatter of -2499..2499 on each axis from the world
// generator; a jet that hardly moves still gets its scenery 50 steps to the north (or south);
// one stretch of every other square is kept clear; trees stand at 63 and alternate their shape,
// clouds float 1 to 99 above the jet.
#include <gtest/gtest.h>

#include "tests/fixture.h"
#include "vex/flight/fighters.h"
#include "vex/flight/ground_fire.h"
#include "vex/shell/spine.h"

namespace vex {
namespace {

// The world generator's seed that makes its next value x.
uint16_t seed_for(uint16_t x) {
  return static_cast<uint16_t>(static_cast<uint16_t>(x << 3 | x >> 13) - 0x9248);
}

// The scatter of a draw r in [0, 5000): -r below 2500, else r - 2500.
int32_t scatter_of(uint16_t r) { return r < 2500 ? -r : r - 2500; }

struct Placement {
  uint16_t altitude;
  int16_t vx, vz;       // the jet's last move, signed
  uint32_t px, pz;      // the jet's position
  uint16_t first;       // the generator's next value (its first draw picks the x scatter)
  bool stretch;         // the placed point falls in the kept-clear stretch
  int32_t factor, dvz;  // steps ahead, and the z move used
};

TEST(SceneryDrift, EachPlacementFollowsTheRules) {
  const Placement cases[] = {
      // Low down: 64 steps ahead. 0x7FFF draws 2499 (scatter -2499), 0x8000 draws 2500 (0).
      {2000, 100, -30, 0x10000 + 20000, 0x30000 + 20000, 0x7FFF, false, 64, -30},
      {2000, 100, -30, 0x10000 + 20000, 0x30000 + 20000, 0x8000, false, 64, -30},
      {10499, -80, 60, 0x50000 + 30000, 0x10000 + 9000, 0x1234, false, 64, 60},
      // From 10,500 up: 4 steps, clouds.
      {10500, -80, 60, 0x50000 + 30000, 0x10000 + 9000, 0x1234, false, 4, 60},
      {20000, 200, 0, 0x50000 + 30000, 0x10000 + 9000, 0xF000, false, 4, 0},
      // Hardly moving: z is taken as 50 (with its sign) when both moves are below 50.
      {2000, 49, 10, 0x10000 + 20000, 0x30000 + 20000, 0x8000, false, 64, 50},
      {2000, -49, -10, 0x10000 + 20000, 0x30000 + 20000, 0x8000, false, 64, -50},
      {2000, 50, 10, 0x10000 + 20000, 0x30000 + 20000, 0x8000, false, 64, 10},
      {2000, 10, 50, 0x10000 + 20000, 0x30000 + 20000, 0x8000, false, 64, 50},
      // The stretch of even squares, x local 0x6000..0xFFFE and z local 0x4000..0xBFFF (the
      // first draw, 2500, leaves x where the jet is).
      {2000, 0, 60, 0x20000 + 0x6000, 0x40000 + 0x8000, 0x8000, true, 64, 60},
      {2000, 0, 60, 0x20000 + 0x5FFF, 0x40000 + 0x8000, 0x8000, false, 64, 60},
      {2000, 0, 60, 0x30000 + 0x6000, 0x40000 + 0x8000, 0x8000, false, 64, 60},
      {2000, 0, 60, 0x20000 + 0xFFFE, 0x40000 + 0x8000, 0x8000, true, 64, 60},
      {2000, 0, 60, 0x20000 + 0xFFFF, 0x40000 + 0x8000, 0x8000, false, 64, 60},
  };
  for (const Placement& c : cases) {
    test::TestGame t;
    new_game_setup(t.g());
    GameState& s = t.s();
    OwnAircraft& a = s.aircraft;
    a.altitude = c.altitude;
    a.pos_x = c.px;
    a.pos_z = c.pz;
    a.speed_x = static_cast<uint16_t>(c.vx < 0 ? -c.vx : c.vx);
    a.speed_x_negative = c.vx < 0 ? 0xFF : 0;
    a.speed_z = static_cast<uint16_t>(c.vz < 0 ? -c.vz : c.vz);
    a.speed_z_negative = c.vz < 0 ? 0xFF : 0;
    s.world_work.camera[2].forward.sign = kNotProjectedSign;
    s.ground_fire.scenery_slot = 2;
    s.fighters.world_seed = seed_for(c.first);
    // The draws the placement takes, from a game with the same generator.
    test::TestGame twin;
    twin.s().fighters.world_seed = s.fighters.world_seed;
    const uint16_t rx = world_random(twin.g(), 0, 5000);
    const uint16_t rz = world_random(twin.g(), 0, 5000);
    const uint16_t ry = world_random(twin.g(), 1, 100);
    scenery_step(t.g());
    const WorldObject& o = s.world.objects[2];
    const uint32_t x = c.px + static_cast<uint32_t>(c.vx * c.factor + scatter_of(rx));
    uint32_t z = c.pz + static_cast<uint32_t>(c.dvz * c.factor + scatter_of(rz));
    if (c.stretch) z = (z & 0xFFFF0000u) | (0x4000u + (z & 0xFFFu));
    EXPECT_EQ(o.x, x) << c.altitude << " " << c.vx << " " << c.vz << " " << c.first;
    EXPECT_EQ(o.z, z) << c.altitude << " " << c.vx << " " << c.vz << " " << c.first;
    if (c.altitude > 10000) {
      EXPECT_EQ(o.shape, 14);
      EXPECT_EQ(o.obj_altitude, c.altitude + ry);
    } else {
      EXPECT_EQ(o.shape, 7);
      EXPECT_EQ(o.obj_altitude, 63);
    }
    EXPECT_EQ(s.ground_fire.scenery_slot, 3);
  }
}

// The first draw at its edges: 2499 is scattered back by 2499, 2500 not at all.
TEST(SceneryDrift, TheScatterTurnsAt2500) {
  struct Case {
    uint16_t first;
    int32_t dx;
  } cases[] = {{0x7FFF, -2499}, {0x8000, 0}, {0xFFFF, 2499}, {0x0000, 0}};
  for (const Case& c : cases) {
    test::TestGame t;
    new_game_setup(t.g());
    GameState& s = t.s();
    s.aircraft.altitude = 2000;
    s.aircraft.pos_x = 0x10000 + 20000;
    s.aircraft.speed_x = 0;
    s.aircraft.speed_z = 100;
    s.world_work.camera[0].forward.sign = kNotProjectedSign;
    s.ground_fire.scenery_slot = 0;
    s.fighters.world_seed = seed_for(c.first);
    scenery_step(t.g());
    EXPECT_EQ(static_cast<int32_t>(s.world.objects[0].x - s.aircraft.pos_x), c.dx) << c.first;
  }
}

// Trees placed one after the other alternate between the two tree shapes.
TEST(SceneryDrift, TreesAlternateTheirShape) {
  test::TestGame t;
  new_game_setup(t.g());
  GameState& s = t.s();
  s.aircraft.altitude = 2000;
  s.aircraft.speed_z = 100;
  for (int slot = 0; slot < kSceneryObjects; ++slot)
    s.world_work.camera[slot].forward.sign = kNotProjectedSign;
  s.ground_fire.scenery_slot = 0;
  s.ground_fire.tree_kind = 0;
  for (int slot = 0; slot < 4; ++slot) {
    scenery_step(t.g());
    EXPECT_EQ(s.world.objects[slot].shape, slot % 2 == 0 ? 7 : 8) << slot;
  }
}

}  // namespace
}  // namespace vex
