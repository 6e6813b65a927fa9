/*
 * Steps the lock-on and the enemy-in-sight cue by hand, with projection results written straight
 * into the game state instead of coming from the object pass. A test clears the records, projects
 * chosen slots (sy before sx), calls lock_step or enemy_in_sight_step once per frame and reads
 * back the countdown, target, latches and message timers. The countdown lives in the state between
 * calls, so the number of calls matters.
 */
#include <gtest/gtest.h>

#include "tests/world/map_fixture.h"
#include "vex/world/objects.h"
#include "vex/world/radar_map.h"

namespace vex {
namespace {

using test::MapGame;

// The altitude of 20000 and the two missiles let the countdown run. With nothing projected, a
// fighter can count only after the test projects it.
struct LockGame : MapGame {
  LockGame() : MapGame(0x3000, 0x9000, 20000) {
    s().aircraft.missiles = 2;
    unproject_all();
  }
};

TEST(Lock, TenCountsInTheWindowNeedNotBeConsecutive) {
  LockGame m;
  EXPECT_EQ(m.s().radar_map.lock_countdown, 10);
  // Even frames 0 to 18 give ten counts and the nine odd frames give none. A frame outside the
  // window must leave the countdown where it is, not put it back to 10.
  for (int frame = 0; frame < 19; ++frame) {
    m.unproject_all();
    if (frame % 2 == 0) m.project(16, -5, 4, 15000, 100);  // inside [-5, 5)
    if (frame % 2 == 1) m.project(16, -5, 5, 15000, 100);  // just outside
    lock_step(m.g());
  }
  EXPECT_EQ(m.s().radar_map.lock_countdown, kLocked);  // the tenth count, on frame 18
  EXPECT_EQ(m.s().radar_map.lock_target, 16);
  EXPECT_EQ(m.s().weapons.missile_target, 16);
  EXPECT_EQ(m.s().messages.timer[kMsgTargetAquired], 35);
}

TEST(Lock, EveryFighterInTheWindowCounts) {
  LockGame m;
  m.project(15, 0, 0, 15000, 0);
  m.project(17, 1, 1, 15000, 0);
  // Two fighters take two counts a frame: four frames bring 10 down to 2, then slot 15 takes one
  // and slot 17 the last.
  for (int frame = 0; frame < 4; ++frame) lock_step(m.g());
  EXPECT_EQ(m.s().radar_map.lock_countdown, 2);
  lock_step(m.g());
  EXPECT_EQ(m.s().radar_map.lock_target, 17);  // the tenth count fell to the second fighter
}

TEST(Lock, NoLockLowWithAMissileInFlightOrWithoutMissiles) {
  // Each case spoils one condition (altitude, missile in flight, stock) and keeps the other two
  // good.
  struct Case {
    uint16_t altitude;
    uint8_t flight, missiles;
  } cases[] = {{9999, 0, 2}, {20000, 100, 2}, {20000, 0, 0}};
  for (const Case& c : cases) {
    LockGame m;
    m.place(0x3000, 0x9000, c.altitude);
    m.s().weapons.missile_flight = c.flight;
    m.s().aircraft.missiles = c.missiles;
    m.project(15, 0, 0, 15000, 0);
    lock_step(m.g());
    EXPECT_EQ(m.s().radar_map.lock_countdown, 10) << c.altitude;
  }
}

// The lock box over a view of colour 3: its lines are drawn in colour 0.
int box_pixels(MapGame& m) {
  // The caller must first fill the view with colour 3, or pixels already at 0 would be counted as
  // box lines.
  int n = 0;
  for (int y = 0; y < 110; ++y)
    for (int x = 0; x < 320; ++x) n += view_pixel(m.g().view, x, y) == 0;
  return n;
}

TEST(Lock, BoxFollowsTheTargetAndTheLockIsLostAtTheEdge) {
  // The lock holds for sy from -40 to 29 and sx from -40 to 39; the rejected cases lie one step
  // beyond each end.
  struct Case {
    int16_t sy, sx;
    bool kept;
  } cases[] = {{0, 0, true},   {-40, -40, true}, {29, 39, true}, {-41, 0, false},
               {30, 0, false}, {0, -41, false},  {0, 40, false}};
  for (const Case& c : cases) {
    LockGame m;
    GameState& s = m.s();
    s.radar_map.lock_countdown = kLocked;
    s.radar_map.lock_target = 15;
    // Armed beforehand, so that losing the lock is seen to disarm the missile as well.
    s.controls.latches.missile_armed = 1;
    m.project(15, c.sy, c.sx, 15000, 0);
    for (int y = 0; y < 110; ++y)
      for (int x = 0; x < 320; ++x) set_view_pixel(m.g().view, x, y, 3);
    lock_step(m.g());
    EXPECT_EQ(s.radar_map.lock_countdown, c.kept ? kLocked : 10) << c.sy << " " << c.sx;
    EXPECT_EQ(s.controls.latches.missile_armed, c.kept ? 1 : 0) << c.sy << " " << c.sx;
    EXPECT_EQ(box_pixels(m) > 100, c.kept) << c.sy << " " << c.sx;
  }
  // A target that is not projected at all loses the lock too.
  LockGame m;
  m.s().radar_map.lock_countdown = kLocked;
  m.s().radar_map.lock_target = 15;
  lock_step(m.g());
  EXPECT_EQ(m.s().radar_map.lock_countdown, 10);
}

TEST(Lock, UnarmedBoxBlinks) {
  LockGame m;
  m.s().radar_map.lock_countdown = kLocked;
  m.s().radar_map.lock_target = 15;
  m.project(15, 0, 0, 15000, 0);
  int drawn[2];
  for (int phase = 0; phase < 2; ++phase) {
    for (int y = 0; y < 110; ++y)
      for (int x = 0; x < 320; ++x) set_view_pixel(m.g().view, x, y, 3);
    m.s().radar_map.blink_phase = static_cast<uint8_t>(phase);
    lock_step(m.g());
    drawn[phase] = box_pixels(m);
  }
  EXPECT_GT(drawn[0], 0);
  EXPECT_GT(drawn[1], 0);
  EXPECT_NE(drawn[0], drawn[1]);  // two different pictures
}

TEST(EnemyInSight, ShownOnlyWhileAnEnemyIsCloseInTheSight) {
  struct Case {
    int slot;
    int16_t sy, sx;
    uint16_t forward, altitude;
    bool shown;
  } cases[] = {
      {16, 9, -10, 19999, 10000, true}, {16, 10, 0, 5000, 10000, false},
      {16, 0, 0, 20000, 10000, false},  {16, 0, 0, 12000, 9999, false},
      {16, 0, 0, 11999, 9999, true},    {30, 0, 0, 5000, 64, true},   // a tank
      {23, 0, 0, 5000, 64, true},       {40, 0, 0, 5000, 64, false},  // not an enemy
      {12, 0, 0, 5000, 64, false},
  };
  for (const Case& c : cases) {
    MapGame m(0x3000, 0x9000, c.altitude);
    m.unproject_all();
    // 7 is neither outcome, so 15 proves the cue was set and 0 proves it was cleared.
    m.s().messages.timer[kMsgEnemyInSight] = 7;
    m.project(c.slot, c.sy, c.sx, c.forward, 0);
    enemy_in_sight_step(m.g());
    EXPECT_EQ(m.s().messages.timer[kMsgEnemyInSight], c.shown ? 15 : 0) << c.slot << " " << c.sy;
  }
}

}  // namespace
}  // namespace vex
