// State of the mountain terrain: the corners of the pair of pyramids and the work of the
// mountain being drawn.
#pragma once

#include <cstdint>

#include "vex/render/fixmath_state.h"

namespace vex {

// A mountain corner: the high words of x and z are the grid corner, set every frame.
struct MountainVertex {
  uint32_t x;  // east
  uint32_t z;  // north
  uint16_t y;  // altitude
  uint16_t spare;
};
static_assert(sizeof(MountainVertex) == 12);

struct TerrainState {
  MountainVertex vertices[8];  // west peak, 3 base corners; east peak, 3 base corners
  // Work of the mountain being drawn.
  ViewPoint view_points[4];
  int16_t sx[4], sy[4];
  uint8_t skipped;       // a vertex was too far to place
  uint8_t behind_count;  // vertices behind the eye
  uint32_t face_keys[3];
};

}  // namespace vex
