// Whole frames in the game's own order (controls, the map step, flight, the view with the
// object pass, lock-on and the site step, the panel), on a headless machine: the map, the
// lock-on and the site actions as a player meets them.
#include <gtest/gtest.h>

#include "tests/fixture.h"
#include "vex/game.h"
#include "vex/render/draw2d.h"
#include "vex/shell/spine.h"
#include "vex/world/objects.h"

namespace vex {
namespace {

struct Flight : test::TestGame {
  explicit Flight(bool combat_practice) {
    if (combat_practice) s().menu.sim_type = kSimCombatPractice;
    new_game_setup(g());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(run_frame_steps(g()));
  }
  // A key held for one frame.
  void press(uint8_t key) {
    s().keyboard.key_state[key] = 0xFF;
    frames(1);
    s().keyboard.key_state[key] = 0;
    frames(1);
  }
  int trail_entries() const {
    int n = 0;
    for (const TrailPoint& p : game->s.world.trail) n += p.x2 != 0 || p.y != 0;
    return n;
  }
  uint8_t pixel(int x, int y) const { return screen_pixel(machine->screen, x, y); }
};

TEST(MapEndToEnd, TrailGrowsBlockLineClearsAndKey6Clears) {
  Flight f(true);  // airborne at 16,000, flying north from (65536, 0)
  f.frames(40);
  const int grown = f.trail_entries();
  EXPECT_GE(grown, 19);
  EXPECT_LE(grown, 20);
  const RadarMapState& r = f.s().radar_map;
  EXPECT_EQ(f.pixel(96 + r.player_mx, 121 + r.player_my), 3);
  // Key 6 clears the map and the trail.
  f.press(kKey6);
  EXPECT_LE(f.trail_entries(), 1);
  EXPECT_GT(f.s().messages.timer[kMsgBlock], 0);
  // Across the block line at z = 65536: a new block row, a cleared map, new SAM sites.
  f.s().aircraft.pos_z = 65536 - 200;
  f.frames(30);
  EXPECT_EQ(f.s().world_work.current_block_row, 1);
  EXPECT_EQ(f.s().world.objects[21].z, kSamLayoutTable[1][0].z + 65536);
  EXPECT_LE(f.trail_entries(), 15);
}

// A fighter kept dead ahead in COMBAT PRACTICE is locked after ten frames in the window.
TEST(MapEndToEnd, FighterAheadIsLocked) {
  Flight f(true);
  GameState& s = f.s();
  for (int i = 0; i < 12 && s.radar_map.lock_countdown != kLocked; ++i) {
    WorldObject& fighter = s.world.objects[16];
    fighter.x = s.aircraft.pos_x;
    fighter.z = s.aircraft.pos_z + 15000;
    fighter.obj_altitude = s.aircraft.altitude;
    f.frames(1);
  }
  EXPECT_EQ(s.radar_map.lock_countdown, kLocked);
  EXPECT_EQ(s.radar_map.lock_target, 16);
  EXPECT_GT(s.messages.timer[kMsgTargetAquired], 30);
  // Key 9 arms the missile: the armed box is drawn round the fighter at the boresight.
  s.keyboard.key_state[kKey9] = 0xFF;
  f.frames(1);
  s.keyboard.key_state[kKey9] = 0;
  EXPECT_EQ(s.controls.latches.missile_armed, 1);
  int dark = 0;
  for (int x = 130; x < 190; ++x) dark += f.pixel(x, s.world_work.screen[16].sy + 50 - 6) == 0;
  EXPECT_GT(dark, 30);  // the box's top edge
  // Turned away, the lock is lost.
  s.world.objects[16].x += 12000;
  f.frames(1);
  EXPECT_EQ(s.radar_map.lock_countdown, 10);
  EXPECT_EQ(s.controls.latches.missile_armed, 0);
}

TEST(MapEndToEnd, SelectAndSteerToASite) {
  Flight f(true);
  GameState& s = f.s();
  f.press(kKey8);  // "SELECT GS"
  f.press(kKeyW);  // site 1
  EXPECT_EQ(s.controls.site_selector, 11);
  EXPECT_EQ(s.controls.modes.site_steering, 1);
  EXPECT_EQ(s.radar_map.displayed_site, 1);
  EXPECT_EQ(s.world.objects[kSlotMarkerPoint].x, 14336u);
  EXPECT_EQ(s.world.objects[kSlotMarkerPoint].z, 145408u);
  EXPECT_EQ(s.messages.timer[kMsgOverGs], 0);
  // Over the site the cue says so; key 0 ends the steering.
  s.aircraft.pos_x = 14336;
  s.aircraft.pos_z = 145408 - 3000;
  f.frames(1);
  EXPECT_GT(s.messages.timer[kMsgOverGs], 0);
  f.press(kKey0);
  EXPECT_EQ(s.controls.modes.site_steering, 0);
}

TEST(MapEndToEnd, SetASiteOnTheGroundThenFindItFromTheAir) {
  Flight f(false);  // on the home site
  GameState& s = f.s();
  f.press(kKeyR);  // site 3 comes to the home base
  EXPECT_EQ(s.world.landing_sites[3].x, 12288u);
  EXPECT_EQ(s.world.landing_sites[3].z, 36864u);
  // (133120 + 108544) >> 10 frames, less the one frame that has passed once the resupply
  // countdown runs
  EXPECT_LE(s.weapons.resupply_countdown, 236);
  EXPECT_GE(s.weapons.resupply_countdown, 235);
  EXPECT_EQ(s.controls.modes.site_steering, 0);
  // Off in the air, R shows the site where it now is.
  s.flight.on_ground = 0;
  s.aircraft.altitude = 3000;
  s.aircraft.pos_x = 60000;
  f.press(kKeyR);
  EXPECT_EQ(s.controls.modes.site_steering, 1);
  EXPECT_EQ(s.radar_map.displayed_site, 3);
  EXPECT_EQ(s.world.objects[kSlotMarkerPoint].x, 12288u);
  EXPECT_EQ(s.messages.timer[kMsgOverGs], 0);
}

}  // namespace
}  // namespace vex
