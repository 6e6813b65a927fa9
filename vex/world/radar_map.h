// Panel map, radar and targeting.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct RadarMapState {
  uint8_t blink_phase;       // 0/1: landing-site symbols, site markers in the view, lock box
  uint8_t map_just_cleared;  // 1 from a map clear to the end of that frame's map step
};

void map_step(Game& g);
void lock_step(Game& g);
void clear_map(Game& g);

}  // namespace vex
