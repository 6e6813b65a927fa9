// Panel map, radar and targeting.
#pragma once

#include <cstdint>

#include "vex/world/radar_map_state.h"

namespace vex {

struct Game;

void map_step(Game& g);
void lock_step(Game& g);
// Clears the panel map (block change, key 6, a counted kill).
void clear_map(Game& g);

}  // namespace vex
