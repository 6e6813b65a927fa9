#include "vex/render/fixmath.h"

#include <bit>
#include <cstring>

#include "vex/game.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vex {

namespace {

// Sign-magnitude <-> two's complement (32-bit wrap-around, as the machine adds).
uint32_t to_twos(Fix32 a) { return fix_negative(a) ? 0u - fix_mag(a) : fix_mag(a); }
Fix32 from_twos(uint32_t v) { return (v & kFixSign) ? ((0u - v) | kFixSign) : v; }

void store_coord(Fix32 v, ViewCoord* c) {
  c->mag = static_cast<uint16_t>(fix_mag(v));
  c->sign = fix_negative(v) ? kViewNegative : 0;
}

// A 16-bit magnitude and a sign as a relative-position component (zero fraction).
Fix32 rel_component(uint32_t mag, bool negative) { return (mag << 16) | (negative ? kFixSign : 0); }

int16_t signed_offset(uint32_t q, bool negative) {
  const int16_t v = static_cast<int16_t>(q);
  return negative ? static_cast<int16_t>(-v) : v;
}

}  // namespace

// The magnitude is bits 16..47 of the full product (bit 31 may be a carry out of the
// magnitude, as the machine's 32-bit sum left it; callers keep products below 32768).
Fix32 fix_mul(Fix32 a, Fix32 b) {
  uint32_t r = static_cast<uint32_t>((uint64_t{fix_mag(a)} * fix_mag(b)) >> 16);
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

Fix32 sin16(Angle16 a) {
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

Fix32 cos16(Angle16 a) { return sin16(static_cast<Angle16>(a + 0x4000)); }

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
  const OwnAircraft& a = g.s.aircraft;
  bool is_far = false;

  // North. Beyond 0x8000 units everything is taken in quarter units.
  const uint32_t dz = z - a.pos_z;
  const bool dz_neg = (dz & kFixSign) != 0;
  uint32_t mz = dz_neg ? 0u - dz : dz;
  if (mz >= 0x8000) {
    mz >>= 2;
    is_far = true;
  }
  if (mz >= 0x7FFF) return false;

  // East; a far east difference puts the north one into quarter units as well.
  const uint32_t dx = x - a.pos_x;
  const bool dx_neg = (dx & kFixSign) != 0;
  uint32_t mx = dx_neg ? 0u - dx : dx;
  if (is_far) {
    mx >>= 2;
  } else if (mx >= 0x8000) {
    mx >>= 2;
    is_far = true;
    mz >>= 2;
  }
  if (mx >= 0x7FFF) return false;

  // Up: altitude units against fine units. Above the eye the difference is scaled by 4 (by 1
  // when far); below it only has its two low bits cleared (divided by 4 when far).
  const int16_t dy = static_cast<int16_t>(y - a.altitude);
  uint32_t my;
  if (dy < 0) {
    const uint32_t m = static_cast<uint32_t>(-static_cast<int32_t>(dy));
    my = is_far ? (m >> 2) : (m & ~3u);
  } else {
    const uint32_t m = static_cast<uint32_t>(dy);
    my = is_far ? m : (m << 2);
  }
  my &= 0x7FFF;

  rel->d_north = rel_component(mz, dz_neg);
  rel->d_east = rel_component(mx, dx_neg);
  rel->d_up = rel_component(my, dy < 0);
  // Between 8000 and 10000 the world is seen at its smallest pictures.
  if (a.altitude >= 8000 && a.altitude < 10000) is_far = true;
  *far = is_far;
  return true;
}

bool relative_position_terrain(const Game& g, uint32_t x, uint32_t z, uint16_t y,
                               RelativePosition* rel) {
  const OwnAircraft& a = g.s.aircraft;
  const int32_t dz = static_cast<int32_t>(z >> 2) - static_cast<int32_t>(a.pos_z >> 2);
  const int32_t dx = static_cast<int32_t>(x >> 2) - static_cast<int32_t>(a.pos_x >> 2);
  const uint32_t mz = static_cast<uint32_t>(dz < 0 ? -dz : dz);
  const uint32_t mx = static_cast<uint32_t>(dx < 0 ? -dx : dx);
  if (mz >= 0x7FFF || mx >= 0x7FFF) return false;
  const int16_t dy = static_cast<int16_t>(y - a.altitude);
  const uint32_t my = static_cast<uint32_t>(dy < 0 ? -static_cast<int32_t>(dy) : dy) & 0x7FFF;
  rel->d_north = rel_component(mz, dz < 0);
  rel->d_east = rel_component(mx, dx < 0);
  rel->d_up = rel_component(my, dy < 0);
  return true;
}

namespace {

// The integer part of rel * m as a signed number: bits 32..46 of the full product of the
// magnitudes (the integer part of the 16.16 product), negative when the signs differ. A carry
// into bit 47 lands on the sign bit of the 32-bit product and makes it negative too (never in
// the game, whose products stay below 32768).
[[maybe_unused]] int32_t view_term(Fix32 rel, Fix32 m) {
  const uint64_t p = uint64_t{fix_mag(rel)} * fix_mag(m);
  const int32_t mag = static_cast<int32_t>((p >> 32) & 0x7FFF);
  const bool negative = fix_negative(rel) != fix_negative(m) || ((p >> 47) & 1);
  return negative ? -mag : mag;
}

[[maybe_unused]] void store_sum(int32_t v, ViewCoord* c) {
  c->mag = static_cast<uint16_t>(v < 0 ? -v : v);
  c->sign = v < 0 ? kViewNegative : 0;
}

#if defined(__SSE2__)

// view_term on four lanes at once: the 64-bit products of lanes 0 and 2 and of lanes 1 and 3,
// their high halves put back in lane order, then the same masking and sign. The position's
// component is the same in every lane.
__m128i view_terms(Fix32 rel, const uint32_t* col, const uint32_t* mag, const uint32_t* odd_mag) {
  const __m128i r = _mm_set1_epi32(static_cast<int>(rel));
  const __m128i rm = _mm_set1_epi32(static_cast<int>(fix_mag(rel)));
  const __m128i even = _mm_mul_epu32(rm, _mm_load_si128(reinterpret_cast<const __m128i*>(mag)));
  const __m128i odd = _mm_mul_epu32(rm, _mm_load_si128(reinterpret_cast<const __m128i*>(odd_mag)));
  const __m128i high =
      _mm_or_si128(_mm_srli_epi64(even, 32), _mm_and_si128(odd, _mm_setr_epi32(0, -1, 0, -1)));
  const __m128i m = _mm_and_si128(high, _mm_set1_epi32(0x7FFF));
  const __m128i c = _mm_load_si128(reinterpret_cast<const __m128i*>(col));
  const __m128i negative = _mm_or_si128(_mm_srai_epi32(_mm_xor_si128(r, c), 31),
                                        _mm_srai_epi32(_mm_slli_epi32(high, 16), 31));
  return _mm_sub_epi32(_mm_xor_si128(m, negative), negative);
}

#endif

}  // namespace

ViewRotation view_rotation(const Game& g) {
  const Fix32* m = g.s.view_matrix.m;
  ViewRotation r{};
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

// Each row is a sum of three integer parts below 32768, so a plain signed sum gives what the
// sign-magnitude additions give.
bool to_view_space(const ViewRotation& vr, const RelativePosition& rel, ViewPoint* out) {
#if defined(__SSE2__)
  // Lane k holds row k: the columns of the matrix against the position's three components,
  // summed lane by lane, then each sum as a magnitude word and a sign word.
  auto terms = [&vr](Fix32 v, int c) {
    return view_terms(v, vr.cols[c], vr.mags[c], vr.odd_mags[c]);
  };
  const __m128i sums =
      _mm_add_epi32(_mm_add_epi32(terms(rel.d_north, 0), terms(rel.d_east, 1)), terms(rel.d_up, 2));
  const __m128i negative = _mm_srai_epi32(sums, 31);
  const __m128i magnitude = _mm_sub_epi32(_mm_xor_si128(sums, negative), negative);
  const __m128i coords =
      _mm_or_si128(_mm_and_si128(magnitude, _mm_set1_epi32(0xFFFF)),
                   _mm_and_si128(sums, _mm_set1_epi32(static_cast<int>(0x80000000u))));
  static_assert(sizeof(ViewPoint) == 12 && std::endian::native == std::endian::little);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), coords);
  const int32_t vertical = _mm_cvtsi128_si32(_mm_srli_si128(coords, 8));
  std::memcpy(reinterpret_cast<uint8_t*>(out) + 8, &vertical, 4);
  return _mm_cvtsi128_si32(sums) < 0;
#else
  auto row = [&](int k) {
    return view_term(rel.d_north, vr.cols[0][k]) + view_term(rel.d_east, vr.cols[1][k]) +
           view_term(rel.d_up, vr.cols[2][k]);
  };
  const int32_t forward = row(0), lateral = row(1), vertical = row(2);
  store_sum(forward, &out->forward);
  store_sum(lateral, &out->lateral);
  store_sum(vertical, &out->vertical);
  return forward < 0;
#endif
}

