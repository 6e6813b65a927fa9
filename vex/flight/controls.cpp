#include "vex/flight/controls.h"

#include "vex/shell/game.h"

namespace vex {

void map_controls(Game& /*g*/) {}
void reset_weapon_modes(Game& /*g*/) {}
void controls_clear_latches(Game& /*g*/) {}
void controls_start_values(Game& /*g*/) {}

}  // namespace vex
