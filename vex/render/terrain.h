// Mountain terrain: the pair of pyramids at the grid corner ahead of the aircraft.
//
// Every frame below the cloud base the pair is placed, tested against the aircraft (the
// "   COLLISION" warning and the "HIT MOUNTAIN" crash), its faces sorted and merged into the
// row runs, and the ground of the view written out.
#pragma once

#include <cstdint>

#include "vex/render/terrain_state.h"

namespace vex {

struct Game;

constexpr int kMountainWest = 0;
constexpr int kMountainEast = 1;
constexpr uint16_t kMountainTop = 1536;  // peak altitude; below it the far face is left out
constexpr uint8_t kCollisionWarningFrames = 15;

// Bounds of a mountain's cross-section at altitude k * 64, in its local frame.
struct CollisionBounds {
  uint16_t u_min, u_max, w_min, w_max;
};

const CollisionBounds& collision_bounds(int k);  // k = altitude >> 6, 0..23

void draw_terrain(Game& g);
void place_mountains(Game& g);
void check_mountain_collision(Game& g, int mountain);
// Projects one mountain's corners and merges its faces (farthest first) into the row runs.
void draw_mountain(Game& g, int mountain);

}  // namespace vex
