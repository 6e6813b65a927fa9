// Ground fire, incoming fire and scenery around the aircraft.
#pragma once

#include <cstdint>

#include "vex/flight/ground_fire_state.h"

namespace vex {

struct Game;

void tank_fire_reset(Game& g);
void incoming_fire_check(Game& g);
void scenery_and_ground_fire(Game& g);
void altitude_switch(Game& g);
void draw_cockpit_sequences(Game& g);
// Start values of a new game: hits taken 0, tank-fire timers 30 and 20.
void ground_fire_start_values(Game& g);

}  // namespace vex
