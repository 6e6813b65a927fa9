// Enemy fighters: three of them patrol towards the player's block, manoeuvre at random in
// front of the player, and pursue from behind and fire the enemy missile. They fly on a coarse
// table-driven velocity, not on the player's flight model.
#pragma once

#include <cstdint>

#include "vex/flight/fighters_state.h"

namespace vex {

struct Game;

void reset_fighters(Game& g);
void fly_fighters(Game& g);
// Start values of a new game: the fighters' missile-launch timer 286.
void fighters_start_values(Game& g);

// The combat world's random generator: steps world_seed and gives a value in [lo, hi).
uint16_t world_random(Game& g, uint16_t lo, uint16_t hi);

}  // namespace vex
