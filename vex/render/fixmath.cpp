/*
 * Multiplies sign-magnitude numbers on their magnitudes with the sign worked out apart, and adds
 * them by way of two's complement. On that arithmetic it builds the camera matrix from the
 * aircraft's attitude, and a world point is made relative to the eye, rotated by the matrix and
 * then projected. build_view_matrix has to run after the attitude changes and before the rotating
 * calls, which read the matrix held in the game state and would otherwise use the previous
 * attitude.
 */
#include "vex/render/fixmath.h"

#include <bit>
#include <cstring>

#include "vex/game.h"
#include "vex/render/view_space.h"

namespace vex {

namespace {

// Sign-magnitude <-> two's complement (32-bit wrap-around, as the machine adds).
uint32_t to_twos(Fix32 a) { return fix_negative(a) ? 0u - fix_mag(a) : fix_mag(a); }
// A zero sum comes back as positive zero, whatever signs the operands had. For example 1 - 3 is
// 0xFFFFFFFE, which becomes magnitude 2 with the sign bit set.
Fix32 from_twos(uint32_t v) { return (v & kFixSign) ? ((0u - v) | kFixSign) : v; }

// Keeps only the low 16 bits of the magnitude. That is enough for a rotated offset: three
// components below 32767 give a length of at most about 56,754.
void store_coord(Fix32 v, ViewCoord* c) {
  c->mag = static_cast<uint16_t>(fix_mag(v));
  c->sign = fix_negative(v) ? kViewNegative : 0;
}

}  // namespace

// The magnitude is bits 16..47 of the full product (bit 31 may be a carry out of the
// magnitude, as the machine's 32-bit sum left it; callers keep products below 32768).
Fix32 fix_mul(Fix32 a, Fix32 b) {
  uint32_t r = static_cast<uint32_t>((uint64_t{fix_mag(a)} * fix_mag(b)) >> 16);
  // A zero product can carry the sign too (-1 x 0 gives negative zero); to_twos turns it into
  // plain 0 in a later sum.
  if (fix_negative(a) != fix_negative(b)) r |= kFixSign;
  return r;
}

// Both magnitudes split into 16-bit halves; the partial products summed at their weights keep
// bits 16..47 of the full product. Only the high half of al*bl counts, and the high half of
// ah*bh falls off the top.
Fix32 fix_mul_reference(Fix32 a, Fix32 b) {
  const uint32_t ma = fix_mag(a), mb = fix_mag(b);
  const uint32_t ah = ma >> 16, al = ma & 0xFFFF, bh = mb >> 16, bl = mb & 0xFFFF;
  uint32_t r = (ah * bh) << 16;
  r += ah * bl;
  r += al * bh;
  r += (al * bl) >> 16;
  if (fix_negative(a) != fix_negative(b)) r |= kFixSign;
  return r;
}

Fix32 fix_add(Fix32 a, Fix32 b) { return from_twos(to_twos(a) + to_twos(b)); }
Fix32 fix_sub(Fix32 a, Fix32 b) { return from_twos(to_twos(a) - to_twos(b)); }

// Dropping bit 15 gives the 180 degree period; the second quadrant reads the table mirrored and
// negated. For 135 degrees b is 0x6000, so i is 0x2000, the 45 degree entry, and the result is
// -1.0.
Fix32 tan16(Angle16 a) {
  const unsigned b = a & 0x7FFF;
  if (b < 0x4000) return tangent_table[b] & kFixMagnitude;
  // The pole itself (b = 0x4000) would read one past the table: callers never pass it, and
  // it reads the saturated last entry instead.
  unsigned i = kTrigEntries - (b & 0x3FFF);
  if (i >= kTrigEntries) i = kTrigEntries - 1;
  return (tangent_table[i] & kFixMagnitude) | kFixSign;
}

void build_view_matrix(Game& g) {
  const OwnAircraft& a = g.s.aircraft;
  const int pitch_abs = a.pitch < 0 ? -a.pitch : a.pitch;
  // A pitch unit is 1/1024 of a turn, so 256 becomes 0x4000, 90 degrees. The sine takes its sign
  // back below by setting the bit, which needs the pitch to stay within 512 either way; the cosine
  // is even and needs no change.
  const Angle16 p = static_cast<Angle16>(pitch_abs * 64);
  Fix32 sp = sin16(p);
  if (a.pitch < 0) sp |= kFixSign;
  const Fix32 cp = cos16(p);
  const Angle16 roll = static_cast<Angle16>(a.roll);
  const Fix32 sr = sin16(roll), cr = cos16(roll);
  const Fix32 sh = sin16(a.heading), ch = cos16(a.heading);

  Fix32* m = g.s.view_matrix.m;
  m[0] = fix_mul(cp, ch);
  m[1] = fix_mul(cp, sh);
  // The line of sight has -sin(pitch) as its up component, so a positive pitch looks below the
  // horizon.
  m[2] = fix_neg(sp);
  m[3] = fix_sub(fix_mul(sp, fix_mul(sr, ch)), fix_mul(cr, sh));
  m[4] = fix_add(fix_mul(sp, fix_mul(sr, sh)), fix_mul(cr, ch));
  m[5] = fix_mul(cp, sr);
  m[6] = fix_add(fix_mul(sp, fix_mul(cr, ch)), fix_mul(sr, sh));
  m[7] = fix_sub(fix_mul(sp, fix_mul(cr, sh)), fix_mul(sr, ch));
  m[8] = fix_mul(cp, cr);
}

bool relative_position_object(const Game& g, uint32_t x, uint32_t z, uint16_t y,
                              RelativePosition* rel, bool* far) {
  return relative_position_object(g.s.aircraft, x, z, y, rel, far);
}

bool relative_position_terrain(const Game& g, uint32_t x, uint32_t z, uint16_t y,
                               RelativePosition* rel) {
  const OwnAircraft& a = g.s.aircraft;
  // Each position is divided by 4 before the subtraction, which keeps the difference within a
  // signed 32-bit value. Eye 1000 and vertex 3000 give 750 - 250 = 500.
  const int32_t dz = static_cast<int32_t>(z >> 2) - static_cast<int32_t>(a.pos_z >> 2);
  const int32_t dx = static_cast<int32_t>(x >> 2) - static_cast<int32_t>(a.pos_x >> 2);
  const uint32_t mz = static_cast<uint32_t>(dz < 0 ? -dz : dz);
  const uint32_t mx = static_cast<uint32_t>(dx < 0 ? -dx : dx);
  // The limit of 0x7FFF quarter units is 131,068 world units on either axis; on failure *rel is
  // left untouched.
  if (mz >= 0x7FFF || mx >= 0x7FFF) return false;
  // The height difference wraps at 16 bits, so it is right only while the two heights are less
  // than 32,768 apart.
  const int16_t dy = static_cast<int16_t>(y - a.altitude);
  const uint32_t my = static_cast<uint32_t>(dy < 0 ? -static_cast<int32_t>(dy) : dy) & 0x7FFF;
  rel->d_north = view_component(mz, dz < 0);
  rel->d_east = view_component(mx, dx < 0);
  rel->d_up = view_component(my, dy < 0);
  return true;
}

// Transposes the matrix: cols[c] gathers what one input axis (north, east or up) adds to forward,
// lateral and vertical.
ViewColumns view_columns(const Game& g) {
  const Fix32* m = g.s.view_matrix.m;
  ViewColumns r{};
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) {
      r.cols[c][row] = m[3 * row + c];
      r.mags[c][row] = fix_mag(m[3 * row + c]);
    }
  for (int c = 0; c < 3; ++c) {
    r.odd_mags[c][0] = r.mags[c][1];
    r.odd_mags[c][2] = r.mags[c][3];
  }
  return r;
}

