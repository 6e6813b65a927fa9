// World objects: the object table, landing sites, blocks and SAM layouts.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct WorldObject {
  uint32_t x, z;
  uint16_t obj_altitude, aux, shape, state;
};
struct LandingSite {
  uint32_t x, z;
};
struct WorldState {
  LandingSite landing_sites[4];
  WorldObject objects[50];
};
struct WorldWork {
  int16_t current_block_col = 0, current_block_row = 0;
};

void restore_world(Game& g);
void objects_reset(Game& g);
void lay_out_sams(Game& g);
void object_pass(Game& g);
// Start values of a new game: enemy block 0,0, marker blink 0, next tank 39, map refresh flags 1,1.
void world_start_values(Game& g);

}  // namespace vex
