// The batched rotation written once over the vector width: view_batch.cpp instantiates it with
// 16-byte registers, view_batch_avx2.cpp (built for AVX2) with 32-byte ones. Lane j of every
// register belongs to position i + j, so one pass rotates as many positions as a register has
// 16-bit lanes. It includes nothing of the game's inline forms, so the AVX2 file compiles none
// of them for AVX2.
#pragma once

#include <cstdint>

namespace vex {

// The positions of a batch as the high words of their components (sign bit over integer part,
// as whole_word gives them), and their view-space coordinates as ViewCoord words (magnitude in
// the low half, 0x8000 in the high half when negative). Room for a whole number of passes of
// either width past the object slots.
constexpr int kBatchSize = 64;
struct WordBatch {
  alignas(32) uint16_t north[kBatchSize];
  alignas(32) uint16_t east[kBatchSize];
  alignas(32) uint16_t up[kBatchSize];
};
struct CoordBatch {
  alignas(32) uint32_t forward[kBatchSize];
  alignas(32) uint32_t lateral[kBatchSize];
  alignas(32) uint32_t vertical[kBatchSize];
};

// Matrix entry 3 * row + column as to_view_space_words takes it: the two halves of its
// magnitude and a word of ones when it is negative.
struct EntryWords {
  uint16_t hi[9], lo[9], neg[9];
};

// to_view_space_words in lane j for position i + j: each entry's term in 16-bit lanes (the
// integer part of the product, (r * mag) >> 16 = r * hi + (r * lo) >> 16, with its sign), then
// each row's coordinate from the sum S of its three terms. S can pass 32767 either way, but a
// coordinate keeps only |S| & 0xFFFF and the sign of S: the first is the 16-bit wrapped sum
// negated when S < 0, the second the sign of the 16-bit saturating sum (a first sum pinned at
// +-32768 is beyond any third term, so pinning never moves the total across zero). L gives the
// operations on one register width. The positions are taken kLanes at a time up to n.
template <class L>
[[gnu::always_inline]] inline void rotate_words(const EntryWords& m, const WordBatch& in, int n,
                                                CoordBatch* out) {
  using V = typename L::V;
  V hi[9], lo[9], neg[9];
#pragma GCC unroll 9
  for (int e = 0; e < 9; ++e) {
    hi[e] = L::set16(m.hi[e]);
    lo[e] = L::set16(m.lo[e]);
    neg[e] = L::set16(m.neg[e]);
  }
  const V low15 = L::set16(0x7FFF);
  const V sign_bit = L::set16(0x8000);
  for (int i = 0; i < n; i += L::kLanes) {
    const V pos[3] = {L::load(in.north + i), L::load(in.east + i), L::load(in.up + i)};
    V r[3], s[3];
#pragma GCC unroll 3
    for (int c = 0; c < 3; ++c) {
      r[c] = L::and_(pos[c], low15);
      s[c] = L::srai16(pos[c], 15);
    }
    auto term = [&](int row, int c) {
      const int e = 3 * row + c;
      const V high = L::add16(L::mullo16(r[c], hi[e]), L::mulhi16(r[c], lo[e]));
      const V negative = L::or_(L::xor_(s[c], neg[e]), L::srai16(high, 15));
      const V mag = L::and_(high, low15);
      return L::sub16(L::xor_(mag, negative), negative);
    };
    uint32_t* rows[3] = {out->forward + i, out->lateral + i, out->vertical + i};
#pragma GCC unroll 3
    for (int row = 0; row < 3; ++row) {
      const V tn = term(row, 0), te = term(row, 1), tu = term(row, 2);
      const V sum = L::add16(L::add16(tn, te), tu);
      const V negative = L::srai16(L::adds16(L::adds16(tn, te), tu), 15);
      const V mag = L::sub16(L::xor_(sum, negative), negative);
      // Magnitude and sign words side by side: the ViewCoord of each position.
      const V sign = L::and_(negative, sign_bit);
      L::store_halves(rows[row], L::unpacklo16(mag, sign), L::unpackhi16(mag, sign));
    }
  }
}

}  // namespace vex
