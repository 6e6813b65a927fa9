// The player's missile at the edges of its rules, frame by frame as the missile flies: the
// horizontal hit radius (2000) and the vertical one (300) after the frame's step, the dead band
// (1805) inside which it holds its line, and the one frame it coasts.
#include <gtest/gtest.h>

#include "tests/world/weapons_fixture.h"
#include "vex/world/weapons.h"

namespace vex {
namespace {

using OwnMissileEdges = test::Weapons;

constexpr uint32_t kTx = 5 * 65536 + 30000, kTz = 5 * 65536 + 30000;
constexpr uint16_t kTy = 12000;

TEST_F(OwnMissileEdges, OneFrameFromItsTarget) {
  struct Case {
    int32_t dx, dz, dy;  // missile minus target before the frame
    uint8_t flight;      // frames of flight left before the frame
    int32_t moved_x;     // the missile's move along x this frame
    bool hit;
  } cases[] = {
      {3799, 0, 0, 100, -1800, true},   // 1999 off after the step: a hit
      {3800, 0, 0, 100, -1800, false},  // 2000 off: a miss
      {-3799, 0, 0, 100, 1800, true},
      {-3800, 0, 0, 100, 1800, false},
      {0, 3799, 0, 100, 0, true},
      {0, -3800, 0, 100, 0, false},
      {1804, 0, 700, 100, 0, false},  // inside the dead band: no step
      {1805, 0, 700, 100, -1800, false},
      {-1804, 0, 700, 100, 0, false},
      {-1805, 0, 700, 100, 1800, false},
      {0, 0, 599, 100, 0, true},  // 299 apart after the vertical step
      {0, 0, 600, 100, 0, false},
      {0, 0, -599, 100, 0, true},
      {0, 0, -600, 100, 0, false},
      {1805, 0, 0, 2, 0, false},  // the frame that leaves 1 left: it coasts
      {1805, 0, 0, 3, -1800, true},
  };
  for (const Case& c : cases) {
    SetUp();
    obj(16) = {kTx, kTz, kTy, 0, 3, 3};
    obj(kSlotOwnMissile) = {kTx + static_cast<uint32_t>(c.dx),
                            kTz + static_cast<uint32_t>(c.dz),
                            static_cast<uint16_t>(kTy + c.dy),
                            0,
                            12,
                            0};
    s().weapons.missile_target = 16;
    s().weapons.missile_flight = c.flight;
    own_missile_step(t.g());
    const char* what = c.hit ? "hit" : "miss";
    EXPECT_EQ(static_cast<int32_t>(obj(kSlotOwnMissile).x - (kTx + c.dx)), c.moved_x)
        << c.dx << " " << c.dz << " " << c.dy << " " << int(c.flight);
    EXPECT_EQ(s().mission_end.kills_aircraft, c.hit ? 1 : 0)
        << what << " " << c.dx << " " << c.dz << " " << c.dy << " " << int(c.flight);
    EXPECT_EQ(s().weapons.missile_flight == 0, c.hit) << c.dx << " " << c.dz << " " << c.dy;
  }
}

}  // namespace
}  // namespace vex
