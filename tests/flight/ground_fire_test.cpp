// Tank fire at a low flyer, incoming fire at altitude, the scenery that follows the jet and the
// damage it all leaves.
#include "vex/flight/ground_fire.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/e2e/screen_text.h"
#include "tests/fixture.h"
#include "vex/cockpit/messages.h"
#include "vex/render/fixmath.h"
#include "vex/shell/spine.h"

namespace vex {
namespace {

constexpr int kTank = kSlotTankFirst;

// A screen byte with colours 1 and 2 exchanged, as a lit damage lamp shows it.
int swap_1_2(uint8_t b) {
  // A byte holds four two-bit pixels. XOR with 3 turns 1 into 2 and 2 into 1, while 0 and 3 are
  // left alone because they have no partner in the swap: 0x1B (0, 1, 2, 3) becomes 0x27 (0, 2, 1,
  // 3).
  int out = 0;
  for (int px = 0; px < 8; px += 2) {
    int c = (b >> px) & 3;
    if (c == 1 || c == 2) c ^= 3;
    out |= c << px;
  }
  return out;
}

// A fresh mission in flight, with nothing projected: tests put the objects they need in view.
struct InFlight : test::TestGame {
  InFlight() {
    new_game_setup(g());
    s().flight.on_ground = 0;
    // Projection results normally come from a render, and these tests run none. Marking every slot
    // as not projected means that no tank can fire until a test places one with tank_at.
    for (int slot = 0; slot < kObjectSlots; ++slot) {
      ViewPoint& v = s().world_work.camera[slot];
      v.forward.sign = v.lateral.sign = v.vertical.sign = kNotProjectedSign;
    }
  }
  OwnAircraft& a() { return s().aircraft; }
  GroundFireState& f() { return s().ground_fire; }
  // Distance and sign are separate fields, so a tank behind the jet has a positive forward
  // distance with kViewNegative as its sign. The default sign of 0 puts it ahead.
  void tank_at(int slot, uint16_t forward, uint16_t lateral, uint16_t forward_sign = 0) {
    ViewPoint& v = s().world_work.camera[slot];
    v.forward = {forward, forward_sign};
    v.lateral = {lateral, 0};
    v.vertical = {100, kViewNegative};
  }
  // One frame of the fire rules, as the frame runs them.
  void frame() {
    incoming_fire_check(g());
    scenery_and_ground_fire(g());
    // This has to follow the scenery step, which lays trees at altitude 63; the switch raises them
    // to 64 within the same frame.
    altitude_switch(g());
    draw_cockpit_sequences(g());
  }
  // Whether one working frame of ground fire gets a tank's shot off.
  bool shoots() {
    // With the countdown at 1, a single tank in range is enough to finish it, and a shot reloads
    // it to kFireInterval, which is what the return value detects. Calling ground_fire_step
    // directly also avoids the idle frames of scenery_and_ground_fire. Each shot still counts
    // towards the next hit.
    f().fire_interval = 1;
    ground_fire_step(g());
    return f().fire_interval == kFireInterval;
  }
};

TEST(GroundFire, RangeByAltitudeAndNozzles) {
  struct Case {
    uint16_t altitude;
    uint8_t nozzles;
    uint16_t forward, lateral;
    bool fires;
  };
  // Limits are exclusive and apply to forward and lateral distance separately. With the nozzles
  // aft, the rows fit a range of 17 * (altitude - 500): 1088 at 564 and 8500 at 1000, with no fire
  // at 563. With the nozzles at 45 or 90 the range is a flat 5000 and the lower altitude limit is
  // gone, so a jet at 90 is shot at. Both cases stop at 2000.
  const Case cases[] = {
      {1000, 0, 8499, 8499, true},   {1000, 0, 8500, 10, false},  {1000, 0, 10, 8500, false},
      {563, 0, 10, 10, false},       {564, 0, 1087, 1087, true},  {564, 0, 1088, 10, false},
      {1999, 0, 25000, 25000, true}, {2000, 0, 10, 10, false},    {90, 90, 4999, 4999, true},
      {1999, 45, 4999, 10, true},    {1999, 90, 5000, 10, false}, {2000, 90, 10, 10, false},
  };
  for (const Case& c : cases) {
    InFlight t;
    t.a().altitude = c.altitude;
    t.a().nozzle_angle = c.nozzles;
    t.tank_at(kTank + 5, c.forward, c.lateral);
    EXPECT_EQ(t.shoots(), c.fires)
        << c.altitude << " " << int(c.nozzles) << " " << c.forward << " " << c.lateral;
  }
}

TEST(GroundFire, TanksBehindShootButUnprojectedOrDestroyedOnesDoNot) {
  InFlight t;
  t.a().altitude = 1000;
  t.tank_at(kTank, 300, 300, kViewNegative);  // just behind the jet
  EXPECT_TRUE(t.shoots());
  t.s().world.objects[kTank].state = 0;  // destroyed
  EXPECT_FALSE(t.shoots());
  // Giving the tank its state back leaves the missing projection as the sole reason for the last
  // refusal.
  t.s().world.objects[kTank].state = 3;
  t.s().world_work.camera[kTank].forward.sign = kNotProjectedSign;
  EXPECT_FALSE(t.shoots());
}

TEST(GroundFire, EveryThirtiethWorkingFrameAShotTheTwentiethHitsThenEveryFifth) {
  InFlight t;
  t.a().altitude = 1000;
  t.a().speed_z = 60;
  t.tank_at(kTank + 2, 4000, 1000);
  std::vector<int> hits;
  std::vector<int> shot_frames;
  int shots = 0;
  // Thirty-five shots at 60 frames each need about 2100 frames, so the limit of 2400 leaves room
  // for the fourth hit, which ends the loop through crash_reason.
  for (int frame = 0; frame < 60 * 40 && t.s().shell.crash_reason == 0; ++frame) {
    const uint8_t interval = t.f().fire_interval;
    const uint8_t damage = t.f().damage_level;
    // Clearing the burst before every frame means that a non-zero state afterwards was set by this
    // frame's shot.
    t.s().world.objects[kSlotExplosion].state = 0;
    scenery_and_ground_fire(t.g());
    // The countdown stands still on idle frames, so it can read kFireInterval on two frames
    // running. Requiring it to have been 1 beforehand counts each shot once.
    if (t.f().fire_interval == kFireInterval && interval == 1) {
      ++shots;
      shot_frames.push_back(frame);
      const WorldObject& burst = t.s().world.objects[kSlotExplosion];
      if (t.f().damage_level != damage) {
        hits.push_back(shots);
        EXPECT_EQ(burst.state, 0);  // a hit is no flak burst
      } else {
        EXPECT_EQ(burst.shape, 13);
        EXPECT_EQ(burst.state, 16);
        EXPECT_EQ(burst.obj_altitude, 1000);  // nozzles aft: at the jet's height
        // The burst is placed four steps ahead of the jet: 4 * 60 = 240.
        EXPECT_EQ(burst.z, t.a().pos_z + 240);
      }
    }
  }
  EXPECT_EQ(hits, (std::vector<int>{20, 25, 30, 35}));
  EXPECT_EQ(t.s().shell.crash_reason, kCrashEnemyFire);
  ASSERT_GE(shot_frames.size(), 2u);
  for (size_t i = 1; i < shot_frames.size(); ++i)
    EXPECT_EQ(shot_frames[i] - shot_frames[i - 1], 60);
}

TEST(GroundFire, SeveralTanksInRangeShortenTheInterval) {
  InFlight t;
  t.a().altitude = 1000;
  for (int k = 0; k < 3; ++k) t.tank_at(kTank + k, 2000, 500);
  t.f().fire_interval = kFireInterval;
  for (int i = 0; i < 9; ++i) ground_fire_step(t.g());
  // Every tank in range takes one off the shared countdown, so nine steps with three tanks use 27
  // of the 30 counts.
  EXPECT_EQ(t.f().fire_interval, 3);
  EXPECT_EQ(t.f().shots_to_hit, kShotsToFirstHit);
  ground_fire_step(t.g());  // the thirtieth count: a shot
  EXPECT_EQ(t.f().fire_interval, kFireInterval);
  EXPECT_EQ(t.f().shots_to_hit, kShotsToFirstHit - 1);
}

TEST(GroundFire, HoverFlakBurstsScatterUpAndDown) {
  InFlight t;
  t.a().altitude = 1500;
  t.a().nozzle_angle = 90;
  t.tank_at(kTank, 1000, 1000);
  bool above = false, below = false;
  // Shots 20, 25 and 30 are hits and place no burst, so those passes read the previous burst's
  // altitude again. Three hits also stay short of the four that end the mission.
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(t.shoots());
    const int dy = t.s().world.objects[kSlotExplosion].obj_altitude - 1500;
    EXPECT_GT(dy, -50);
    EXPECT_LT(dy, 100);
    above |= dy >= 50;
    below |= dy <= 0;
  }
  EXPECT_TRUE(above);
  EXPECT_TRUE(below);
}

TEST(GroundFire, PracticeHasSceneryAndIncomingFireButNoGroundFire) {
  InFlight t;
  t.s().menu.sim_option[kSimPractice] = 0xFF;
  t.a().altitude = 1000;
  t.a().speed_z = 100;
  t.tank_at(kTank, 2000, 100);
  const uint32_t tree_z = t.s().world.objects[0].z;
  // Six hundred frames hold 300 working ones, enough for ten shots from this tank outside
  // practice, so untouched counters show that ground fire is really off.
  for (int i = 0; i < 600; ++i) t.frame();
  EXPECT_EQ(t.f().fire_interval, kFireInterval);
  EXPECT_EQ(t.f().shots_to_hit, kShotsToFirstHit);
  EXPECT_NE(t.s().world.objects[0].z, tree_z);  // the trees follow the jet
  t.a().altitude = 12000;
  t.f().incoming_timer = 1;
  incoming_fire_check(t.g());
  EXPECT_EQ(t.f().incoming_step, 1);
}

TEST(IncomingFire, OnlyFromTenThousandUp) {
  for (const uint16_t altitude : {9999, 10000, 16000}) {
    InFlight t;
    t.a().altitude = altitude;
    // The timer runs down at any altitude; height matters only at the moment it runs out. At 9999
    // it still reloads, but no shot starts.
    for (int i = 0; i < kIncomingPeriod - 1; ++i) incoming_fire_check(t.g());
    EXPECT_EQ(t.f().incoming_step, 0);
    EXPECT_EQ(t.f().incoming_timer, 1);
    incoming_fire_check(t.g());
    EXPECT_EQ(t.f().incoming_step, altitude >= 10000 ? 1 : 0) << altitude;
    EXPECT_EQ(t.f().incoming_timer, kIncomingPeriod);
  }
}

TEST(IncomingFire, TheShotHitsUnlessTheJetRollsAwayFromIt) {
  struct Case {
    int z_frames, x_frames;  // frames with each roll key held, from the first frame
    bool hit;
  };
  // A shot hits when its sideways offset is back at the centre by the end. One frame of either key
  // is enough to miss, while two frames of Z followed by two of X cancel out, as do both keys held
  // together.
  const Case cases[] = {{0, 0, true}, {1, 0, false}, {0, 3, false}, {2, 2, true}, {16, 16, true}};
  for (const Case& c : cases) {
    InFlight t;
    t.a().altitude = 12000;
    // Starting at step 1 skips the wait for the timer.
    t.f().incoming_step = 1;
    uint8_t sound = 0;
    for (int i = 0; i < kIncomingFrames; ++i) {
      t.s().keyboard.key_state[kKeyZ] = i < c.z_frames ? 0xFF : 0;
      t.s().keyboard.key_state[kKeyX] = i >= c.z_frames && i < c.z_frames + c.x_frames ? 0xFF : 0;
      if (c.z_frames == 16) t.s().keyboard.key_state[kKeyX] = i < 16 ? 0xFF : 0;  // both held
      // This is checked before the frame runs, so the damage can appear in the last frame of the
      // sequence and no earlier.
      EXPECT_EQ(t.f().damage_level, 0);
      t.frame();
      if (t.f().incoming_step == 14) sound = t.s().sound.sound_request;
    }
    EXPECT_EQ(sound, 16);
    EXPECT_EQ(t.f().damage_level, c.hit ? 1 : 0) << c.z_frames << " " << c.x_frames;
    EXPECT_EQ(t.f().incoming_step, 0);
    // The offset must return to the centre, or the next shot would start already displaced and
    // miss a jet that never rolled.
    EXPECT_EQ(t.f().incoming_x, kIncomingCentre);
  }
}

TEST(IncomingFire, TheShotGrowsInTheView) {
  InFlight t;
  t.a().altitude = 12000;
  t.f().incoming_step = 1;
  std::vector<int> inked;
  for (int i = 0; i < kIncomingFrames; ++i) {
    std::memset(&t.g().view, 0x55, sizeof(ViewBuffer));  // all colour 1: the shot's clear colour
    // Drawing is what advances the sequence, so incoming_fire_check isn't needed here. The view is
    // refilled each time, so every count covers one picture, in bytes rather than pixels.
    draw_cockpit_sequences(t.g());
    int n = 0;
    for (int y = 0; y < kViewLines; ++y)
      for (int b = 0; b < 80; ++b) n += t.g().view.row(y)[b] != 0x55;
    inked.push_back(n);
  }
  EXPECT_GT(inked.front(), 0);
  EXPECT_LT(inked.front(), inked[8]);
  EXPECT_LT(inked[8], inked.back());
  EXPECT_GT(inked.back(), 20 * inked.front());
}

TEST(Damage, EachHitLightsItsLampAndTheFourthEndsTheMission) {
  for (const bool incoming : {false, true}) {
    InFlight t;
    std::vector<uint8_t> before(t.m().screen, t.m().screen + kScreenBytes);
    for (int n = 1; n <= 4; ++n) {
      EXPECT_EQ(t.s().shell.crash_reason, 0);
      if (incoming) {
        t.a().altitude = 12000;
        // Step 16 is where the shot lands, so one check gives a hit at once; the offset is still
        // central.
        t.f().incoming_step = 16;
        incoming_fire_check(t.g());
        t.f().incoming_step = 0;
      } else {
        t.a().altitude = 1000;
        t.tank_at(kTank, 1000, 1000);
        t.f().shots_to_hit = 1;
        ASSERT_TRUE(t.shoots());
      }
      EXPECT_EQ(t.f().damage_level, n);
      // Lamp n, and only it, has changed.
      for (int y = 184; y < 200; ++y)
        for (int col = 56; col < 80; ++col) {
          const int off = screen_offset(y, col);
          // Each lamp is four byte columns wide: column 67 gives (67 - 60) / 4 + 1 = 2. Division
          // truncates towards zero, so columns 57 to 59 would also give lamp 1, which is why lit
          // tests col >= 60 as well.
          const int lamp = (col - 60) / 4 + 1;
          const bool lit = y >= 191 && y < 199 && col >= 60 && col < 76 && lamp <= n;
          const int shown = t.m().screen[off];
          EXPECT_EQ(shown, lit ? swap_1_2(before[off]) : before[off]) << y << " " << col;
        }
    }
    EXPECT_EQ(t.s().shell.crash_reason, kCrashEnemyFire);
    // A further hit in the same frame changes nothing more.
    std::vector<uint8_t> at_four(t.m().screen, t.m().screen + kScreenBytes);
    take_hit(t.g());
    EXPECT_EQ(t.f().damage_level, 4);
    EXPECT_EQ(std::memcmp(at_four.data(), t.m().screen, kScreenBytes), 0);
  }
}

TEST(Damage, TheMessageWindowStaysBlankWhileDamaged) {
  InFlight t;
  // The message still has time to run, so a blank window can't be put down to its expiry.
  t.s().messages.timer[kMsgTooSlow] = 10;
  draw_message(t.g(), 132, 60, "TOO SLOW");
  t.f().damage_level = 1;
  update_messages(t.g());
  EXPECT_EQ(test::read_cells(t.m().screen, 132, 61, 14, 3), std::string(14, ' '));
  EXPECT_EQ(t.s().messages.timer[kMsgTooSlow], 10);  // nothing counts down meanwhile
}

TEST(Scenery, TreesPlacedAt63AreRaisedTo64InTheSameFrame) {
  InFlight t;
  t.a().altitude = 500;
  t.a().speed_z = 120;
  t.f().scenery_clock = 1;  // a working frame
  for (int slot = 0; slot < kSceneryObjects; ++slot) {
    scenery_and_ground_fire(t.g());
    EXPECT_EQ(t.s().world.objects[slot].obj_altitude, 63);
    altitude_switch(t.g());
    const WorldObject& o = t.s().world.objects[slot];
    EXPECT_EQ(o.obj_altitude, 64);
    EXPECT_EQ(o.shape, slot < 4 ? 7 : 8);
    EXPECT_EQ(o.state, 1);
    // Ahead along the last step, 64 steps out, scattered by up to 2499 on each axis.
    const int32_t dz = static_cast<int32_t>(o.z - t.a().pos_z) - 120 * 64;
    // Positions are unsigned, so the difference is cast to signed to allow for a tree on either
    // side of the jet. There is no sideways speed here, so the scatter is centred on the jet's own
    // x.
    const int32_t dx = static_cast<int32_t>(o.x - t.a().pos_x);
    EXPECT_LT(std::abs(dz), 2500);
    EXPECT_LT(std::abs(dx), 2500);
    scenery_and_ground_fire(t.g());  // the idle frame between two working frames
  }
  EXPECT_EQ(t.f().scenery_slot, 0);
}

TEST(Scenery, AnObjectStillAheadIsLeftAndTheTurnWaitsOnIt) {
  InFlight t;
  t.a().altitude = 500;
  t.f().scenery_clock = 1;
  t.f().scenery_slot = 3;
  ViewPoint& v = t.s().world_work.camera[3];
  v.forward = {900, 0};
  const WorldObject before = t.s().world.objects[3];
  scenery_step(t.g());
  // Slots are served strictly in turn, so one object still ahead holds up the re-placing of all
  // those after it.
  EXPECT_EQ(t.f().scenery_slot, 3);
  EXPECT_EQ(t.s().world.objects[3].z, before.z);
  v.forward.sign = kViewNegative;  // now behind: re-placed
  scenery_step(t.g());
  EXPECT_EQ(t.f().scenery_slot, 4);
  EXPECT_NE(t.s().world.objects[3].z, before.z);
}

TEST(Scenery, AboveTheCloudsCloudsAreLaidCloseAboveTheJet) {
  InFlight t;
  t.a().altitude = 12000;
  t.a().speed_x = 200;
  t.a().speed_x_negative = 0xFF;  // flying west
  for (int i = 0; i < kSceneryObjects; ++i) scenery_step(t.g());
  altitude_switch(t.g());
  for (int slot = 0; slot < kSceneryObjects; ++slot) {
    const WorldObject& o = t.s().world.objects[slot];
    EXPECT_EQ(o.shape, 14);
    EXPECT_GT(o.obj_altitude, 12000);
    EXPECT_LT(o.obj_altitude, 12100);
    // Clouds are laid four steps ahead, not 64 as trees are: 4 * 200 = 800 to the west, so adding
    // 800 centres the scatter on zero.
    EXPECT_LT(std::abs(static_cast<int32_t>(o.x - t.a().pos_x) + 800), 2500);
  }
}

TEST(AltitudeSwitch, GroundWorldBelowTheCloudsFightersAbove) {
  for (const uint16_t altitude : {9999, 10000}) {
    InFlight t;
    t.a().altitude = altitude;
    const bool high = altitude >= 10000;
    altitude_switch(t.g());
    const ObjectTable& o = t.s().world.objects;
    for (int slot : {8, 11, 21, 27, 28, 39}) EXPECT_EQ((o[slot].state & kStateHidden) != 0, high);
    for (int slot : {15, 16, 17}) EXPECT_EQ((o[slot].state & kStateHidden) != 0, !high);
    EXPECT_EQ(o[7].shape, high ? 14 : 8);
    EXPECT_EQ(o[12].state & kStateHidden, 0);  // the enemy base is always shown
    // Hit points survive the switch both ways.
    altitude_switch(t.g());
    // The hidden flag shares the state value with the hit points, so the switch must change the
    // flag alone.
    EXPECT_EQ(o[28].state & kHitPoints, 3);
  }
}

TEST(LaunchSequence, SixteenPicturesThenTheMissileFlies) {
  for (const uint8_t left : {1, 0}) {
    InFlight t;
    t.a().missiles = left;
    t.f().launch_step = 1;
    std::memset(&t.g().view, 0, sizeof(ViewBuffer));
    draw_cockpit_sequences(t.g());
    // The first picture is near the right edge for the first missile, the left for the last.
    int right = 0, left_side = 0;
    for (int y = 40; y < 90; ++y)
      for (int b = 0; b < 80; ++b)
        if (t.g().view.row(y)[b] != 0) (b >= 40 ? right : left_side)++;
    EXPECT_GT(left ? right : left_side, 0);
    EXPECT_EQ(left ? left_side : right, 0);
    // Together with the draw above, these 14 make 15, taking the step from 1 to 16. The sixteenth
    // draw ends the sequence and sets the missile flying.
    for (int i = 1; i < 15; ++i) draw_cockpit_sequences(t.g());
    EXPECT_EQ(t.f().launch_step, 16);
    EXPECT_EQ(t.s().weapons.missile_flight, 0);
    draw_cockpit_sequences(t.g());
    EXPECT_EQ(t.f().launch_step, 0);
    EXPECT_EQ(t.s().weapons.missile_flight, 255);
  }
}

}  // namespace
}  // namespace vex
