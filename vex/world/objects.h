// World objects: the object table, landing sites, blocks and SAM layouts.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct WorldState {};
struct WorldWork {};

void restore_world(Game& g);
void objects_reset(Game& g);
void lay_out_sams(Game& g);
void object_pass(Game& g);
// Start values of a new game: enemy block 0,0, marker blink 0, next tank 39, map refresh flags 1,1.
void world_start_values(Game& g);

}  // namespace vex