ViewRotation view_rotation(const Game& g) {
  const Fix32* m = g.s.view_matrix.m;
  ViewRotation r{};
  auto lane = [&](ViewRotation::Lanes& l, int at, Fix32 e) {
    // The magnitude needs two words because 1.0 is 0x10000: it splits into hi 1 and lo 0, while
    // 0.5 gives hi 0 and lo 0x8000.
    l.hi[at] = static_cast<uint16_t>(fix_mag(e) >> 16);
    l.lo[at] = static_cast<uint16_t>(fix_mag(e));
    l.neg[at] = fix_negative(e) ? 0xFFFF : 0;
  };
  // North and east elements of a row sit side by side in ne; up fills just the even places,
  // leaving the odd ones as initialised.
  for (int row = 0; row < 3; ++row) {
    lane(r.ne, 2 * row, m[3 * row]);
    lane(r.ne, 2 * row + 1, m[3 * row + 1]);
    lane(r.up, 2 * row, m[3 * row + 2]);
  }
  return r;
}

bool to_view_space(const Game& g, const RelativePosition& rel, ViewPoint* out) {
  return to_view_space(view_columns(g), rel, out);
}

bool to_view_space_reference(const Game& g, const RelativePosition& rel, ViewPoint* out) {
  const Fix32* m = g.s.view_matrix.m;
  // Each product loses its fraction before the sums, towards zero: 3 x 0.5 counts as 1 and -3 x
  // 0.5 as -1. Truncating after the sum instead would give different results.
  auto int_part = [](Fix32 a, Fix32 b) {
    const Fix32 p = fix_mul_reference(a, b);
    return (fix_mag(p) >> 16) | (p & kFixSign);
  };
  const Fix32 forward = fix_add(fix_add(int_part(rel.d_north, m[0]), int_part(rel.d_east, m[1])),
                                int_part(rel.d_up, m[2]));
  const Fix32 lateral = fix_add(fix_add(int_part(rel.d_north, m[3]), int_part(rel.d_east, m[4])),
                                int_part(rel.d_up, m[5]));
  const Fix32 vertical = fix_add(fix_add(int_part(rel.d_north, m[6]), int_part(rel.d_east, m[7])),
                                 int_part(rel.d_up, m[8]));
  store_coord(forward, &out->forward);
  store_coord(lateral, &out->lateral);
  store_coord(vertical, &out->vertical);
  // A point level with the eye plane has a positive zero here and so is not behind. *out is filled
  // in either case.
  return fix_negative(forward);
}

bool project_point(const ViewPoint& p, int16_t* sx, int16_t* sy) {
  return project_view_point(p, sx, sy);
}

}  // namespace vex
