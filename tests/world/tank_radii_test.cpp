// The tanks' radii at their edges, as the player sees them: a site's panel lamp, a site sent
// home, the home base lost; and which lamp each tank lights.
#include <gtest/gtest.h>

#include "tests/fixture.h"
#include "vex/render/draw2d.h"
#include "vex/shell/spine.h"
#include "vex/world/enemy.h"

namespace vex {
namespace {

struct TankRadii : ::testing::Test {
  test::TestGame t;
  void SetUp() override { new_game_setup(t.g()); }
  GameState& s() { return t.s(); }
  WorldObject& obj(int slot) { return s().world.objects[slot]; }
  void step_tank(int slot) {
    s().enemy.next_tank_slot = static_cast<uint16_t>(slot);
    tank_step(t.g());
  }
  // The pixels of the lamp of site k (left edges 40, 72, 108, 132 half-pixels, so byte
  // columns 5, 9, 13, 16; four bytes wide, scanlines 191-198), packed into one number.
  uint64_t lamp(int k) {
    static constexpr int kColumn[4] = {5, 9, 13, 16};
    uint64_t v = 0;
    for (int y = 191; y < 199; ++y)
      for (int i = 0; i < 4; ++i) v = v * 131 + t.m().screen[screen_offset(y, kColumn[k] + i)];
    return v;
  }
};

// |d| below 1000 on one axis toggles the lamp; below 67 on both overruns the site.
TEST_F(TankRadii, LampAndArrivalEdges) {
  struct Case {
    int32_t dx, dz;  // the tank's offset from its site before the step
    bool lamp_changes, overrun;
  } cases[] = {
      {999, 5000, true, false},    {1000, 5000, false, false}, {-999, 5000, true, false},
      {-1000, 5000, false, false}, {5000, 999, true, false},   {66, 66, false, true},
      {-66, -66, false, true},     {67, 66, false, false},     {66, -67, false, false},
      {0, 0, false, true},
  };
  for (const Case& c : cases) {
    SetUp();
    const LandingSite site = s().world.landing_sites[1];
    obj(33).x = site.x + static_cast<uint32_t>(c.dx);
    obj(33).z = site.z + static_cast<uint32_t>(c.dz);
    const uint64_t before = lamp(1);
    step_tank(33);
    EXPECT_EQ(lamp(1) != before, c.lamp_changes) << c.dx << " " << c.dz;
    const LandingSite& now = s().world.landing_sites[1];
    EXPECT_EQ(now.x == kHomeBaseX && now.z == kHomeBaseZ, c.overrun) << c.dx << " " << c.dz;
  }
}

// A tank within 68 of the home base on both axes destroys it; 69 off on one axis does not.
TEST_F(TankRadii, HomeBaseEdge) {
  struct Case {
    int32_t dx, dz;
    bool lost;
  } cases[] = {
      {68, 68, true}, {-68, -68, true}, {69, 0, false}, {0, -69, false}, {0, 0, true},
  };
  for (const Case& c : cases) {
    SetUp();
    obj(33).x = kHomeBaseX + static_cast<uint32_t>(c.dx);
    obj(33).z = kHomeBaseZ + static_cast<uint32_t>(c.dz);
    step_tank(33);
    EXPECT_EQ(s().shell.crash_reason == kCrashHomeBase, c.lost) << c.dx << " " << c.dz;
  }
}

// Slots 28-31 drive to site 0, 32-35 to site 1, 36-37 to site 2, 38-39 to site 3: a tank
// near its site lights that site's lamp and no other.
TEST_F(TankRadii, EachTankLightsTheLampOfItsGroupsSite) {
  const int site_of[12] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3};
  for (int m = 0; m < 12; ++m) {
    SetUp();
    const int slot = kSlotTankFirst + m;
    const LandingSite site = s().world.landing_sites[site_of[m]];
    obj(slot).x = site.x + 500;
    obj(slot).z = site.z + 20000;
    uint64_t before[4];
    for (int k = 0; k < 4; ++k) before[k] = lamp(k);
    step_tank(slot);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(lamp(k) != before[k], k == site_of[m]) << "slot " << slot << " lamp " << k;
    // And it drove 65 towards that site on both axes.
    EXPECT_EQ(obj(slot).x, site.x + 500 - 65) << slot;
    EXPECT_EQ(obj(slot).z, site.z + 20000 - 65) << slot;
  }
}

// A tank exactly on its site's line steps away from it (towards negative), as d >= 0 does.
TEST_F(TankRadii, ATankOnTheSitesLineStepsDownwards) {
  const LandingSite site = s().world.landing_sites[2];
  obj(36).x = site.x;
  obj(36).z = site.z + 3000;
  step_tank(36);
  EXPECT_EQ(obj(36).x, site.x - 65);
  EXPECT_EQ(obj(36).z, site.z + 3000 - 65);
}

}  // namespace
}  // namespace vex
