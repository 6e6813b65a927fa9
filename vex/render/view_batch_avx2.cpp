// The batched rotation in 32-byte registers. The build compiles this file alone for AVX2, and
// the program calls it only on a processor that has AVX2 (view_batch.cpp asks). It includes no
// inline form of the game but rotate_words, so nothing it compiles is shared with other files.
#include "vex/render/view_batch_lanes.h"

#if defined(__AVX2__) && !defined(VEX_NO_AVX2)
#include <immintrin.h>

namespace vex {

namespace {

// rotate_words' operations in 32-byte registers: sixteen positions a pass. The unpacks pair
// lanes within each 16-byte half, so the first results hold positions 0..3 and 8..11, the
// second 4..7 and 12..15.
struct Avx2Lanes {
  using V = __m256i;
  static constexpr int kLanes = 16;
  static V load(const uint16_t* p) { return _mm256_load_si256(reinterpret_cast<const V*>(p)); }
  static V set16(uint16_t v) { return _mm256_set1_epi16(static_cast<int16_t>(v)); }
  static V and_(V a, V b) { return _mm256_and_si256(a, b); }
  static V or_(V a, V b) { return _mm256_or_si256(a, b); }
  static V xor_(V a, V b) { return _mm256_xor_si256(a, b); }
  static V add16(V a, V b) { return _mm256_add_epi16(a, b); }
  static V adds16(V a, V b) { return _mm256_adds_epi16(a, b); }
  static V sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
  static V mulhi16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  static V srai16(V a, int n) { return _mm256_srai_epi16(a, n); }
  static V unpacklo16(V a, V b) { return _mm256_unpacklo_epi16(a, b); }
  static V unpackhi16(V a, V b) { return _mm256_unpackhi_epi16(a, b); }
  static void store_halves(uint32_t* p, V first, V second) {
    _mm256_store_si256(reinterpret_cast<V*>(p), _mm256_permute2x128_si256(first, second, 0x20));
    _mm256_store_si256(reinterpret_cast<V*>(p + 8), _mm256_permute2x128_si256(first, second, 0x31));
  }
};

}  // namespace

void rotate_words_avx2(const EntryWords& m, const WordBatch& in, int n, CoordBatch* out) {
  rotate_words<Avx2Lanes>(m, in, n, out);
}

}  // namespace vex

#endif
