/*
 * Rotates a batch of world offsets, held as separate 16-bit word arrays, into view-space forward,
 * lateral and vertical coordinates, all with the frame's one view matrix. The wide entry point
 * tests the processor at run time when the AVX2 form is built in, and otherwise falls to the
 * narrow one, which runs eight positions a pass with SSE2 or one at a time without it.
 */
#include "vex/render/view_batch.h"

#include "vex/game.h"
#include "vex/render/wide.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vex {

#if defined(VEX_AVX2_FORMS)
// view_batch_avx2.cpp, built for AVX2.
void rotate_words_avx2(const EntryWords& m, const WordBatch& in, int n, CoordBatch* out);
#endif

namespace {

#if defined(__SSE2__)
// rotate_words' operations in 16-byte registers: eight positions a pass.
struct Sse2Lanes {
  using V = __m128i;
  static constexpr int kLanes = 8;
  // An aligned load: p must lie on a 16-byte boundary or the load can fault. The stores below need
  // the same.
  static V load(const uint16_t* p) { return _mm_load_si128(reinterpret_cast<const V*>(p)); }
  static V set16(uint16_t v) { return _mm_set1_epi16(static_cast<int16_t>(v)); }
  static V and_(V a, V b) { return _mm_and_si128(a, b); }
  static V or_(V a, V b) { return _mm_or_si128(a, b); }
  static V xor_(V a, V b) { return _mm_xor_si128(a, b); }
  static V add16(V a, V b) { return _mm_add_epi16(a, b); }
  static V adds16(V a, V b) { return _mm_adds_epi16(a, b); }
  static V sub16(V a, V b) { return _mm_sub_epi16(a, b); }
  static V mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
  // Unsigned high half, the partner of mullo16: 0x8000 * 2 gives 1 here and 0 there, together
  // 0x10000.
  static V mulhi16(V a, V b) { return _mm_mulhi_epu16(a, b); }
  static V srai16(V a, int n) { return _mm_srai_epi16(a, n); }
  static V unpacklo16(V a, V b) { return _mm_unpacklo_epi16(a, b); }
  static V unpackhi16(V a, V b) { return _mm_unpackhi_epi16(a, b); }
  // The coordinate words of positions 0..3 and 4..7, stored in order.
  static void store_halves(uint32_t* p, V first, V second) {
    _mm_store_si128(reinterpret_cast<V*>(p), first);
    _mm_store_si128(reinterpret_cast<V*>(p + 4), second);
  }
};
#endif

// The matrix entries as to_view_space_words takes them (view_rotation's lanes, one of each).
EntryWords entry_words(const Game& g) {
  EntryWords m;
  for (int e = 0; e < 9; ++e) {
    const Fix32 x = g.s.view_matrix.m[e];
    m.hi[e] = static_cast<uint16_t>(fix_mag(x) >> 16);
    m.lo[e] = static_cast<uint16_t>(fix_mag(x));
    // The sign becomes a full-word mask, so lanes can apply it with bitwise operations instead of
    // a branch.
    m.neg[e] = fix_negative(x) ? 0xFFFF : 0;
  }
  return m;
}

}  // namespace

void to_view_space_batch_narrow(const Game& g, const WordBatch& in, int n, CoordBatch* out) {
#if defined(__SSE2__)
  rotate_words<Sse2Lanes>(entry_words(g), in, n, out);
#else
  const ViewRotation vr = view_rotation(g);
  for (int i = 0; i < n; ++i) {
    ViewPoint p;
    // North goes in the low half and east in the high half of one word.
    to_view_space_words(vr, in.north[i] | (uint32_t{in.east[i]} << 16), in.up[i], &p);
    std::memcpy(&out->forward[i], &p.forward, 4);
    std::memcpy(&out->lateral[i], &p.lateral, 4);
    std::memcpy(&out->vertical[i], &p.vertical, 4);
  }
#endif
}

void to_view_space_batch(const Game& g, const WordBatch& in, int n, CoordBatch* out) {
#if defined(VEX_AVX2_FORMS)
  if (cpu_has_avx2()) {
    rotate_words_avx2(entry_words(g), in, n, out);
    return;
  }
#endif
  to_view_space_batch_narrow(g, in, n, out);
}

}  // namespace vex
