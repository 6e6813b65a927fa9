// The weapons step's order: the bomb work or the site work, then the gun and the dispensers,
// and the return to the gun when the last bomb has fallen.
#include <gtest/gtest.h>

#include "tests/world/weapons_fixture.h"
#include "vex/world/weapons.h"

namespace vex {
namespace {

using WeaponsStep = test::Weapons;

TEST_F(WeaponsStep, BombModeEndsOnlyWhenTheLastBombHasFallen) {
  struct Case {
    uint8_t bombs, bomb_timer, impact_delay;
    uint8_t mode_after;
  };
  for (const Case c : {Case{0, 0, 0, 0}, Case{1, 0, 0, 1}, Case{0, 10, 0, 1}, Case{0, 3, 5, 1},
                       Case{0, 1, 0, 0}}) {
    SetUp();
    s().aircraft.bombs = c.bombs;
    s().controls.modes.bomb_mode = 1;
    s().controls.latches.bomb_timer = c.bomb_timer;
    s().weapons.impact_delay = c.impact_delay;
    weapons_step(t.g());
    EXPECT_EQ(s().controls.modes.bomb_mode, c.mode_after)
        << int(c.bombs) << " " << int(c.bomb_timer) << " " << int(c.impact_delay);
  }
}

TEST_F(WeaponsStep, BombModeKeepsTheSiteKeysWaiting) {
  s().flight.on_ground = 0;
  s().controls.modes.bomb_mode = 1;
  s().aircraft.bombs = 2;
  s().controls.site_selector = 1;
  weapons_step(t.g());
  EXPECT_EQ(s().controls.site_selector, 1);  // taken once the bombs are put away
  EXPECT_EQ(s().controls.modes.bomb_aim_shown, 1);
  s().controls.modes.bomb_mode = 0;
  weapons_step(t.g());
  EXPECT_EQ(s().controls.site_selector, 11);
  EXPECT_EQ(s().controls.modes.site_steering, 1);
}

TEST_F(WeaponsStep, GunAndDispensersRunInTheSameFrame) {
  s().aircraft.cannon_request = 1;
  s().aircraft.cannon_rounds = 100;
  s().controls.latches.flare_request = 1;
  weapons_step(t.g());
  EXPECT_EQ(s().weapons.tracer_x0, 120);
  EXPECT_EQ(s().weapons.flares_out, 1);
}

}  // namespace
}  // namespace vex
