// The player's missile on a locked fighter, the enemy missile with its decoys, jinking and
// frozen aim point, the countermeasure dispensers and the resupply.
#include <gtest/gtest.h>

#include "tests/world/weapons_fixture.h"
#include "vex/world/objects.h"
#include "vex/world/weapons.h"
#include "vex/world/weapons_steps.h"

namespace vex {
namespace {

using Missiles = test::Weapons;

// The side of one square: the high 16 bits of a coordinate are the square, the low 16 bits the
// position within it.
constexpr uint32_t kSq = 65536;

TEST_F(Missiles, LockedFighterHitRespawnsItAndClearsTheMissile) {
  OwnAircraft& a = s().aircraft;
  a.pos_x = 4 * kSq + 1000;
  a.pos_z = 4 * kSq + 1000;
  a.altitude = 12000;
  a.speed_z = 300;
  // Three fighters stand 10000 apart in z, so a hit on the locked one must leave its neighbours in
  // place.
  for (int slot = 15; slot <= 17; ++slot)
    obj(slot) = {4 * kSq + 30000,
                 4 * kSq + 30000 + 10000 * static_cast<uint32_t>(slot - 15),
                 12500,
                 0,
                 3,
                 3};
  s().weapons.missile_target = 16;
  // The launch value makes the next step place the missile at the aircraft before it starts to
  // steer.
  s().weapons.missile_flight = kMissileLaunched;
  own_missile_step(t.g());
  // Placed beside the jet and one step on.
  EXPECT_EQ(obj(kSlotOwnMissile).x, a.pos_x + 1800);
  // The aircraft's own z speed of 300 is added to the steering step of 1800. The altitude climbs
  // by one step of 300 from 12000 towards the fighter's 12500.
  EXPECT_EQ(obj(kSlotOwnMissile).z, a.pos_z + 300 + 1800);
  EXPECT_EQ(obj(kSlotOwnMissile).obj_altitude, 12300);
  // A copy, not a reference: the hit moves the fighter, and the checks below need the place where
  // it was.
  const WorldObject at = obj(16);
  int frames = 1;
  while (s().weapons.missile_flight != 0 && frames < 300) {
    own_missile_step(t.g());
    ++frames;
  }
  // The longer way is 39000 units in z, about 22 steps of 1800, so 40 frames leave room without
  // hiding a missile that circles.
  EXPECT_LT(frames, 40);
  EXPECT_EQ(s().mission_end.kills_aircraft, 1);
  EXPECT_EQ(obj(16).state, 3);
  // The fighter comes back three squares further on in both axes, while the explosion stays at the
  // place of the hit.
  EXPECT_EQ(obj(16).x, at.x + 3 * kSq);
  EXPECT_EQ(obj(16).z, at.z + 3 * kSq);
  EXPECT_EQ(obj(kSlotExplosion).x, at.x);
  EXPECT_EQ(obj(kSlotExplosion).state, 16);
  EXPECT_EQ(obj(15).state, 3);
  EXPECT_EQ(obj(17).state, 3);
  EXPECT_EQ(s().score.score_timer, 15);
}

TEST_F(Missiles, OwnMissileCoastsOnceAndSteersOn254Frames) {
  // 254 steps of 1800 cover 457200 units, about seven squares, so the flight has to end by its
  // count and not by a hit.
  obj(16) = {40 * kSq, 40 * kSq, 5000, 0, 3, 3};  // far out of reach
  s().weapons.missile_target = 16;
  s().weapons.missile_flight = kMissileLaunched;
  int moves = 0;
  for (int frame = 0; frame < 260; ++frame) {
    const WorldObject before = obj(kSlotOwnMissile);
    own_missile_step(t.g());
    // Frame 0 is left out because the launch placement moves the missile too.
    if (obj(kSlotOwnMissile).x != before.x && frame > 0) ++moves;
  }
  EXPECT_EQ(s().weapons.missile_flight, 0);
  EXPECT_EQ(moves, 253);  // 254 steering frames, the first of them from the launch frame
  EXPECT_EQ(s().mission_end.kills_aircraft, 0);
}

// steer_axis compares squares first and takes a full step towards another square. Within one
// square it moves only when the gap reaches the band: 1804 stays, 1805 moves by 1800. Squares
// compare as signed numbers, so 0xFFFF0000 is square -1 and lies below square 5.
TEST_F(Missiles, SteeringAcrossAndWithinSquares) {
  struct Case {
    uint32_t from, to;
    uint32_t want;
  };
  for (const Case c : {Case{2 * kSq + 100, 5 * kSq, 2 * kSq + 1900},  // square below: up
                       Case{5 * kSq + 100, 2 * kSq, 5 * kSq - 1700},  // square above: down
                       Case{5 * kSq, 0xFFFF0000u, 5 * kSq - 1800},    // a negative square: down
                       Case{5 * kSq + 100, 5 * kSq + 1904, 5 * kSq + 100},  // inside the band
                       Case{5 * kSq + 100, 5 * kSq + 1905, 5 * kSq + 1900},
                       Case{5 * kSq + 5000, 5 * kSq + 100, 5 * kSq + 3200}})
    EXPECT_EQ(steer_axis(c.from, c.to, 1800, 1805), c.want) << c.from << " " << c.to;
  // Altitude uses the step as its own band: a gap of 299 is left alone, 300 is closed exactly, and
  // 400 downwards gives one step to 700.
  EXPECT_EQ(steer_altitude(1000, 1299, 300), 1000);
  EXPECT_EQ(steer_altitude(1000, 1300, 300), 1300);
  EXPECT_EQ(steer_altitude(1000, 600, 300), 700);
}

struct EnemyMissile : test::Weapons {
  // Puts missile and aircraft in the same square, 15000 units apart on both axes, and runs the
  // first step. A test that continues from here is therefore already one frame into the flight.
  void launch(uint8_t guidance) {
    OwnAircraft& a = s().aircraft;
    a.pos_x = 3 * kSq + 20000;
    a.pos_z = 3 * kSq + 20000;
    a.altitude = 3000;
    obj(kSlotEnemyMissile) = {3 * kSq + 5000, 3 * kSq + 5000, 1024, 0, 2, 0};
    s().weapons.enemy_missile_life = kEnemyMissileLaunchLife;
    s().weapons.enemy_guidance = guidance;
    enemy_missile_step(t.g());
  }
  // Keys stay as set until the next call, so a test that alternates keys must release the other
  // one itself.
  void key(uint8_t k, bool down) { s().keyboard.key_state[k] = down ? 0xFF : 0; }
};

TEST_F(EnemyMissile, EachGuidanceIsDecoyedOnlyByItsCountermeasure) {
  struct Case {
    uint8_t guidance, chaff, flares;
    bool lost;
  };
  for (const Case c : {Case{kGuidanceHeat, 1, 0, false}, Case{kGuidanceHeat, 0, 1, true},
                       Case{kGuidanceRadar, 0, 1, false}, Case{kGuidanceRadar, 1, 0, true}}) {
    // gtest runs SetUp once per test, so the loop calls it again to start each case from a fresh
    // game.
    SetUp();
    launch(c.guidance);
    EXPECT_EQ(s().messages.timer[kMsgMissileAlert], 20);
    s().weapons.chaff_out = c.chaff;
    s().weapons.flares_out = c.flares;
    enemy_missile_step(t.g());
    EXPECT_EQ(s().weapons.track_lost, c.lost ? 1 : 0) << int(c.guidance) << int(c.chaff);
    // A tracking missile renews the alert to 20 each frame; losing the track clears it at once
    // instead of letting it run down.
    EXPECT_EQ(s().messages.timer[kMsgMissileAlert], c.lost ? 0 : 20);
  }
}

TEST_F(EnemyMissile, EightAlternationsBreakTheTrackAndZHeldCountsOnce) {
  launch(kGuidanceRadar);
  // Z held for eight frames is one change of key, so it counts once. Z and X in turn are eight
  // changes, and the eighth breaks the track.
  key(kKeyZ, true);
  for (int k = 0; k < 8; ++k) enemy_missile_step(t.g());
  EXPECT_EQ(s().weapons.jink_count, 1);
  EXPECT_EQ(s().weapons.track_lost, 0);
  SetUp();
  launch(kGuidanceRadar);
  for (int k = 0; k < 8; ++k) {
    key(kKeyZ, k % 2 == 0);
    key(kKeyX, k % 2 == 1);
    // Checked before the step, so the track is seen to hold through the first seven counts.
    EXPECT_EQ(s().weapons.track_lost, 0) << k;
    enemy_missile_step(t.g());
  }
  EXPECT_EQ(s().weapons.jink_count, 8);
  EXPECT_EQ(s().weapons.track_lost, 1);
}

TEST_F(EnemyMissile, LostTrackFliesToTheFrozenPointAndEndsThere) {
  launch(kGuidanceRadar);
  s().weapons.chaff_out = 1;
  enemy_missile_step(t.g());
  // The chaff is gone again, yet the track must stay lost: the missile does not pick the aircraft
  // up a second time.
  s().weapons.chaff_out = 0;
  ASSERT_EQ(s().weapons.track_lost, 1);
  const uint32_t ax = s().weapons.aim_x, az = s().weapons.aim_z;
  // Both delays start at 1, so the 250 found at the end can come only from the restart when the
  // missile's flight ends.
  s().enemy.sam_lock_delay = 1;
  s().enemy.sam_launch_delay = 1;
  // The aircraft flies on; the aim point stays where the track was lost.
  s().aircraft.pos_x += 30000;
  int steps = 0;
  while (s().weapons.enemy_missile_life != 0 && steps < 255) {
    enemy_missile_step(t.g());
    ++steps;
    // The aim point is checked only while the missile lives, since the step that ends the flight
    // may also reset its tracking state.
    if (s().weapons.enemy_missile_life != 0) {
      EXPECT_EQ(s().weapons.aim_x, ax);
    }
  }
  EXPECT_LT(steps, 60);
  const WorldObject& m = obj(kSlotEnemyMissile);
  EXPECT_LT(std::abs(local_difference(m.x, ax)), 650);
  EXPECT_LT(std::abs(local_difference(m.z, az)), 650);
  // Reaching the frozen point ends the flight without a hit, as the aircraft has moved 30000 units
  // away.
  EXPECT_EQ(s().shell.crash_reason, 0);
  EXPECT_EQ(s().weapons.track_lost, 0);
  EXPECT_EQ(s().enemy.sam_lock_delay, 250);
  EXPECT_EQ(s().enemy.sam_launch_delay, 250);
}

TEST_F(EnemyMissile, TrackingMissileHitEndsTheMission) {
  launch(kGuidanceHeat);
  int steps = 0;
  while (s().weapons.enemy_missile_life != 0 && steps < 255) {
    enemy_missile_step(t.g());
    ++steps;
  }
  EXPECT_LT(steps, 60);
  EXPECT_EQ(s().shell.crash_reason, kCrashEnemyFire);
  EXPECT_EQ(s().enemy.sam_lock_delay, 100);  // a hit does not restart the SAM count
}

TEST_F(EnemyMissile, LifeRunsOutAndTheBandEndsTheFlight) {
  launch(kGuidanceRadar);
  // With a life of 2 the first step leaves 1 and the second ends the flight, which restarts the
  // SAM delay as a lost track does.
  s().weapons.enemy_missile_life = 2;
  s().aircraft.pos_x += 40 * kSq;  // out of reach
  enemy_missile_step(t.g());
  EXPECT_EQ(s().weapons.enemy_missile_life, 1);
  enemy_missile_step(t.g());
  EXPECT_EQ(s().weapons.enemy_missile_life, 0);
  EXPECT_EQ(s().enemy.sam_lock_delay, 250);
  // The band runs from 10000 to 10999: inside it the missile ends in one step, while at 9999 and
  // 11000 it only loses one frame of life.
  for (uint16_t alt : {9999, 10000, 10999, 11000}) {
    SetUp();
    launch(kGuidanceRadar);
    s().aircraft.altitude = alt;
    enemy_missile_step(t.g());
    const bool band = alt >= 10000 && alt < 11000;
    EXPECT_EQ(s().weapons.enemy_missile_life, band ? 0 : 253) << alt;
  }
}

TEST_F(Missiles, CountermeasuresOneFrameAndAPendingRequestWaitsForStock) {
  s().controls.latches.chaff_request = 1;
  countermeasure_step(t.g());
  EXPECT_EQ(s().weapons.chaff_out, 1);
  EXPECT_EQ(s().weapons.chaff_count, 8);
  EXPECT_EQ(s().messages.timer[kMsgChaff], 15);
  EXPECT_EQ(s().controls.latches.chaff_request, 0);
  // With no new request the second step takes the chaff back, so one request decoys for a single
  // frame.
  countermeasure_step(t.g());
  EXPECT_EQ(s().weapons.chaff_out, 0);
  s().weapons.flare_count = 0;
  s().controls.latches.flare_request = 1;
  countermeasure_step(t.g());
  EXPECT_EQ(s().weapons.flares_out, 0);
  // With no stock the request stays set, and the same request is served as soon as flares are
  // there again.
  EXPECT_EQ(s().controls.latches.flare_request, 1);
  s().weapons.flare_count = 9;
  countermeasure_step(t.g());
  EXPECT_EQ(s().weapons.flares_out, 1);
  EXPECT_EQ(s().weapons.flare_count, 8);
}

TEST_F(Missiles, SuppliesReachOnlyAnAircraftOnTheGround) {
  for (uint16_t alt : {64, 65}) {
    SetUp();
    OwnAircraft& a = s().aircraft;
    a.altitude = alt;
    a.bombs = 0;
    a.missiles = 0;
    a.cannon_rounds = 16;
    a.fuel = 100;
    s().weapons.chaff_count = 1;
    // The first step counts down to 1 and delivers nothing; the second reaches 0 and delivers.
    s().weapons.resupply_countdown = 2;
    resupply_step(t.g());
    EXPECT_EQ(a.bombs, 0);
    resupply_step(t.g());
    EXPECT_EQ(s().weapons.resupply_countdown, 0);
    // 64 is the altitude of an aircraft standing on the ground. At 65 the countdown still runs
    // out, but the delivery is lost.
    const bool on_ground = alt == 64;
    EXPECT_EQ(a.bombs, on_ground ? 3 : 0) << alt;
    EXPECT_EQ(a.missiles, on_ground ? 2 : 0) << alt;
    EXPECT_EQ(a.cannon_rounds, on_ground ? 248 : 16) << alt;
    EXPECT_EQ(s().weapons.chaff_count, on_ground ? 9 : 1) << alt;
    EXPECT_EQ(a.fuel, on_ground ? 120 : 100) << alt;
  }
}

}  // namespace
}  // namespace vex
