// Ground fire, incoming fire and scenery around the aircraft.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct GroundFireState {
  uint8_t launch_step = 0;   // 0 none; 1..16 = frame of the missile-launch picture sequence
  uint8_t damage_level = 0;  // hits taken, 0..4
};

void tank_fire_reset(Game& g);
void incoming_fire_check(Game& g);
void scenery_and_ground_fire(Game& g);
void altitude_switch(Game& g);
void draw_cockpit_sequences(Game& g);
// Start values of a new game: hits taken 0, tank-fire timers 30 and 20.
void ground_fire_start_values(Game& g);

}  // namespace vex
