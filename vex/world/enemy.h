// Enemy behaviour on the ground: the tanks driving on the landing sites, tank groups and
// fighters coming back after they are destroyed, and the SAM sites launching the enemy
// missile.
#pragma once

#include <cstdint>

#include "vex/world/enemy_state.h"

namespace vex {

struct Game;

// Moves one tank a frame towards its group's landing site (slot 39 first, then down to 28);
// a tank on the home base ends the mission.
void tank_step(Game& g);
// Brings a destroyed tank group back further north-east, then tests the mission objective.
void respawn_group(Game& g, int group);
// Brings a destroyed fighter (slot 15..17) back 3 squares north-east with 3 hit points.
void respawn_fighter(Game& g, int slot);
// The SAM sites of the current block: tracking, lock-on and the launch of the enemy missile.
void sam_step(Game& g);
// At every mission start: no enemy missile, SAM delays 250, heat guidance next.
void threat_reset(Game& g);
// Start values of a new game: SAM lock-on and launch countdowns 100, 100.
void enemy_start_values(Game& g);

}  // namespace vex
