// The fixed-point value types that the state holds: angles, view-space points, the view matrix.
#pragma once

#include <cstdint>

namespace vex {

using Fix32 = uint32_t;
using Angle16 = uint16_t;

// A view-space coordinate: a magnitude word and a sign word (0 or 0x8000).
struct ViewCoord {
  uint16_t mag;
  uint16_t sign;
};

// A point in view space, in the units of the relative position it came from.
struct ViewPoint {
  ViewCoord forward;   // along the line of sight, positive in front
  ViewCoord lateral;   // positive to the right
  ViewCoord vertical;  // positive up
};

struct ViewMatrix {
  Fix32 m[9];  // rows forward, lateral, vertical; columns north, east, up
};

}  // namespace vex
