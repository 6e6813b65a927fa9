// Fixed-point arithmetic, trigonometry, the camera and the projection.
//
// Fix32 is sign-magnitude: bit 31 the sign, bits 30..0 the magnitude (16.16 for
// trigonometry and the view matrix, whole units for positions). Zero may carry either sign.
// Angle16 is an unsigned fraction of a turn: 65536 = 360 degrees, 0x4000 = 90 degrees.
#pragma once

#include <cstdint>

#include "vex/render/fixmath_state.h"

namespace vex {

struct Game;

constexpr Fix32 kFixSign = 0x80000000u;
constexpr Fix32 kFixMagnitude = 0x7FFFFFFFu;
constexpr Fix32 kFixOne = 0x00010000u;

constexpr uint32_t fix_mag(Fix32 a) { return a & kFixMagnitude; }
constexpr bool fix_negative(Fix32 a) { return (a & kFixSign) != 0; }
constexpr Fix32 fix_neg(Fix32 a) { return a ^ kFixSign; }
// A whole number as a 16.16 value with a zero fraction (magnitude below 32768).
constexpr Fix32 fix_int(int32_t v) {
  return v < 0 ? ((static_cast<uint32_t>(-v) << 16) | kFixSign) : (static_cast<uint32_t>(v) << 16);
}

// The first-quadrant tables, entry i for i * 90 degrees / 16384 (generated in the build).
constexpr int kTrigEntries = 16384;
extern const uint16_t sine_table[kTrigEntries];     // |sin| as a fraction of 65536
extern const uint32_t tangent_table[kTrigEntries];  // tan as 16.16

constexpr uint16_t kViewNegative = 0x8000;

// A world point minus the eye point: integer parts only, each magnitude below 0x7FFF.
struct RelativePosition {
  Fix32 d_north, d_east, d_up;
};

// Product, truncated: magnitude (|a| * |b|) >> 16, sign the XOR of the signs.
Fix32 fix_mul(Fix32 a, Fix32 b);
// The same as the 16-bit machine forms it, from four partial products: the reference the
// native product is tested against.
Fix32 fix_mul_reference(Fix32 a, Fix32 b);
Fix32 fix_add(Fix32 a, Fix32 b);
Fix32 fix_sub(Fix32 a, Fix32 b);
// Inline: the flight step and the camera take a dozen of them a frame.
inline Fix32 sin16(Angle16 a) {
  const unsigned x = a & 0x3FFF;
  const unsigned q = a >> 14;
  if (x == 0) {
    // The four quadrant boundaries are exact.
    if (q == 1) return kFixOne;
    if (q == 3) return kFixOne | kFixSign;
    return 0;
  }
  const uint32_t mag = (q == 0 || q == 2) ? sine_table[x] : sine_table[kTrigEntries - x];
  return q >= 2 ? (mag | kFixSign) : mag;
}
inline Fix32 cos16(Angle16 a) { return sin16(static_cast<Angle16>(a + 0x4000)); }
// Period 180 degrees; only for angles at least 0x180 away from 90 and 270 degrees.
Fix32 tan16(Angle16 a);

// The camera orientation from the aircraft's pitch, roll and heading (into g.s.view_matrix).
void build_view_matrix(Game& g);
// An object's position (east x, north z, altitude y) relative to the eye, with automatic
// range scaling: `far` is set when the horizontal differences were divided by 4 (and at
// altitudes 8000..9999). Fails when a difference does not fit in 15 bits.
bool relative_position_object(const Game& g, uint32_t x, uint32_t z, uint16_t y,
                              RelativePosition* rel, bool* far);
// A terrain vertex relative to the eye: horizontal quarter units, whole vertical units.
bool relative_position_terrain(const Game& g, uint32_t x, uint32_t z, uint16_t y,
                               RelativePosition* rel);
// Rotates into view space; the result is stored in *out. Returns `behind` (forward negative).
// (view_space.h has the same for many points under one matrix.)
bool to_view_space(const Game& g, const RelativePosition& rel, ViewPoint* out);
// The same through the sign-magnitude products and sums, step by step: the reference the fast
// form is tested against.
bool to_view_space_reference(const Game& g, const RelativePosition& rel, ViewPoint* out);
// Screen offsets from the projection centre (160, 50), focal length 128. Fails when the point
// is less than 128 units in front. Offsets are bounded to +-16383 (a point beyond is pulled in
// towards the centre along its line).
bool project_point(const ViewPoint& p, int16_t* sx, int16_t* sy);

// The largest screen offset project_point gives (far off-screen points are pinned to it).
constexpr uint16_t kProjectLimit = 16383;

}  // namespace vex
