#include "vex/world/weapons.h"

#include "vex/game.h"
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
void weapons_start_values(Game& /*g*/) {}
void clear_line_in_view(Game& /*g*/, int /*x0*/, int /*y0*/, int /*x1*/, int /*y1*/) {}

}  // namespace vex
