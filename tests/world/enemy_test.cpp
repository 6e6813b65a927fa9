// Tanks, tank-group and fighter respawn, SAM sites and the threat reset.
#include "vex/world/enemy.h"

#include <gtest/gtest.h>

#include "tests/fixture.h"
#include "vex/render/draw2d.h"
#include "vex/shell/spine.h"

namespace vex {
namespace {

struct Enemy : ::testing::Test {
  test::TestGame t;
  void SetUp() override { new_game_setup(t.g()); }
  GameState& s() { return t.s(); }
  WorldObject& obj(int slot) { return s().world.objects[slot]; }
  // Moves the tank in `slot` in the next tank step.
  void step_tank(int slot) {
    s().enemy.next_tank_slot = static_cast<uint16_t>(slot);
    tank_step(t.g());
  }
};

TEST_F(Enemy, StartValues) {
  EXPECT_EQ(s().enemy.next_tank_slot, 39);
  EXPECT_EQ(s().enemy.sam_lock_delay, 100);
  EXPECT_EQ(s().enemy.sam_launch_delay, 100);
  EXPECT_EQ(s().weapons.enemy_guidance, kGuidanceRadar);
  // The reset alone leaves 250 and heat; the shell's start values then overwrite them.
  s().weapons.enemy_missile_life = 40;
  s().weapons.track_lost = 1;
  s().messages.timer[kMsgEnemyRadar] = 9;
  threat_reset(t.g());
  EXPECT_EQ(s().weapons.enemy_missile_life, 0);
  EXPECT_EQ(s().weapons.track_lost, 0);
  EXPECT_EQ(s().messages.timer[kMsgEnemyRadar], 0);
  EXPECT_EQ(s().enemy.sam_lock_delay, 250);
  EXPECT_EQ(s().enemy.sam_launch_delay, 250);
  EXPECT_EQ(s().weapons.enemy_guidance, kGuidanceHeat);
}

TEST_F(Enemy, TanksStepOneAFrameFrom39DownTo28) {
  const WorldState before = s().world;
  for (int k = 0; k < 12; ++k) {
    const int slot = 39 - k;
    EXPECT_EQ(s().enemy.next_tank_slot, slot);
    tank_step(t.g());
  }
  EXPECT_EQ(s().enemy.next_tank_slot, 39);
  // Each tank 65 units closer to its group's site on both axes.
  const int site_of[12] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3};
  for (int m = 0; m < 12; ++m) {
    const WorldObject& was = before.objects[kSlotTankFirst + m];
    const WorldObject& now = obj(kSlotTankFirst + m);
    const LandingSite& site = before.landing_sites[site_of[m]];
    const int dx = was.x > site.x ? -65 : 65;
    const int dz = was.z > site.z ? -65 : 65;
    EXPECT_EQ(now.x, was.x + dx) << m;
    EXPECT_EQ(now.z, was.z + dz) << m;
  }
}

TEST_F(Enemy, TankJumpsByTheLowBitsOfItsDistance) {
  const uint32_t site_x = s().world.landing_sites[3].x;
  struct Case {
    uint32_t distance;  // east of the site
    int32_t after;      // east of the site after the step
  } cases[] = {
      {65536 + 52900, 52800 - 65},  // low 16 bits 52,900: jumps
      {65536 + 52899, 65536 + 52899 - 65},
      {52900, 52800 - 65},
      {52899, 52899 - 65},
  };
  for (const Case& c : cases) {
    obj(39).x = site_x + c.distance;
    step_tank(39);
    EXPECT_EQ(static_cast<int32_t>(obj(39).x - site_x), c.after) << c.distance;
  }
  // West of the site, the jump still lands east of it, and the step (taken from the old side)
  // carries on eastwards.
  obj(39).x = site_x - 52900;
  step_tank(39);
  EXPECT_EQ(static_cast<int32_t>(obj(39).x - site_x), 52800 + 65);
}

TEST_F(Enemy, LampTogglesWhenExactlyOneAxisIsClose) {
  const LandingSite site = s().world.landing_sites[2];
  auto lamp = [&] { return screen_pixel(t.m().screen, 108 / 2 + 1, 192); };
  const uint8_t off = lamp();
  obj(37).x = site.x + 900;  // east close, north far
  obj(37).z = site.z + 5000;
  step_tank(37);
  const uint8_t on = lamp();
  EXPECT_NE(on, off);
  obj(37).z = site.z + 900;  // both close: toggled twice
  step_tank(37);
  EXPECT_EQ(lamp(), on);
}

TEST_F(Enemy, DestroyedTankOverrunsItsSiteAndEndsTheMissionAtHome) {
  LandingSite& site1 = s().world.landing_sites[1];
  obj(33).state = 0;  // destroyed: it drives on all the same
  obj(33).x = site1.x + 66;
  obj(33).z = site1.z - 30;
  step_tank(33);
  EXPECT_EQ(site1.x, kHomeBaseX);
  EXPECT_EQ(site1.z, kHomeBaseZ);
  EXPECT_EQ(s().shell.crash_reason, 0);
  // One axis close to its site is no overrun.
  LandingSite& site2 = s().world.landing_sites[2];
  const LandingSite was2 = site2;
  obj(36).x = site2.x + 10;
  step_tank(36);
  EXPECT_EQ(site2.x, was2.x);
  // On the home base (a site moved there, or site 0 itself): the home base is destroyed.
  obj(33).x = kHomeBaseX - 68;
  obj(33).z = kHomeBaseZ + 68;
  step_tank(33);
  EXPECT_EQ(s().shell.crash_reason, kCrashHomeBase);
}

TEST_F(Enemy, RespawnedGroupComesBackNorthEastAndTestsTheObjective) {
  for (const bool slow : {false, true}) {
    SetUp();
    s().timer.slow_machine = slow ? 0xFF : 0;
    const uint16_t k = slow ? 6 : 3;
    const WorldState before = s().world;
    for (int slot = 32; slot < 36; ++slot) obj(slot).state = 0;
    s().world_work.tank_groups[1].current_member = 7;
    s().shell.mission_complete = 1;  // stale: the objective test must run again
    respawn_group(t.g(), 1);
    for (int slot = 32; slot < 36; ++slot) {
      EXPECT_EQ(obj(slot).x, before.objects[slot].x + k * 65536u) << slot;
      EXPECT_EQ(obj(slot).z, before.objects[slot].z + k * 65536u) << slot;
      EXPECT_EQ(obj(slot).state, k) << slot;
    }
    EXPECT_EQ(obj(31).x, before.objects[31].x);  // other groups stay
    EXPECT_EQ(obj(36).state, 3);
    EXPECT_EQ(s().world_work.tank_groups[1].current_member, 4);
    EXPECT_EQ(s().shell.mission_complete, 0);
  }
}

TEST_F(Enemy, RespawnedFighter) {
  const WorldObject was = obj(16);
  obj(16).state = 0;
  respawn_fighter(t.g(), 16);
  EXPECT_EQ(obj(16).x, was.x + 3 * 65536u);
  EXPECT_EQ(obj(16).z, was.z + 3 * 65536u);
  EXPECT_EQ(obj(16).state, 3);
}

struct Sam : Enemy {
  // The camera record of a SAM site as the object pass leaves it.
  void seen(int slot, uint16_t forward, uint16_t lateral) {
    ViewPoint& vp = s().world_work.camera[slot];
    vp.forward = {forward, 0};
    vp.lateral = {lateral, 0x8000};
    vp.vertical = {100, 0x8000};
  }
  void unseen() {
    for (int slot = 0; slot < kObjectSlots; ++slot)
      s().world_work.camera[slot].forward.sign = kNotProjectedSign;
  }
  void SetUp() override {
    Enemy::SetUp();
    unseen();
    s().aircraft.altitude = 5000;
  }
};

TEST_F(Sam, TrackingBoxIsThreeTimesTheAltitude) {
  struct Case {
    uint16_t altitude, forward, lateral;
    bool tracks;
  } cases[] = {
      {5000, 15000, 15000, true}, {5000, 15001, 10, false}, {5000, 10, 15001, false},
      {1999, 100, 100, false},    {2000, 6000, 6000, true}, {9999, 29997, 0, true},
      {10000, 100, 100, false},
  };
  for (const Case& c : cases) {
    SetUp();
    s().aircraft.altitude = c.altitude;
    seen(23, c.forward, c.lateral);
    sam_step(t.g());
    EXPECT_EQ(s().enemy.sam_lock_delay, c.tracks ? 99 : 100) << c.altitude << " " << c.forward;
  }
}

TEST_F(Sam, TwoSitesCountTwicePerFrame) {
  obj(24).state = 0;  // a destroyed site tracks all the same
  seen(22, 1000, 1000);
  seen(24, 2000, 2000);
  int frames = 0;
  while (s().weapons.enemy_missile_life == 0 && frames < 1000) {
    sam_step(t.g());
    ++frames;
    if (frames == 1) {
      EXPECT_EQ(s().enemy.sam_lock_delay, 98);
    }
  }
  // 100 lock-on site-frames, then 100 launch site-frames: 200 at two a frame. The lock-on
  // count ended on site 24 in frame 50, so the launch count ends on site 22 in frame 100.
  EXPECT_EQ(frames, 100);
  EXPECT_EQ(s().enemy.sam_launch_delay, 0);
  EXPECT_EQ(s().messages.timer[kMsgEnemyRadar], 15);
  // Launched with 255 frames of life, and its first step run at once.
  EXPECT_EQ(s().weapons.enemy_missile_life, 254);
  EXPECT_EQ(s().weapons.enemy_guidance, kGuidanceRadar);
  // From the site that ended the count, at the altitude the last missile ended at (1024): one
  // step of 600 on each axis and 100 up towards the aircraft.
  EXPECT_EQ(obj(kSlotEnemyMissile).x, obj(22).x - 600);
  EXPECT_EQ(obj(kSlotEnemyMissile).z, obj(22).z + 600);
  EXPECT_EQ(obj(kSlotEnemyMissile).obj_altitude, 1124);
  // While it flies, no site counts; its guidance is radar.
  s().weapons.enemy_guidance = kGuidanceHeat;
  sam_step(t.g());
  EXPECT_EQ(s().enemy.sam_lock_delay, 0);
  EXPECT_EQ(s().weapons.enemy_guidance, kGuidanceRadar);
}

TEST_F(Sam, RadarMessageOnlyOnceLockedOn) {
  seen(21, 100, 100);
  for (int i = 0; i < 99; ++i) sam_step(t.g());
  EXPECT_EQ(s().messages.timer[kMsgEnemyRadar], 0);
  sam_step(t.g());
  EXPECT_EQ(s().messages.timer[kMsgEnemyRadar], 15);
  EXPECT_EQ(s().enemy.sam_lock_delay, 1);
  EXPECT_EQ(s().enemy.sam_launch_delay, 99);
}

TEST_F(Sam, OffInPracticeAndAtTenThousand) {
  seen(21, 100, 100);
  s().weapons.enemy_missile_life = 9;
  s().weapons.enemy_guidance = kGuidanceHeat;
  s().aircraft.altitude = 10000;
  sam_step(t.g());
  EXPECT_EQ(s().weapons.enemy_guidance, kGuidanceHeat);  // not even the missile step
  s().weapons.enemy_missile_life = 0;
  s().aircraft.altitude = 5000;
  s().menu.sim_option[kSimPractice] = 0xFF;
  for (int i = 0; i < 300; ++i) sam_step(t.g());
  EXPECT_EQ(s().enemy.sam_lock_delay, 100);
  EXPECT_EQ(s().weapons.enemy_missile_life, 0);
}

}  // namespace
}  // namespace vex
