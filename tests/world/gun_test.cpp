// The gun: the tracer's five frames, the window and range of the hit test, hit points, the
// explosion record and the kill table.
#include <gtest/gtest.h>

#include "tests/world/weapons_fixture.h"
#include "vex/render/draw2d.h"
#include "vex/world/weapons.h"
#include "vex/world/weapons_steps.h"

namespace vex {
namespace {

using GunFire = test::Weapons;

constexpr int kTank = 30;

TEST_F(GunFire, TracerRunsFiveFramesAndIsJudgedOnTheFifth) {
  seen(kTank, 0, 0, 5000);
  obj(kTank).state = 3;
  s().aircraft.cannon_request = 1;
  s().aircraft.fire_latch = 1;
  s().aircraft.cannon_rounds = 232;
  for (int frame = 1; frame <= 5; ++frame) {
    for (int y = 0; y < kViewLines; ++y)
      for (int x = 0; x < kScreenWidth; ++x) set_view_pixel(t.g().view, x, y, 3);
    tracer_step(t.g());
    if (frame == 1) {
      EXPECT_EQ(s().sound.sound_request, 8);
      EXPECT_EQ(s().aircraft.cannon_request, 0);
      // The first dashes from (120, 90) and their mirror images from (200, 90).
      for (auto [x, y] : {std::pair{120, 90},
                          {125, 85},
                          {130, 80},
                          {135, 75},
                          {200, 90},
                          {195, 85},
                          {190, 80},
                          {185, 75}})
        EXPECT_EQ(view_pixel(t.g().view, x, y), 0) << x << "," << y;
      EXPECT_EQ(view_pixel(t.g().view, 128, 82), 3);  // the gap between the dashes
    }
    if (frame == 2) {
      EXPECT_EQ(view_pixel(t.g().view, 142, 68), 0);
      EXPECT_EQ(view_pixel(t.g().view, 178, 68), 0);
    }
    if (frame < 5) {
      EXPECT_NE(s().weapons.tracer_x0, 0) << frame;
      EXPECT_EQ(obj(kTank).state, 3) << frame;
      EXPECT_EQ(s().aircraft.fire_latch, 1) << frame;
    }
  }
  EXPECT_EQ(s().weapons.tracer_x0, 0);
  EXPECT_EQ(s().aircraft.fire_latch, 0);  // a held key fires again
  EXPECT_EQ(obj(kTank).state, 2);
  // Nothing more until the next burst.
  tracer_step(t.g());
  EXPECT_EQ(obj(kTank).state, 2);
}

TEST_F(GunFire, TracerStandsStillAtSixRounds) {
  s().aircraft.cannon_request = 1;
  s().aircraft.cannon_rounds = 6;
  tracer_step(t.g());
  EXPECT_EQ(s().weapons.tracer_x0, 0);
  EXPECT_EQ(s().aircraft.cannon_request, 1);
}

TEST_F(GunFire, WindowIsMinusTenToTenExclusive) {
  struct Case {
    int16_t sx, sy;
    bool hit;
  };
  for (const Case c : {Case{9, 10, false}, Case{9, -10, true}, Case{-10, -10, true},
                       Case{10, 0, false}, Case{0, 9, true}, Case{-11, 0, false}}) {
    SetUp();
    seen(kTank, c.sx, c.sy, 5000);
    obj(kTank).state = 3;
    gun_hit_test(t.g());
    EXPECT_EQ(obj(kTank).state, c.hit ? 2 : 3) << c.sx << "," << c.sy;
    EXPECT_EQ(s().messages.timer[kMsgMiss], c.hit ? 0 : 15) << c.sx << "," << c.sy;
  }
}

TEST_F(GunFire, FirstSlotInTheWindowDecides) {
  // Slot 29 out of range at 12,000 below 10,000 units: a miss, though slot 30 is in range.
  s().aircraft.altitude = 5000;
  obj(29).state = 3;
  obj(kTank).state = 3;
  seen(29, 0, 0, 12000);
  seen(kTank, 1, 1, 3000);
  gun_hit_test(t.g());
  EXPECT_EQ(obj(29).state, 3);
  EXPECT_EQ(obj(kTank).state, 3);
  EXPECT_EQ(s().messages.timer[kMsgMiss], 15);
  // A destroyed object in range lets the next one decide.
  s().messages.timer[kMsgMiss] = 0;
  obj(29).state = 0;
  seen(29, 0, 0, 11999);
  gun_hit_test(t.g());
  EXPECT_EQ(obj(kTank).state, 2);
  EXPECT_EQ(s().messages.timer[kMsgMiss], 0);
}

TEST_F(GunFire, HiddenTankHitFromAboveTenThousand) {
  s().aircraft.altitude = 12000;
  WorldObject& tank = obj(kTank);
  tank = {0x30000, 0x50000, 64, 7, 5, kStateHidden | 2};
  seen(kTank, -3, 4, 19999);
  gun_hit_test(t.g());
  EXPECT_EQ(tank.state, kStateHidden | 1);  // one hit point gone, still hidden
  const WorldObject& e = obj(kSlotExplosion);
  EXPECT_EQ(e.x, tank.x);
  EXPECT_EQ(e.z, tank.z);
  EXPECT_EQ(e.obj_altitude, 64);
  EXPECT_EQ(e.aux, 7);
  EXPECT_EQ(e.shape, 13);
  EXPECT_EQ(e.state, 2);
  gun_hit_test(t.g());
  EXPECT_EQ(tank.state, 0);  // the whole state, the hidden bit too
  EXPECT_EQ(e.state, 8);
  EXPECT_EQ(s().mission_end.kills_tanks, 1);
  EXPECT_EQ(s().score.score_timer, 15);  // the score is shown
  // At 20,000 ahead it is out of range.
  obj(31).state = 1;
  seen(31, 0, 0, 20000);
  gun_hit_test(t.g());
  EXPECT_EQ(obj(31).state, 1);
}

TEST_F(GunFire, KillTable) {
  struct Case {
    int slot;
    bool by_gun;
    uint16_t tanks, sams, aircraft;
    uint8_t complete;
    bool respawned;
  };
  for (const Case c :
       {Case{kTank, true, 1, 0, 0, 0, false}, Case{22, false, 0, 1, 0, 0, false},
        Case{16, true, 0, 0, 1, 0, true}, Case{16, false, 0, 0, 0, 0, false},
        Case{kSlotBase, false, 0, 0, 0, 1, false}, Case{5, true, 0, 0, 0, 0, false}}) {
    SetUp();
    const WorldObject before = obj(c.slot);
    obj(c.slot).state = 0;
    count_kill(t.g(), c.slot, c.by_gun);
    const MissionEndState& e = s().mission_end;
    EXPECT_EQ(e.kills_tanks, c.tanks) << c.slot;
    EXPECT_EQ(e.kills_sam_sites, c.sams) << c.slot;
    EXPECT_EQ(e.kills_aircraft, c.aircraft) << c.slot;
    EXPECT_EQ(s().shell.mission_complete, c.complete) << c.slot;
    EXPECT_EQ(obj(c.slot).state, c.respawned ? 3 : 0) << c.slot;
    if (c.respawned) {
      EXPECT_EQ(obj(c.slot).x, before.x + 3 * 65536) << c.slot;
    }
  }
}

}  // namespace
}  // namespace vex