bool to_view_space(const Game& g, const RelativePosition& rel, ViewPoint* out) {
  return to_view_space(view_rotation(g), rel, out);
}

bool to_view_space_reference(const Game& g, const RelativePosition& rel, ViewPoint* out) {
  const Fix32* m = g.s.view_matrix.m;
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
  return fix_negative(forward);
}

// The divisor is forward / 128, so the focal length is 128 pixels. A point behind the eye has
// no projection. A point just past the near plane far off the axis would land tens of thousands
// of pixels out, beyond what the clipping stages can take in 16-bit signed differences: it is
// pulled in along its line from the centre until the larger offset is 16383, so edges towards it
// keep their direction.
bool project_point(const ViewPoint& p, int16_t* sx, int16_t* sy) {
  if (p.forward.sign != 0) return false;
  const uint16_t d = static_cast<uint16_t>(p.forward.mag >> 7);
  if (d == 0) return false;
  uint32_t qy = p.vertical.mag / d;
  uint32_t qx = p.lateral.mag / d;
  if (qx > kProjectLimit || qy > kProjectLimit) {
    if (qx >= qy) {
      qy = qy * kProjectLimit / qx;
      qx = kProjectLimit;
    } else {
      qx = qx * kProjectLimit / qy;
      qy = kProjectLimit;
    }
  }
  *sy = signed_offset(qy, p.vertical.sign == 0);
  *sx = signed_offset(qx, p.lateral.sign != 0);
  return true;
}

}  // namespace vex
