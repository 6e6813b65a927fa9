// The fighters' rules at their edges: the exact value a manoeuvre gives, the patrol's local
// thresholds and its +1 for a square west or south of the map's origin, and the pursuit's climb
// towards the player's altitude as the fighter's height changes frame by frame.
#include <gtest/gtest.h>

#include "tests/fixture.h"
#include "vex/flight/fighter_steps.h"
#include "vex/flight/fighters.h"
#include "vex/shell/spine.h"

namespace vex {
namespace {

struct FighterRules : ::testing::Test {
  test::TestGame t;
  void SetUp() override {
    new_game_setup(t.g());
    for (int f = 0; f < kFighters; ++f) seen_as(f, kNotProjectedSign);
  }
  GameState& s() { return t.s(); }
  FighterRecord& rec(int f) { return s().world.fighter_records[f]; }
  WorldObject& obj(int f) { return s().world.objects[fighter_slot(f)]; }
  void seen_as(int f, uint16_t sign) {
    s().world_work.camera[fighter_slot(f)].forward = {500, sign};
  }
};

// The world generator's seed that makes the next value x (x := ror3(seed + 0x9248)).
uint16_t seed_for(uint16_t x) {
  return static_cast<uint16_t>(static_cast<uint16_t>(x << 3 | x >> 13) - 0x9248);
}

// The 16th, 32nd and 64th manoeuvre set turn, speed change and climb to 1 - r for r = 0, 1, 2
// (1, 0, -1), doubled from 20,064 up.
TEST_F(FighterRules, AManoeuvreGivesOneMinusTheRandomValue) {
  struct Case {
    uint8_t clock;  // the manoeuvre clock before the manoeuvre
    uint16_t x;     // the generator's next value: r = 3x >> 16
    uint16_t altitude;
    int climb, accel, turn;
  } cases[] = {
      {0x0F, 0x1000, 15000, 99, 99, 1},  {0x0F, 0x8000, 15000, 99, 99, 0},
      {0x0F, 0xF000, 15000, 99, 99, -1}, {0x1F, 0x1000, 15000, 99, 1, 99},
      {0x1F, 0xF000, 15000, 99, -1, 99}, {0x3F, 0x1000, 15000, 1, 99, 99},
      {0x3F, 0xF000, 20064, -2, 99, 99}, {0x0F, 0x1000, 20064, 99, 99, 2},
      {0x0F, 0x1000, 20063, 99, 99, 1},  {0x10, 0x1000, 15000, 99, 99, 99},
  };
  for (const Case& c : cases) {
    SetUp();
    s().aircraft.altitude = c.altitude;
    s().fighters.manoeuvre_clock = c.clock;
    s().fighters.world_seed = seed_for(c.x);
    rec(0).climb = rec(0).accel = rec(0).turn = 99;
    rec(0).heading = static_cast<uint8_t>(heading_hi(s().aircraft));  // no heading match
    fighter_manoeuvre(t.g(), 0);
    EXPECT_EQ(rec(0).climb, c.climb) << int(c.clock) << " " << c.x;
    EXPECT_EQ(rec(0).accel, c.accel) << int(c.clock) << " " << c.x;
    EXPECT_EQ(rec(0).turn, c.turn) << int(c.clock) << " " << c.x;
    const bool doubled = c.altitude >= 20064 && (c.clock & 15) == 15;
    EXPECT_EQ(s().fighters.fighter_speed_cap, doubled ? 150 : 100) << int(c.clock);
  }
}

// The patrol's local thresholds, each at its edge, in the player's square.
TEST_F(FighterRules, PatrolThresholdsAtTheirEdges) {
  struct Case {
    uint32_t fx, fz;  // fighter (the player sits at 0x20000, 0x10000: its block's squares)
    int heading;      // -1: on station
  } cases[] = {
      // North half of square z 1 (local z from 0x7FFF), x square 3 (= (2 & ~1) + 1).
      {0x33E7F, 0x17FFF, 64},
      {0x33E80, 0x17FFF, -1},
      {0x34267, 0x17FFF, -1},
      {0x34268, 0x17FFF, 192},
      {0x34000, 0x1831E, -1},
      {0x34000, 0x1831F, 128},
      // South half (local z below 0x7FFF), x square 2.
      {0x2C37E, 0x17FFE, -1},
      {0x2C37F, 0x17FFE, 192},
      {0x2BD97, 0x17FFE, -1},
      {0x2BD96, 0x17FFE, 64},
      {0x2C000, 0x17E0B, -1},
      {0x2C000, 0x17E0A, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    s().aircraft.pos_x = 0x20000;
    s().aircraft.pos_z = 0x10000;
    obj(0).x = c.fx;
    obj(0).z = c.fz;
    rec(0).heading = 77;
    fighter_patrol(t.g(), 0);
    EXPECT_EQ(rec(0).heading, c.heading < 0 ? 77 : c.heading) << std::hex << c.fx << " " << c.fz;
    EXPECT_EQ(s().fighters.on_station[0], c.heading < 0 ? 1 : 0) << std::hex << c.fx;
    EXPECT_EQ(rec(0).speed, c.heading < 0 ? 70 : 180) << std::hex << c.fx;
  }
}

// West or south of the origin a fighter's square counts one higher: square -1 is taken as 0.
TEST_F(FighterRules, ANegativeSquareCountsOneHigher) {
  struct Case {
    uint32_t fx, fz, px, pz;
    int heading;
  } cases[] = {
      // x square -1 counts as 0, which is below the north-half aim 1: east (else 0xFF: west).
      {0xFFFF8000, 0x8000, 0x00000, 0x00000, 64},
      // z square -1 counts as 0, the player's: the fighter is on station (else 0xFF: south).
      {0x0BF00, 0xFFFF7E20, 0x00000, 0x00000, -1},
      // Both at -1 while the player is at square 0: it is the player's block.
      {0xFFFFC000, 0xFFFF7E20, 0x00000, 0x00000, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    s().aircraft.pos_x = c.px;
    s().aircraft.pos_z = c.pz;
    obj(0).x = c.fx;
    obj(0).z = c.fz;
    rec(0).heading = 77;
    fighter_patrol(t.g(), 0);
    EXPECT_EQ(rec(0).heading, c.heading < 0 ? 77 : c.heading) << std::hex << c.fx << " " << c.fz;
    EXPECT_EQ(s().fighters.on_station[0], c.heading < 0 ? 1 : 0) << std::hex << c.fx;
  }
}

// A fighter behind the player climbs or dives 384 units a frame (32 steps of 12) towards the
// player's altitude, judged by the high bytes: level when they are equal means diving.
TEST_F(FighterRules, PursuitClimbsTowardsThePlayersAltitudeByTheHighBytes) {
  struct Case {
    uint16_t player, fighter, after;
  } cases[] = {
      {18000, 15000, 15000 + 384},    {15000, 18000, 18000 - 384},
      {0x46FF, 0x4600, 0x4600 - 384}, {0x4600, 0x45FF, 0x45FF + 384},
      {0x4600, 0x4600, 0x4600 - 384},
  };
  for (const Case& c : cases) {
    SetUp();
    s().aircraft.altitude = c.player;
    s().aircraft.heading = 0;
    seen_as(1, 0x8000);  // fighter 1 behind, on the player's heading
    rec(1).heading = 0;
    obj(1).obj_altitude = c.fighter;
    fly_fighters(t.g());
    EXPECT_EQ(obj(1).obj_altitude, c.after) << c.player << " " << c.fighter;
  }
}

}  // namespace
}  // namespace vex
