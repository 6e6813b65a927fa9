// Fixed-point arithmetic, trigonometry, the camera and the projection.
//
// Fix32 is sign-magnitude: bit 31 the sign, bits 30..0 the magnitude (16.16 for
// trigonometry and the view matrix, whole units for positions).
#pragma once

#include <cstdint>

namespace vex {

struct Game;

using Fix32 = uint32_t;
using Angle16 = uint16_t;

constexpr Fix32 kFixSign = 0x80000000u;
constexpr Fix32 kFixOne = 0x00010000u;

// A point in view space; each coordinate a magnitude word and a sign word (0 or 0x8000).
struct ViewCoord {
  uint16_t mag;
  uint16_t sign;
};
struct ViewPoint {
  ViewCoord forward;   // along the line of sight, positive in front
  ViewCoord lateral;   // positive to the right
  ViewCoord vertical;  // positive up
};

struct ViewMatrix {
  Fix32 m[9];  // rows forward, lateral, vertical; columns north, east, up
};

struct RelativePosition {
  Fix32 d_north, d_east, d_up;  // 16.16 with zero fraction
};

Fix32 fix_mul(Fix32 a, Fix32 b);
Fix32 fix_add(Fix32 a, Fix32 b);
Fix32 fix_sub(Fix32 a, Fix32 b);
Fix32 sin16(Angle16 a);
Fix32 cos16(Angle16 a);
Fix32 tan16(Angle16 a);

void build_view_matrix(Game& g);
bool relative_position_object(const Game& g, uint32_t x, uint32_t z, uint16_t y, RelativePosition* rel, bool* far);
bool relative_position_terrain(const Game& g, uint32_t x, uint32_t z, uint16_t y, RelativePosition* rel);
// Returns `behind`; the result is stored in *out.
bool to_view_space(const Game& g, const RelativePosition& rel, ViewPoint* out);
bool project_point(const ViewPoint& p, int16_t* sx, int16_t* sy);

}  // namespace vex
