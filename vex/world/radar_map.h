// Panel map, radar and targeting.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct RadarMapState {};

void map_step(Game& g);
void lock_step(Game& g);

}  // namespace vex
