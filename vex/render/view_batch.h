// Many whole positions into view space under one matrix, a register's width of them at a
// time: the object pass rotates every slot this way. Each position's result is the one
// to_view_space_words gives.
#pragma once

#include <cstdint>
#include <cstring>

#include "vex/render/view_batch_lanes.h"
#include "vex/render/view_space.h"

namespace vex {

// The first n positions of `in` under the game's view matrix into `out` (n at most kBatchSize;
// the words past n up to the next multiple of 16 are read too, so they must be set).
void to_view_space_batch(const Game& g, const WordBatch& in, int n, CoordBatch* out);
// The same in the 16-byte form whatever the processor has (to_view_space_batch takes the AVX2
// form where there is one), so the tests hold both to the reference.
void to_view_space_batch_narrow(const Game& g, const WordBatch& in, int n, CoordBatch* out);

// Position i's camera record, and whether it lies behind the eye (what to_view_space_words
// returns).
inline void batch_view_point(const CoordBatch& c, int i, ViewPoint* out) {
  static_assert(sizeof(ViewPoint) == 12 && sizeof(ViewCoord) == 4);
  std::memcpy(&out->forward, &c.forward[i], 4);
  std::memcpy(&out->lateral, &c.lateral[i], 4);
  std::memcpy(&out->vertical, &c.vertical[i], 4);
}
inline bool batch_behind_eye(const CoordBatch& c, int i) { return (c.forward[i] >> 31) != 0; }

}  // namespace vex
