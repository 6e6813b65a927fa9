#include "vex/world/weapons.h"

#include "vex/game.h"
#include "vex/render/draw2d.h"
#include "vex/world/radar_map.h"

namespace vex {

// For now only the ground-site actions and the sight cue of the weapons step: the gun, the
// bombs, the resupply and the countermeasures join it with the weapons.
void weapons_step(Game& g) {
  ControlState& c = g.s.controls;
  if (c.modes.bomb_mode != 1) {
    if (c.site_selector < 4) {
      site_action(g);
      c.site_selector = static_cast<uint8_t>(c.site_selector + 10);
    } else if (c.modes.site_steering == 1) {
      site_steering_step(g);
    }
  }
  enemy_in_sight_step(g);
}
void own_missile_step(Game& /*g*/) {}
void missile_reset(Game& /*g*/) {}
void tracer_reset(Game& /*g*/) {}
void enemy_missile_step(Game& /*g*/) {}

void weapons_start_values(Game& g) {
  g.s.weapons.enemy_missile_life = 0;
  g.s.weapons.enemy_guidance = kGuidanceRadar;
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
  int error = 2 * minor - major;
  int x = x0;
  int y = y0;
  for (int i = 0; i <= major; ++i) {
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
