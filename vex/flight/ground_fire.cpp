#include "vex/flight/ground_fire.h"

namespace vex {

void tank_fire_reset(Game& /*g*/) {}
void incoming_fire_check(Game& /*g*/) {}
void scenery_and_ground_fire(Game& /*g*/) {}
void altitude_switch(Game& /*g*/) {}
void draw_cockpit_sequences(Game& /*g*/) {}
void ground_fire_start_values(Game& /*g*/) {}

}  // namespace vex
