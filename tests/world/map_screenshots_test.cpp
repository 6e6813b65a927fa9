// The panel map, the radar and the lock box in flight, checked on the screen; the pictures are
// also written for looking at when VEX_SCREENSHOT_DIR names a directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fixture.h"
#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/render/draw2d.h"
#include "vex/shell/spine.h"

namespace vex {
namespace {

struct Shots : test::TestGame {
  std::string dir;
  Shots() {
    const char* d = std::getenv("VEX_SCREENSHOT_DIR");
    if (d) dir = d;
    display_detect(g());
    display_init(g());
    s().menu.sim_type = kSimCombatPractice;  // airborne at 16,000, flying north
    new_game_setup(g());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(run_frame_steps(g()));
  }
  void shot(const char* name) {
    if (!dir.empty()) {
      EXPECT_TRUE(m().write_screenshot(dir + "/" + name)) << name;
    }
  }
  int lit(int x, int from, int to) {
    int n = 0;
    for (int y = from; y <= to; ++y) n += screen_pixel(m().screen, x, y) != 0;
    return n;
  }
  std::vector<uint8_t> view() { return {g().view.even_bank, g().view.even_bank + kViewBankBytes}; }
};

TEST(MapScreenshots, MapRadarAndLock) {
  Shots t;
  GameState& s = t.s();
  // Over the home block, past the site and the tanks.
  s.aircraft.pos_x = 20000;
  s.aircraft.pos_z = 20000;
  s.world_work.block_surveyed = 1;
  t.frames(50);
  // An enemy missile below and ahead, a fighter above and to the right.
  s.weapons.enemy_missile_life = 250;
  WorldObject& missile = s.world.objects[kSlotEnemyMissile];
  WorldObject& fighter = s.world.objects[17];
  for (int i = 0; i < 30; ++i) {
    missile.x = s.aircraft.pos_x - 3000;
    missile.z = s.aircraft.pos_z + 9000;
    missile.obj_altitude = static_cast<uint16_t>(s.aircraft.altitude - 2500);
    fighter.x = s.aircraft.pos_x + 10000;
    fighter.z = s.aircraft.pos_z + 6000 + 200 * i;
    fighter.obj_altitude = static_cast<uint16_t>(s.aircraft.altitude + 3000);
    t.frames(1);
  }
  t.shot("map-radar.png");
  // The missile ahead of the aircraft (less than 2048 to the side: in the blip's column).
  EXPECT_LT(s.radar_map.missile_blip.y, 163);
  EXPECT_EQ(screen_pixel(t.m().screen, s.radar_map.missile_blip.x, s.radar_map.missile_blip.y), 1);
  // The fighter 3000 above: its bar 10 scanlines up; the missile 2500 below: 8 scanlines up
  // (the aircraft is the higher one); the fighter's blip ahead and to the right, the aircraft's
  // dot on the map.
  EXPECT_EQ(t.lit(291, 146, 161), 10);
  EXPECT_EQ(t.lit(291, 163, 178), 0);
  EXPECT_EQ(t.lit(249, 146, 161), 8);
  EXPECT_EQ(t.lit(249, 163, 178), 0);
  EXPECT_EQ(screen_pixel(t.m().screen, s.radar_map.fighter_blip.x, s.radar_map.fighter_blip.y), 2);
  EXPECT_LT(s.radar_map.fighter_blip.y, 165);  // ahead
  EXPECT_GT(s.radar_map.fighter_blip.x, 270);  // to the right
  EXPECT_EQ(screen_pixel(t.m().screen, 96 + s.radar_map.player_mx, 121 + s.radar_map.player_my), 3);
  // A fighter dead ahead: locked, then armed.
  s.weapons.enemy_missile_life = 0;
  int lift = 0;  // keeps the fighter on the boresight as the nose moves
  for (int i = 0; i < 30; ++i) {
    WorldObject& f = s.world.objects[16];
    f.x = s.aircraft.pos_x;
    f.z = s.aircraft.pos_z + 9000;
    const int16_t sy = s.world_work.screen[16].sy;
    if (sy != kNotProjected) lift -= sy * 12;
    f.obj_altitude = static_cast<uint16_t>(s.aircraft.altitude - lift);
    t.frames(1);
  }
  EXPECT_EQ(s.radar_map.lock_countdown, kLocked)
      << s.world_work.screen[16].sy << " " << s.world_work.screen[16].sx << " " << s.aircraft.pitch
      << " " << s.aircraft.roll << " " << s.aircraft.heading << " " << s.aircraft.altitude;
  t.shot("lock-unarmed.png");
  const std::vector<uint8_t> unarmed = t.view();
  s.keyboard.key_state[kKey9] = 0xFF;
  t.frames(1);
  s.keyboard.key_state[kKey9] = 0;
  t.shot("lock-armed.png");
  EXPECT_EQ(s.controls.latches.missile_armed, 1);
  EXPECT_EQ(s.radar_map.lock_countdown, kLocked);
  EXPECT_NE(t.view(), unarmed);  // the armed lock box
}

}  // namespace
}  // namespace vex
