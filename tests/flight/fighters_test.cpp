// The enemy fighters: patrol, manoeuvre, pursuit and stalking, the shared launch check and
// the table-driven move.
#include "vex/flight/fighters.h"

#include <gtest/gtest.h>

#include "tests/fixture.h"
#include "vex/flight/fighter_steps.h"
#include "vex/shell/spine.h"

namespace vex {
namespace {

struct Fighters : ::testing::Test {
  test::TestGame t;
  void SetUp() override {
    new_game_setup(t.g());
    for (int f = 0; f < kFighters; ++f) seen_as(f, kModeUnseen);
  }
  GameState& s() { return t.s(); }
  FighterRecord& rec(int f) { return s().world.fighter_records[f]; }
  WorldObject& obj(int f) { return s().world.objects[fighter_slot(f)]; }
  // The camera record the last render left for fighter f.
  void seen_as(int f, uint8_t mode) {
    ViewPoint& vp = s().world_work.camera[fighter_slot(f)];
    vp.forward = {500, static_cast<uint16_t>(mode == kModeUnseen    ? kNotProjectedSign
                                             : mode == kModeInFront ? 0
                                                                    : 0x8000)};
  }
  void all_seen_as(uint8_t mode) {
    for (int f = 0; f < kFighters; ++f) seen_as(f, mode);
  }
};

// The world generator's seed that makes its next value x (x := ror3(seed + 0x9248)).
uint16_t seed_for(uint16_t x) {
  return static_cast<uint16_t>(static_cast<uint16_t>(x << 3 | x >> 13) - 0x9248);
}

// A new game after a flight puts every fighter back where it starts, with its start values:
// the first move in front of the player (no manoeuvre due) shows speed 70 + 1, heading 0 + 1,
// climb 1 (12 units) and one step of band 2 northwards (0, 7) x 48.
TEST_F(Fighters, ResetAndStartValues) {
  s().aircraft.altitude = 15000;
  all_seen_as(kModeBehind);
  for (int i = 0; i < 60; ++i) fly_fighters(t.g());
  s().fighters.on_station[1] = 1;
  s().fighters.stalking[2] = 1;
  new_game_setup(t.g());
  s().aircraft.altitude = 15000;
  s().aircraft.heading = 0;
  all_seen_as(kModeInFront);
  fly_fighters(t.g());
  const uint32_t start_z[kFighters] = {0xA000, 0x6000, 0x2000};
  const uint16_t start_altitude[kFighters] = {16928, 16191, 16000};
  for (int f = 0; f < kFighters; ++f) {
    EXPECT_EQ(obj(f).x, 0xE000u) << f;
    EXPECT_EQ(obj(f).z, start_z[f] + 7 * 48) << f;
    EXPECT_EQ(obj(f).obj_altitude, start_altitude[f] + 12) << f;
    EXPECT_EQ(rec(f).speed, 71) << f;
    EXPECT_EQ(rec(f).heading, 1) << f;
    EXPECT_EQ(s().fighters.stalking[f], 0) << f;
    EXPECT_EQ(s().fighters.on_station[f], 0) << f;
  }
  EXPECT_EQ(s().fighters.manoeuvre_clock, 3);
  new_game_setup(t.g());
  EXPECT_EQ(s().fighters.fighter_launch_timer, 286);
  EXPECT_EQ(s().fighters.fighter_speed_cap, 100);
  EXPECT_EQ(s().fighters.world_seed, 0);
  for (int f = 0; f < kFighters; ++f) {
    EXPECT_EQ(s().fighters.fighter_missiles[f], 2);
    EXPECT_EQ(rec(f).speed, 70);
  }
  EXPECT_EQ(fighter_slot(0), 17);
  EXPECT_EQ(fighter_slot(2), 15);
}

TEST_F(Fighters, RandomGenerator) {
  // x := ror3(x + 0x9248); a value in [lo, hi) is lo + ((hi - lo) x) >> 16.
  s().fighters.world_seed = 0;
  EXPECT_EQ(world_random(t.g(), 0, 256), 0x12);  // 0x9248 ror 3 = 0x1249
  EXPECT_EQ(s().fighters.world_seed, 0x1249);
  EXPECT_EQ(world_random(t.g(), 10, 12), 10 + ((2u * 0x4B52) >> 16));
}

TEST_F(Fighters, ModeFromThePreviousRender) {
  seen_as(0, kModeInFront);
  seen_as(1, kModeBehind);
  fly_fighters(t.g());
  EXPECT_EQ(rec(0).mode, 1);
  EXPECT_EQ(rec(1).mode, 0xFF);
  EXPECT_EQ(rec(2).mode, 0);
}

TEST_F(Fighters, EveryFighterPatrolsBelowTenThousand) {
  for (const uint8_t mode : {kModeUnseen, kModeInFront, kModeBehind}) {
    SetUp();
    all_seen_as(mode);
    s().aircraft.altitude = 9999;
    fly_fighters(t.g());
    for (int f = 0; f < kFighters; ++f) {
      // Patrol sets speed 180 and no climb, acceleration or turn (the template's are 1);
      // the move then holds the speed at the cap.
      EXPECT_EQ(rec(f).speed, 100) << f;
      EXPECT_EQ(rec(f).climb, 0) << f;
      EXPECT_EQ(rec(f).accel, 0) << f;
      EXPECT_EQ(rec(f).turn, 0) << f;
      EXPECT_EQ(s().fighters.stalking[f], 0);
    }
    // Fighter 0 in the north half of the home square aims one square east; fighter 2 in the
    // south half turns west to the home base's local position.
    EXPECT_EQ(rec(0).heading, 64);
    EXPECT_EQ(rec(2).heading, 192);
  }
}

TEST_F(Fighters, PatrolHeadingTable) {
  struct Case {
    uint32_t fx, fz;  // fighter
    uint32_t px, pz;  // player
    int heading;      // -1: none (arrival test)
  } cases[] = {
      // North half of its square (local z >= 0x7FFF): aims at the player's odd square.
      {0x50000, 0x28000, 0x20000, 0x20000, 192},
      {0x40000, 0x28000, 0x20000, 0x20000, 192},
      {0x20000, 0x28000, 0x20000, 0x20000, 64},  // X 2 < (2 & ~1) + 1
      {0x33000, 0x58000, 0x20000, 0x20000, 128},
      {0x33000, 0x08000, 0x20000, 0x50000, 0},
      {0x33000, 0x18000, 0x20000, 0x10000, 64},   // x < 0x3E80
      {0x34300, 0x18000, 0x20000, 0x10000, 192},  // x >= 0x4268
      {0x34000, 0x18400, 0x20000, 0x10000, 128},  // z >= 0x831F
      {0x34000, 0x18000, 0x20000, 0x10000, -1},
      // South half: aims at the even square.
      {0x30000, 0x17000, 0x20000, 0x10000, 192},
      {0x10000, 0x17000, 0x20000, 0x10000, 64},
      {0x2C400, 0x17000, 0x20000, 0x10000, 192},  // x >= 0xC37F
      {0x2B000, 0x17000, 0x20000, 0x10000, 64},   // x < 0xBD97
      {0x2C000, 0x17000, 0x20000, 0x10000, 0},    // z < 0x7E0B
      {0x2C000, 0x17F00, 0x20000, 0x10000, -1},
      // Square parts compared by their low bytes only.
      {0x1050000, 0x28000, 0x20000, 0x20000, 192},
      {0x1010000, 0x28000, 0x20000, 0x20000, 64},
  };
  for (const Case& c : cases) {
    SetUp();
    obj(0).x = c.fx;
    obj(0).z = c.fz;
    s().aircraft.pos_x = c.px;
    s().aircraft.pos_z = c.pz;
    rec(0).heading = 77;
    fighter_patrol(t.g(), 0);
    EXPECT_EQ(rec(0).heading, c.heading < 0 ? 77 : c.heading) << std::hex << c.fx << " " << c.fz;
  }
}

TEST_F(Fighters, CirclesOnStationUntilThePlayerLeavesTheBlock) {
  s().aircraft.pos_x = 0x20000;
  s().aircraft.pos_z = 0x10000;
  s().aircraft.altitude = 5000;
  obj(0).x = 0x34000;  // in the player's block, at the point it aims for
  obj(0).z = 0x18000;
  fly_fighters(t.g());
  EXPECT_EQ(s().fighters.on_station[0], 1);
  EXPECT_EQ(rec(0).speed, 70);
  EXPECT_EQ(rec(0).turn, 2);
  for (int i = 0; i < 40; ++i) {
    const uint8_t h = rec(0).heading;
    fly_fighters(t.g());
    EXPECT_EQ(rec(0).heading, static_cast<uint8_t>(h + 2));
    EXPECT_EQ(rec(0).speed, 70);
    ASSERT_EQ(s().fighters.on_station[0], 1) << i;
  }
  s().aircraft.pos_z = 0x30000;  // the player leaves: the fighter patrols again
  fly_fighters(t.g());
  fly_fighters(t.g());
  EXPECT_EQ(s().fighters.on_station[0], 0);
  EXPECT_EQ(rec(0).speed, 100);
  EXPECT_EQ(rec(0).heading, 0);
}

TEST_F(Fighters, ManoeuvreInFront) {
  s().aircraft.altitude = 15000;
  all_seen_as(kModeInFront);
  s().aircraft.heading = 0;
  for (int f = 0; f < kFighters; ++f) rec(f).heading = 10;
  // The 16th manoeuvre sets the turn of fighter 0 to 1 - r: with the generator's next value
  // 0xF000, r = 3 x 0xF000 >> 16 = 2, so -1 (r - 1 would be 1).
  s().fighters.manoeuvre_clock = 0x0F - 0;
  s().fighters.world_seed = seed_for(0xF000);
  rec(0).turn = 99;
  fly_fighters(t.g());
  EXPECT_EQ(s().fighters.manoeuvre_clock, 0x12);
  EXPECT_EQ(rec(0).turn, -1);
  EXPECT_EQ(s().fighters.fighter_speed_cap, 100);
  // At 20,064 the value is doubled and the speed cap is 150 for the frame.
  s().aircraft.altitude = 20064;
  s().fighters.manoeuvre_clock = 0x3F;  // climb: r = 0 gives 1, doubled
  s().fighters.world_seed = seed_for(0x1000);
  rec(0).climb = 99;
  fly_fighters(t.g());
  EXPECT_EQ(rec(0).climb, 2);
  EXPECT_EQ(s().fighters.fighter_speed_cap, 150);
  fly_fighters(t.g());  // no field chosen this time: the cap is back to 100
  EXPECT_EQ(s().fighters.fighter_speed_cap, 100);
}

TEST_F(Fighters, HeadingMatchAQuarterTurnOff) {
  struct Case {
    uint8_t h, f;
    bool matched;
  } cases[] = {
      {0x80, 0x40, true},
      {0x80, 0x41, false},
      {0x80, 0xC0, false},
      {0x80, 0xC1, true},
      {0x10, 0x51, true},
      {0x10, 0x50, false},
      // h - 64 wraps: a fighter just anticlockwise of a heading below 64 is matched too.
      {0x30, 0x20, true},
      {0x50, 0x20, false},
  };
  s().aircraft.altitude = 15000;
  for (const Case& c : cases) {
    s().aircraft.heading = static_cast<uint16_t>(c.h << 8);
    rec(1).heading = c.f;
    rec(1).turn = 0;
    s().fighters.manoeuvre_clock = 1;  // no field chosen
    fighter_manoeuvre(t.g(), 1);
    EXPECT_EQ(rec(1).heading, c.matched ? c.h : c.f) << int(c.h) << " " << int(c.f);
  }
}

TEST_F(Fighters, PursuitTurnsClimbsAndAccelerates) {
  s().aircraft.altitude = 15000;
  s().aircraft.heading = 0x4000;
  struct Case {
    uint8_t f;
    uint8_t heading_after;
    int8_t turn_after;
  } cases[] = {{0x41, 0x40, 1}, {0x1F, 0x40, 1}, {0x20, 0x20, -3}, {0x40, 0x40, 1}};
  for (const Case& c : cases) {
    rec(0).heading = c.f;
    rec(0).turn = 1;
    obj(0).obj_altitude = 15000;
    EXPECT_TRUE(fighter_pursue(t.g(), 0));
    EXPECT_EQ(rec(0).heading, c.heading_after) << int(c.f);
    EXPECT_EQ(rec(0).turn, c.turn_after) << int(c.f);
    EXPECT_EQ(rec(0).climb, -32);
    EXPECT_EQ(rec(0).accel, 2);
  }
  obj(0).obj_altitude = 14000;  // a lower high byte: climb
  fighter_pursue(t.g(), 0);
  EXPECT_EQ(rec(0).climb, 32);
}

TEST_F(Fighters, StalkingByBlockDepthAndSkill) {
  struct Case {
    int16_t col, row;
    uint16_t skill;
    bool stalks;
  } cases[] = {
      {2, 1, 1, true}, {1, 1, 1, false}, {1, 1, 2, true}, {2, 1, 0, false}, {3, 1, 0, true},
  };
  for (const Case& c : cases) {
    SetUp();
    s().world_work.current_block_col = c.col;
    s().world_work.current_block_row = c.row;
    s().menu.skill_level = c.skill;
    s().aircraft.heading = 0x1234;
    rec(1).heading = 0x12;
    fighter_pursue(t.g(), 1);
    EXPECT_EQ(s().fighters.stalking[1], c.stalks ? 1 : 0) << c.col << "," << c.row;
  }
}

TEST_F(Fighters, StalkerSitsBehindThePlayerUntilTheNozzlesGoDown) {
  s().world_work.current_block_col = 2;
  s().world_work.current_block_row = 1;
  s().menu.skill_level = 1;  // COMMANDER
  OwnAircraft& a = s().aircraft;
  a.altitude = 17000;
  a.pos_x = 0x45000;
  a.pos_z = 0x23000;
  all_seen_as(kModeBehind);
  const uint16_t headings[4] = {0x0000, 0x4000, 0x8000, 0xC000};
  const int32_t dx[4] = {0, -0x3200, 0, 0x3200};
  const int32_t dz[4] = {-0x3200, 0, 0x3200, 0};
  for (int q = 0; q < 4; ++q) {
    a.heading = static_cast<uint16_t>(headings[q] + 0x1F00);  // still quadrant q
    rec(2).heading = static_cast<uint8_t>(a.heading >> 8);
    s().fighters.stalking[2] = 0;
    fly_fighters(t.g());
    ASSERT_EQ(s().fighters.stalking[2], 1);
    fly_fighters(t.g());
    EXPECT_EQ(obj(2).x, a.pos_x + static_cast<uint32_t>(dx[q])) << q;
    EXPECT_EQ(obj(2).z, a.pos_z + static_cast<uint32_t>(dz[q])) << q;
    EXPECT_EQ(obj(2).obj_altitude, 17000);
  }
  a.nozzle_angle = 45;
  obj(2).x = 0x10000;
  fly_fighters(t.g());
  EXPECT_EQ(s().fighters.stalking[2], 0);
  EXPECT_NE(obj(2).x, a.pos_x + 0x3200u);  // moved by its own step now
}

TEST_F(Fighters, OneLaunchPerTimerRunAndNoneWhileAMissileFlies) {
  s().aircraft.altitude = 15000;
  all_seen_as(kModeBehind);
  s().fighters.fighter_launch_timer = 300;
  int launches = 0;
  uint16_t life_before = 0;
  for (int frame = 0; frame < 100; ++frame) {
    life_before = s().weapons.enemy_missile_life;
    fly_fighters(t.g());
    if (life_before == 0 && s().weapons.enemy_missile_life != 0) {
      ++launches;
      // Three checks a frame: the launch comes on the 300th.
      EXPECT_EQ(frame, 99);
      EXPECT_EQ(s().fighters.fighter_launch_timer, 300);
    }
  }
  EXPECT_EQ(launches, 1);
  EXPECT_EQ(s().fighters.fighter_missiles[2], 1);  // the third check was fighter 2's
  // While it flies, every check resets the timer.
  s().fighters.fighter_launch_timer = 1;
  fly_fighters(t.g());
  EXPECT_EQ(s().fighters.fighter_launch_timer, 300);
  EXPECT_EQ(s().fighters.fighter_missiles[0], 2);
}

TEST_F(Fighters, NoMissilesLeftWaits2000) {
  s().aircraft.altitude = 15000;
  s().fighters.fighter_missiles[0] = 0;
  s().fighters.fighter_launch_timer = 1;
  fighter_launch_check(t.g(), 0);
  EXPECT_EQ(s().fighters.fighter_launch_timer, 2000);
  EXPECT_EQ(s().weapons.enemy_missile_life, 0);
}

TEST_F(Fighters, NeverLaunchInPractice) {
  s().menu.sim_option[kSimPractice] = 0xFF;
  s().aircraft.altitude = 15000;
  all_seen_as(kModeBehind);
  for (int frame = 0; frame < 2000; ++frame) fly_fighters(t.g());
  EXPECT_EQ(s().weapons.enemy_missile_life, 0);
  EXPECT_EQ(s().fighters.fighter_launch_timer, 286);
}

TEST_F(Fighters, MoveByQuadrantAndSpeedBand) {
  struct Case {
    uint8_t speed, heading;
    int32_t east, north;  // table units
    bool slow;
  } cases[] = {
      {70, 0, 0, 7, false},     {70, 64, 7, 0, false},    {70, 128, 0, -7, false},
      {70, 192, -7, 0, false},  {100, 4, 4, 8, false},    {180, 60, 13, 0, false},
      {180, 68, 12, -5, false}, {130, 200, -9, 6, false}, {100, 4, 4, 8, true},
  };
  for (const Case& c : cases) {
    SetUp();
    s().timer.slow_machine = c.slow ? 0xFF : 0;
    s().fighters.fighter_speed_cap = 200;
    FighterRecord& r = rec(1);
    r = {0, c.speed, c.heading, 0, -1, 0};  // decelerating below 80 does nothing
    if (c.speed >= 80) r.accel = 0;
    const WorldObject was = obj(1);
    fighter_move(t.g(), 1);
    const int32_t scale = c.slow ? 96 : 48;
    EXPECT_EQ(static_cast<int32_t>(obj(1).x - was.x), c.east * scale) << int(c.heading);
    EXPECT_EQ(static_cast<int32_t>(obj(1).z - was.z), c.north * scale) << int(c.heading);
  }
}

TEST_F(Fighters, SpeedAgainstTheCap) {
  struct Case {
    uint8_t speed;
    int8_t accel;
    uint8_t after;
  } cases[] = {{98, 2, 100},  {99, 2, 101}, {100, 2, 100},
               {180, 0, 100}, {80, -2, 78}, {79, -2, 79}};
  for (const Case& c : cases) {
    rec(0).speed = c.speed;
    rec(0).accel = c.accel;
    fighter_move(t.g(), 0);
    EXPECT_EQ(rec(0).speed, c.after) << int(c.speed) << " " << int(c.accel);
  }
}

TEST_F(Fighters, AltitudeKeptWithin10319And30720) {
  struct Case {
    uint16_t alt, aux;
    int8_t climb;
    uint16_t after;
  } cases[] = {
      {10000, 0, 0, 10319},  {10319, 0, -32, 10319 - 384}, {10320, 0, -1, 10308},
      {30719, 0, 32, 31103}, {31103, 0, 0, 30720},         {500, 1, 0, 30720},
  };
  for (const Case& c : cases) {
    obj(0).obj_altitude = c.alt;
    obj(0).aux = c.aux;
    rec(0).climb = c.climb;
    fighter_move(t.g(), 0);
    EXPECT_EQ(obj(0).obj_altitude, c.after) << c.alt;
    EXPECT_EQ(obj(0).aux, 0);
  }
  // Climbing or diving for a long time stays within one frame's climb of the band.
  for (const int8_t climb : {int8_t{32}, int8_t{-32}}) {
    rec(0).climb = climb;
    for (int i = 0; i < 500; ++i) {
      fighter_move(t.g(), 0);
      ASSERT_GE(obj(0).obj_altitude, 10319 - 384);
      ASSERT_LE(obj(0).obj_altitude, 30720 + 384);
    }
  }
}

}  // namespace
}  // namespace vex
