// Enemy behaviour: tanks, tank groups, SAM sites.
#pragma once

#include <cstdint>

#include "vex/world/enemy_state.h"

namespace vex {

struct Game;

void tank_step(Game& g);
void sam_step(Game& g);
void threat_reset(Game& g);
// Brings a wholly destroyed tank group back, three squares further north-east.
void respawn_group(Game& g, int group);
// Start values of a new game: SAM lock-on and launch countdowns 100, 100.
void enemy_start_values(Game& g);

}  // namespace vex
