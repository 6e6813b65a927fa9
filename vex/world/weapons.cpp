#include "vex/world/weapons.h"

#include "vex/game.h"
#include "vex/render/draw2d.h"
#include "vex/render/sprites.h"
#include "vex/world/radar_map.h"
#include "vex/world/weapons_steps.h"

namespace vex {

void weapons_step(Game& g) {
  ControlState& c = g.s.controls;
  resupply_step(g);
  if (c.modes.bomb_mode == 1) {
    if (c.modes.bomb_aim_shown == 1) bomb_sight(g);
    bomb_step(g);
  } else if (c.site_selector < 4) {
    site_action(g);
    // Adding 10 turns 0..3 into 10..13, so a selection acts once and later steps can reach the
    // steering branch.
    c.site_selector = static_cast<uint8_t>(c.site_selector + 10);
  } else if (c.modes.site_steering == 1) {
    site_steering_step(g);
  }
  tracer_step(g);
  countermeasure_step(g);
  // With no bombs left, the mode still holds until bomb_timer is 0, so bomb_step keeps running.
  if (c.latches.bomb_timer == 0 && g.s.aircraft.bombs == 0) c.modes.bomb_mode = 0;
  enemy_in_sight_step(g);
}

void missile_reset(Game& g) {
  GameState& s = g.s;
  s.weapons.missile_flight = 0;
  s.weapons.missile_target = 0;
  s.radar_map.lock_target = 0;
  s.radar_map.lock_countdown = kLockCountdownStart;
  s.messages.timer[kMsgTargetAquired] = 0;
  s.ground_fire.incoming_x = kIncomingCentre;
  clear_sprite_object(g);
}

void tracer_reset(Game& g) {
  WeaponState& w = g.s.weapons;
  w.tracer_x0 = 0;
  w.tracer_y0 = 0;
  w.tracer_x1 = 0;
  w.tracer_y1 = 0;
  w.tracer_size = 0;
}

void weapons_start_values(Game& g) {
  WeaponState& w = g.s.weapons;
  w.enemy_missile_life = 0;
  w.enemy_guidance = kGuidanceRadar;
  // No bomb impact under way: a flash left running would keep the next mission's view white
  // and then strike at the last mission's point.
  w.impact_delay = 0;
  w.impact_x = 0;
  w.impact_z = 0;
}

// Bresenham: step along the longer axis, taking the diagonal step when the error term is not
// negative. Points outside the view window are skipped.
void clear_line_in_view(Game& g, int x0, int y0, int x1, int y1) {
  const int ax = x1 > x0 ? x1 - x0 : x0 - x1;
  const int ay = y1 > y0 ? y1 - y0 : y0 - y1;
  const int sx = x1 > x0 ? 1 : -1;
  const int sy = y1 > y0 ? 1 : -1;
  const bool x_major = ax >= ay;
  const int major = x_major ? ax : ay;
  const int minor = x_major ? ay : ax;
  // From (160, 50) to (228, 20), major is 68 and minor 30: error starts at -8, a straight step
  // makes it 52, then a diagonal one -24.
  int error = 2 * minor - major;
  int x = x0;
  int y = y0;
  for (int i = 0; i <= major; ++i) {
    // Clipping tests each pixel while the walk continues, so a line may leave the view and
    // re-enter.
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kViewLines) set_view_pixel(g.view, x, y, 0);
    if (error >= 0) {
      x += sx;
      y += sy;
      error += 2 * minor - 2 * major;
    } else {
      if (x_major) {
        x += sx;
      } else {
        y += sy;
      }
      error += 2 * minor;
    }
  }
}

}  // namespace vex
