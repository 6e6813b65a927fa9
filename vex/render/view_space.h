// Many points into view space under one matrix: the object pass and a mountain's corners. The
// forms here are inline so a loop over the objects keeps the matrix in registers.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "vex/flight/aircraft_state.h"
#include "vex/render/fixmath.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vex {

// The view matrix laid out column by column for to_view_space, which takes any position: column
// c of the matrix in lanes 0..2 of cols[c], its magnitudes in mags[c], and those of lanes 1 and 3
// moved down to 0 and 2.
struct ViewColumns {
  alignas(16) uint32_t cols[3][4];
  alignas(16) uint32_t mags[3][4];
  alignas(16) uint32_t odd_mags[3][4];
};
ViewColumns view_columns(const Game& g);

// The view matrix in 16-bit lanes for to_view_space_whole, taken once for every rotation under
// one matrix: in `ne` lane 2k holds row k of column 0 (north) and lane 2k + 1 row k of column 1
// (east), in `up` lane 2k row k of column 2 (and 0 in the odd lanes); each entry as the two
// halves of its magnitude and a lane of ones when it is negative.
struct ViewRotation {
  struct Lanes {
    alignas(16) uint16_t hi[8];
    alignas(16) uint16_t lo[8];
    alignas(16) uint16_t neg[8];
  };
  Lanes ne, up;
};
ViewRotation view_rotation(const Game& g);

// A 16-bit magnitude and a sign as a relative-position component (zero fraction).
inline Fix32 view_component(uint32_t mag, bool negative) {
  return (mag << 16) | (negative ? kFixSign : 0);
}

// relative_position_object's result before it is put in 16.16 form: each magnitude (below
// 0x8000) and sign, and whether the object is far by distance (the altitude band aside).
struct RelativeParts {
  uint32_t north, east, up;
  bool north_neg, east_neg, up_neg;
  bool far;
};

inline bool relative_parts_object(const OwnAircraft& a, uint32_t x, uint32_t z, uint16_t y,
                                  RelativeParts* out) {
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

  *out = {mz, mx, my, dz_neg, dx_neg, dy < 0, is_far};
  return true;
}

// Between 8000 and 10000 the world is seen at its smallest pictures.
inline bool altitude_far(const OwnAircraft& a) { return a.altitude >= 8000 && a.altitude < 10000; }

// relative_position_object against the aircraft itself.
inline bool relative_position_object(const OwnAircraft& a, uint32_t x, uint32_t z, uint16_t y,
                                     RelativePosition* rel, bool* far) {
  RelativeParts p;
  if (!relative_parts_object(a, x, z, y, &p)) return false;
  rel->d_north = view_component(p.north, p.north_neg);
  rel->d_east = view_component(p.east, p.east_neg);
  rel->d_up = view_component(p.up, p.up_neg);
  *far = p.far || altitude_far(a);
  return true;
}

// The high word of a whole component below 0x8000: its sign bit over its integer part.
inline uint16_t whole_word(uint32_t mag, bool negative) {
  return static_cast<uint16_t>(mag | (negative ? 0x8000u : 0u));
}

// The integer part of rel * m as a signed number: bits 32..46 of the full product of the
// magnitudes (the integer part of the 16.16 product), negative when the signs differ. A carry
// into bit 47 lands on the sign bit of the 32-bit product and makes it negative too (never in
// the game, whose products stay below 32768).
[[maybe_unused]] inline int32_t view_term(Fix32 rel, Fix32 m) {
  const uint64_t p = uint64_t{fix_mag(rel)} * fix_mag(m);
  const int32_t mag = static_cast<int32_t>((p >> 32) & 0x7FFF);
  const bool negative = fix_negative(rel) != fix_negative(m) || ((p >> 47) & 1);
  return negative ? -mag : mag;
}

[[maybe_unused]] inline void store_sum(int32_t v, ViewCoord* c) {
  c->mag = static_cast<uint16_t>(v < 0 ? -v : v);
  c->sign = v < 0 ? kViewNegative : 0;
}

#if defined(__SSE2__)

