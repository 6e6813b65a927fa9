// Mountain terrain.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct TerrainState {};

void draw_terrain(Game& g);
void place_mountains(Game& g);

}  // namespace vex
