// Weapons and countermeasures.
#pragma once

#include <cstdint>

#include "vex/world/weapons_state.h"

namespace vex {

struct Game;

void weapons_step(Game& g);
// One step of the enemy missile's flight (run by the SAM sites and the fighters' launch check).
void enemy_missile_step(Game& g);
void own_missile_step(Game& g);
void missile_reset(Game& g);
void tracer_reset(Game& g);
// Start values of a new game: no enemy missile in flight, radar guidance next.
void weapons_start_values(Game& g);
// A line of colour 0 in the view from (x0, y0) to (x1, y1), both included (Bresenham).
void clear_line_in_view(Game& g, int x0, int y0, int x1, int y1);

}  // namespace vex