// view_term on four lanes at once: the 64-bit products of lanes 0 and 2 and of lanes 1 and 3,
// their high halves put back in lane order, then the same masking and sign. The position's
// component is the same in every lane.
inline __m128i view_terms(Fix32 rel, const uint32_t* col, const uint32_t* mag,
                          const uint32_t* odd_mag) {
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

// Each row is a sum of three integer parts below 32768, so a plain signed sum gives what the
// sign-magnitude additions give.
inline bool to_view_space(const ViewColumns& vr, const RelativePosition& rel, ViewPoint* out) {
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

#if defined(__SSE2__)

// The integer parts of a whole position (zero fraction, integer part below 32768) against eight
// entries of the matrix at once, each as a signed 16-bit lane: view_term, with the 64-bit
// product's bits 32..47 taken as (r * mag) >> 16 = r * hi + (r * lo) >> 16 in 16 bits. `pos`
// holds the position's high words (sign bit and integer part) in the lanes of their entries.
inline __m128i whole_terms(__m128i pos, const ViewRotation::Lanes& m) {
  auto load = [](const uint16_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); };
  const __m128i r = _mm_and_si128(pos, _mm_set1_epi16(0x7FFF));
  const __m128i high =
      _mm_add_epi16(_mm_mullo_epi16(r, load(m.hi)), _mm_mulhi_epu16(r, load(m.lo)));
  const __m128i negative =
      _mm_or_si128(_mm_xor_si128(_mm_srai_epi16(pos, 15), load(m.neg)), _mm_srai_epi16(high, 15));
  const __m128i mag = _mm_and_si128(high, _mm_set1_epi16(0x7FFF));
  return _mm_sub_epi16(_mm_xor_si128(mag, negative), negative);
}

#endif

// to_view_space for a position in whole units, as relative_position_object and
// relative_position_terrain give it (every fraction bit zero): the same result. The position
// comes as the high words of its components, north and east in the low and high halves of
// `north_east`.
inline bool to_view_space_words(const ViewRotation& vr, uint32_t north_east, uint16_t up_word,
                                ViewPoint* out) {
#if defined(__SSE2__)
  // North and east in alternate lanes, up in every lane; pairs of lanes summed into rows.
  const __m128i ne = _mm_set1_epi32(static_cast<int>(north_east));
  const __m128i up = _mm_set1_epi16(static_cast<int16_t>(up_word));
  const __m128i ones = _mm_set1_epi16(1);
  const __m128i sums = _mm_add_epi32(_mm_madd_epi16(whole_terms(ne, vr.ne), ones),
                                     _mm_madd_epi16(whole_terms(up, vr.up), ones));
  const __m128i negative = _mm_srai_epi32(sums, 31);
  const __m128i magnitude = _mm_sub_epi32(_mm_xor_si128(sums, negative), negative);
  const __m128i coords =
      _mm_or_si128(_mm_and_si128(magnitude, _mm_set1_epi32(0xFFFF)),
                   _mm_and_si128(sums, _mm_set1_epi32(static_cast<int>(0x80000000u))));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), coords);
  const int32_t vertical = _mm_cvtsi128_si32(_mm_srli_si128(coords, 8));
  std::memcpy(reinterpret_cast<uint8_t*>(out) + 8, &vertical, 4);
  return _mm_cvtsi128_si32(sums) < 0;
#else
  auto term = [](uint32_t pos, const ViewRotation::Lanes& m, int lane) {
    const uint32_t r = pos & 0x7FFF;
    const uint32_t high = (r * m.hi[lane] + ((r * m.lo[lane]) >> 16)) & 0xFFFF;
    const bool negative = ((pos >> 15) != 0) != (m.neg[lane] != 0) || (high >> 15) != 0;
    const int32_t mag = static_cast<int32_t>(high & 0x7FFF);
    return negative ? -mag : mag;
  };
  auto row = [&](int k) {
    return term(north_east & 0xFFFF, vr.ne, 2 * k) + term(north_east >> 16, vr.ne, 2 * k + 1) +
           term(up_word, vr.up, 2 * k);
  };
  const int32_t forward = row(0), lateral = row(1), vertical = row(2);
  store_sum(forward, &out->forward);
  store_sum(lateral, &out->lateral);
  store_sum(vertical, &out->vertical);
  return forward < 0;
#endif
}

inline bool to_view_space_whole(const ViewRotation& vr, const RelativePosition& rel,
                                ViewPoint* out) {
  return to_view_space_words(vr, (rel.d_north >> 16) | (rel.d_east & 0xFFFF0000u),
                             static_cast<uint16_t>(rel.d_up >> 16), out);
}

// project_point, inline for the object pass. The divisor is forward / 128, so the focal length
// is 128 pixels. A point behind the eye has no projection. A point just past the near plane far
// off the axis would land tens of thousands of pixels out, beyond what the clipping stages can
// take in 16-bit signed differences: it is pulled in along its line from the centre until the
// larger offset is 16383, so edges towards it keep their direction.
inline bool project_view_point(const ViewPoint& p, int16_t* sx, int16_t* sy) {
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
  // Up on the screen is negative, right is positive.
  const int16_t y = static_cast<int16_t>(qy);
  const int16_t x = static_cast<int16_t>(qx);
  *sy = p.vertical.sign == 0 ? static_cast<int16_t>(-y) : y;
  *sx = p.lateral.sign != 0 ? static_cast<int16_t>(-x) : x;
  return true;
}

}  // namespace vex
