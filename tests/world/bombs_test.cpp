// The bombs: the impact prediction, the sight, the fall with its flash and the impact test.
#include <gtest/gtest.h>

#include "tests/world/weapons_fixture.h"
#include "vex/render/draw2d.h"
#include "vex/world/weapons.h"
#include "vex/world/weapons_steps.h"

namespace vex {
namespace {

using Bombs = test::Weapons;

// Each coordinate is a multiple of 65536, the side of a square, plus a local part. With local
// parts of 1000 and 2000, a throw of 6250 west or south ends in the neighbouring square.
constexpr uint32_t kX = 0x40000 + 1000, kZ = 0x60000 + 2000;

// Sets the reference release that the throw of 6250 belongs to; tests then change single values.
// The speed has its whole units in the high byte.
void level_release(GameState& s, uint16_t heading) {
  OwnAircraft& a = s.aircraft;
  a.pos_x = kX;
  a.pos_z = kZ;
  a.altitude = 2000;
  a.pitch = 0;
  a.roll = 0;
  a.speed = 100 << 8;
  a.heading = heading;
}

TEST_F(Bombs, LevelReleaseAt2000AndSpeed100Lands6250Ahead) {
  struct Case {
    uint16_t heading;
    int32_t dx, dz;
  };
  // Headings divide a full turn into 65536: 0 points along +z and 0x4000, a quarter turn, along
  // +x. Negative throws are cast to unsigned, and the addition wraps to the right coordinate.
  for (const Case c :
       {Case{0, 0, 6250}, Case{0x4000, 6250, 0}, Case{0x8000, 0, -6250}, Case{0xC000, -6250, 0}}) {
    level_release(s(), c.heading);
    predict_impact(t.g());
    EXPECT_EQ(s().weapons.impact_x, kX + static_cast<uint32_t>(c.dx)) << c.heading;
    EXPECT_EQ(s().weapons.impact_z, kZ + static_cast<uint32_t>(c.dz)) << c.heading;
    EXPECT_EQ(obj(kSlotMarkerPoint).x, s().weapons.impact_x);
    EXPECT_EQ(obj(kSlotMarkerPoint).z, s().weapons.impact_z);
    EXPECT_EQ(s().controls.modes.bomb_aim_shown, 1);
  }
}

// With heading 0 the whole throw lies on z, so one difference measures it. It is unsigned: a point
// behind the aircraft would become a huge number and fail the dive check.
TEST_F(Bombs, DivingShortensAndClimbingLengthensTheThrow) {
  level_release(s(), 0);
  s().aircraft.pitch = 64;  // nose down
  predict_impact(t.g());
  const uint32_t dive = s().weapons.impact_z - kZ;
  s().aircraft.pitch = -64;
  predict_impact(t.g());
  const uint32_t climb = s().weapons.impact_z - kZ;
  EXPECT_LT(dive, 6250u);
  EXPECT_GT(climb, 6250u);
}

// Level flight, heading north: the point moves further ahead the higher and the faster the
// aircraft flies, and never behind it; past altitude x speed 262,144 it stays at its
// farthest, 8,191 ahead (32,767 / 4).
TEST_F(Bombs, ThePointOnlyMovesFurtherAheadHighAndFast) {
  struct Case {
    uint16_t altitude, speed;
    int32_t ahead;
  };
  const Case pinned[] = {
      {2000, 100, 6250},   // 250 x 100 / 4
      {2600, 100, 8125},   // below the limit: 325 x 100 / 4
      {2616, 100, 8175},   // 327 x 100 / 4
      {2630, 100, 8191},   // 328 x 100 = 32,800: held
      {2600, 150, 8191},   // 325 x 150 = 48,750: held
      {30000, 250, 8191},  // far past it
  };
  for (const Case& c : pinned) {
    level_release(s(), 0);
    s().aircraft.altitude = c.altitude;
    s().aircraft.speed = static_cast<uint16_t>(c.speed << 8);
    predict_impact(t.g());
    EXPECT_EQ(static_cast<int32_t>(s().weapons.impact_z - kZ), c.ahead)
        << c.altitude << " at " << c.speed;
  }
  for (uint16_t speed : {20, 60, 100, 150, 200, 250}) {
    int32_t last = 0;
    for (uint32_t altitude = 100; altitude <= 32000; altitude += 100) {
      level_release(s(), 0);
      s().aircraft.altitude = static_cast<uint16_t>(altitude);
      s().aircraft.speed = static_cast<uint16_t>(speed << 8);
      predict_impact(t.g());
      const int32_t ahead = static_cast<int32_t>(s().weapons.impact_z - kZ);
      ASSERT_GE(ahead, last) << altitude << " at " << speed;
      ASSERT_LE(ahead, 8191);
      last = ahead;
    }
  }
}

// The limit shows in the high byte of the roll: 63 << 8 is about 88.6 degrees and is refused,
// while one unit less is accepted. The high byte 191 is refused as well, close to 270 degrees.
TEST_F(Bombs, NoPredictionWhenBankedPastAbout89Degrees) {
  for (int16_t roll : {static_cast<int16_t>(63 << 8), static_cast<int16_t>(191 << 8 | 255)}) {
    SetUp();
    level_release(s(), 0);
    s().aircraft.roll = roll;
    predict_impact(t.g());
    EXPECT_EQ(s().weapons.impact_z, 0u) << roll;
    EXPECT_EQ(s().controls.modes.bomb_aim_shown, 0) << roll;
  }
  // No SetUp here: the flag was just seen to be 0, so a 1 must come from this call.
  level_release(s(), 0);
  s().aircraft.roll = static_cast<int16_t>(62 << 8 | 255);
  predict_impact(t.g());
  EXPECT_EQ(s().controls.modes.bomb_aim_shown, 1);
}

// The sight's end is the screen point added to the view's middle (160, 50), so (20, 10) gives
// (180, 60). The offsets are held to 68 either way across, 48 up and 44 down: (-70, -50) becomes
// (-68, -48) and ends at (92, 2).
TEST_F(Bombs, SightEndStaysInTheMiddleOfTheView) {
  struct Case {
    int16_t sx, sy;
    int x, y;
  };
  // Far off-screen points (a wild prediction in a steep dive) are held at the clamps.
  for (const Case c : {Case{20, 10, 180, 60}, Case{-16383, 16383, 92, 94},
                       Case{16383, -16383, 228, 2}, Case{-70, -50, 92, 2}}) {
    SetUp();
    s().world_work.screen[kSlotMarkerPoint] = {c.sy, c.sx};
    // A background of 3 tells drawn pixels, which are 0, from untouched ones. The bar reaches 5
    // pixels to each side, so the sixth must still be 3.
    for (int y = 0; y < kViewLines; ++y)
      for (int x = 0; x < kScreenWidth; ++x) set_view_pixel(t.g().view, x, y, 3);
    bomb_sight(t.g());
    EXPECT_EQ(view_pixel(t.g().view, 160, 50), 0) << c.sx;
    EXPECT_EQ(view_pixel(t.g().view, c.x - 5, c.y), 0) << c.sx;
    EXPECT_EQ(view_pixel(t.g().view, c.x + 5, c.y), 0) << c.sx;
    EXPECT_EQ(view_pixel(t.g().view, c.x + 6, c.y), 3) << c.sx;
  }
  // Not projected: straight up to row 35 with its bar.
  SetUp();
  bomb_sight(t.g());
  EXPECT_EQ(view_pixel(t.g().view, 160, 35), 0);
  EXPECT_EQ(view_pixel(t.g().view, 155, 35), 0);
  EXPECT_EQ(view_pixel(t.g().view, 165, 35), 0);
}

TEST_F(Bombs, SteepDiveLowDownGivesAPointOfTheWorld) {
  // The arithmetic overflows here; the prediction and the sight must still be harmless: the
  // point lies within a quarter of the 16-bit throw (8192) of the aircraft, the marker stands
  // on it, and the sight is drawn from the boresight.
  for (int16_t pitch : {255, -256, 200}) {
    for (uint16_t speed : {0xFF00, 0x8000}) {
      for (uint16_t altitude : {64, 100, 65000}) {
        level_release(s(), 0x2000);
        s().aircraft.pitch = pitch;
        s().aircraft.speed = speed;
        s().aircraft.altitude = altitude;
        predict_impact(t.g());
        EXPECT_EQ(s().controls.modes.bomb_aim_shown, 1);
        const int32_t dx = static_cast<int32_t>(s().weapons.impact_x - kX);
        const int32_t dz = static_cast<int32_t>(s().weapons.impact_z - kZ);
        EXPECT_LE(dx < 0 ? -dx : dx, 8192) << pitch << " " << speed << " " << altitude;
        EXPECT_LE(dz < 0 ? -dz : dz, 8192) << pitch << " " << speed << " " << altitude;
        EXPECT_EQ(obj(kSlotMarkerPoint).x, s().weapons.impact_x);
        EXPECT_EQ(obj(kSlotMarkerPoint).z, s().weapons.impact_z);
        set_view_pixel(t.g().view, 160, 50, 3);
        bomb_sight(t.g());
        EXPECT_EQ(view_pixel(t.g().view, 160, 50), 0);
      }
    }
  }
}

TEST_F(Bombs, FallFlashAndImpact) {
  s().controls.modes.bomb_mode = 1;
  s().controls.latches.bomb_timer = 24;
  s().weapons.impact_x = 0x20000 + 5000;
  s().weapons.impact_z = 0x20000 + 5000;
  WorldObject& sam = obj(23);
  // Placed just inside the hit window on both axes, at +2999 and -3000, with state 1 for present.
  sam = {0x20000 + 5000 + 2999, 0x20000 + 5000 - 3000, 64, 0, 4, 1};
  int frames = 0;
  while (s().weapons.impact_delay == 0) {
    bomb_step(t.g());
    ++frames;
  }
  EXPECT_EQ(frames, 21);  // 24 down to 3
  EXPECT_EQ(s().controls.latches.bomb_timer, 3);
  EXPECT_EQ(s().weapons.impact_delay, 8);
  // The delay of 8 holds the hit back: seven steps leave the site standing, and the eighth
  // destroys it and counts the kill.
  for (int k = 7; k >= 1; --k) {
    bomb_step(t.g());
    EXPECT_EQ(s().weapons.impact_delay, k);
    EXPECT_EQ(sam.state, 1);
  }
  bomb_step(t.g());
  EXPECT_EQ(sam.state, 0);
  EXPECT_EQ(s().mission_end.kills_sam_sites, 1);
  EXPECT_EQ(s().messages.timer[kMsgMiss], 0);
}

// On each axis the window runs from -3000, included, to +3000, excluded. An object exactly 65536
// away has the same local part but lies in another square, so it is missed. A miss starts its
// message at 15.
TEST_F(Bombs, ImpactWindowAndFirstPresentObject) {
  struct Case {
    int32_t dx, dz;
    bool hit;
  };
  // Local parts of 40000 keep the whole window inside one square, so the edge cases do not meet a
  // boundary.
  const uint32_t ix = 0x50000 + 40000, iz = 0x70000 + 40000;
  for (const Case c : {Case{2999, -3000, true}, Case{3000, 0, false}, Case{0, -3001, false},
                       Case{-65536, 0, false}}) {
    SetUp();
    s().weapons.impact_x = ix;
    s().weapons.impact_z = iz;
    obj(35) = {ix + static_cast<uint32_t>(c.dx), iz + static_cast<uint32_t>(c.dz), 64, 0, 5, 2};
    bomb_impact_test(t.g());
    EXPECT_EQ(obj(35).state, c.hit ? 0 : 2) << c.dx << "," << c.dz;
    EXPECT_EQ(s().mission_end.kills_tanks, c.hit ? 1 : 0);
    EXPECT_EQ(s().messages.timer[kMsgMiss], c.hit ? 0 : 15);
  }
  // Across a square boundary the local parts do not wrap round: 100 east of the boundary is
  // not near a point 100 west of it.
  SetUp();
  // The points are 200 apart, but their local parts are 65436 and 100. A difference cut to 16 bits
  // would wrap to 200 and report a hit.
  s().weapons.impact_x = 0x60000 - 100;
  s().weapons.impact_z = iz;
  obj(35) = {0x60000 + 100, iz, 64, 0, 5, 2};
  bomb_impact_test(t.g());
  EXPECT_EQ(obj(35).state, 2);
  // A fighter under the bomb is destroyed, neither counted nor brought back.
  SetUp();
  s().weapons.impact_x = ix;
  s().weapons.impact_z = iz;
  // Directly on the impact point but 5000 up: the altitude does not save it.
  obj(16) = {ix, iz, 5000, 0, 3, 3};
  bomb_impact_test(t.g());
  // State 0 also shows that no respawn followed, since that would have set a nonzero state again.
  EXPECT_EQ(obj(16).state, 0);
  EXPECT_EQ(s().mission_end.kills_aircraft, 0);
}

}  // namespace
}  // namespace vex
