// Ground fire, incoming fire and the scenery around the aircraft: trees and clouds that follow
// the jet, tanks that shoot at a low flyer, shots that come in at altitude, and the hits they
// leave on four damage lamps.
#pragma once

#include <cstdint>

#include "vex/flight/ground_fire_state.h"

namespace vex {

struct Game;

// Each new game: every counter 0, then fire interval 10, incoming timer 1400, shots 5 (the
// shell's start values then overwrite three of them).
void reset_ground_fire(Game& g);
// Start values of a new game: hits taken 0, tank-fire timers 30 and 20.
void ground_fire_start_values(Game& g);

// One more hit: its damage lamp lights, and the fourth ends the mission ("ENEMY FIRE").
void take_hit(Game& g);
// Damage lamp n (1..4) at the bottom right of the panel, its two colours exchanged.
void toggle_damage_lamp(Game& g, int n);

void incoming_fire_check(Game& g);
void scenery_and_ground_fire(Game& g);
void altitude_switch(Game& g);
// The missile-launch and incoming-shot picture sequences, drawn over the scene.
void draw_cockpit_sequences(Game& g);

// The two halves of a working frame of scenery_and_ground_fire.
void scenery_step(Game& g);
void ground_fire_step(Game& g);

}  // namespace vex
