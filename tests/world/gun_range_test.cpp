// The gun's range by altitude: below 10,000 an object must be nearer than 12,000 ahead, from
// 10,000 up nearer than 20,000.
#include <gtest/gtest.h>

#include "tests/world/weapons_fixture.h"
#include "vex/world/weapons_steps.h"

namespace vex {
namespace {

using GunRange = test::Weapons;

TEST_F(GunRange, TheRangeChangesAtTenThousand) {
  struct Case {
    uint16_t altitude, forward;
    bool hit;
  } cases[] = {
      {9999, 11999, true},   {9999, 12000, false}, {10000, 12000, true}, {10000, 19999, true},
      {10000, 20000, false}, {30000, 19999, true}, {64, 11999, true},
  };
  for (const Case& c : cases) {
    SetUp();
    s().aircraft.altitude = c.altitude;
    seen(30, 0, 0, c.forward);
    obj(30).state = 3;
    gun_hit_test(t.g());
    EXPECT_EQ(obj(30).state, c.hit ? 2 : 3) << c.altitude << " " << c.forward;
    EXPECT_EQ(s().messages.timer[kMsgMiss], c.hit ? 0 : 15) << c.altitude << " " << c.forward;
  }
}

}  // namespace
}  // namespace vex
