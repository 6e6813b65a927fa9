// Enemy behaviour: tanks, tank groups, SAM sites.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct EnemyState {
  uint8_t next_tank;  // slot of the next tank to move
};

void tank_step(Game& g);
void sam_step(Game& g);
void threat_reset(Game& g);
// Start values of a new game: SAM lock-on and launch countdowns 100, 100.
void enemy_start_values(Game& g);

}  // namespace vex
