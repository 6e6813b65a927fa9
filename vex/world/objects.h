// World objects: the object table, landing sites, the block grid and the SAM layouts, and the
// object pass that projects every object and queues its picture each frame.
//
// Positions: x (east) and z (north) are unsigned 32-bit; their high 16 bits are the square
// part, their low 16 bits the local part (one square is 65,536 units). A block is two squares
// east-west and one north-south: its column is the square part of x shifted right by one, its
// row the square part of z as a signed number.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vex/world/objects_state.h"

namespace vex {

struct Game;

struct SamOffset {
  uint32_t x;
  uint32_t z;
};
extern const SamOffset kSamLayoutTable[kSamLayouts][kSamSites];
alignas(kWorldAlign) extern const WorldState kWorldTemplate;

// Square parts and square-local comparison.
inline uint16_t square_part(uint32_t v) { return static_cast<uint16_t>(v >> 16); }
inline uint16_t local_part(uint32_t v) { return static_cast<uint16_t>(v & 0xFFFF); }
inline bool same_square(uint32_t a, uint32_t b) { return square_part(a) == square_part(b); }
// The true difference of the two local parts (a - b), without wrap-around.
inline int32_t local_difference(uint32_t a, uint32_t b) {
  return static_cast<int32_t>(local_part(a)) - static_cast<int32_t>(local_part(b));
}

inline int16_t block_col_of(uint32_t x) { return static_cast<int16_t>(square_part(x) >> 1); }
inline int16_t block_row_of(uint32_t z) { return static_cast<int16_t>(square_part(z)); }
inline bool in_foftrak(uint32_t x, uint32_t z) { return x < kFoftrakLimit && z < kFoftrakLimit; }

// The block map's entry for a block; blocks outside the FOFTRAK area are never surveyed.
uint8_t block_map_entry(const Game& g, int16_t col, int16_t row);
// Marks a block surveyed; nothing outside the FOFTRAK area.
void mark_block_surveyed(Game& g, int16_t col, int16_t row);

bool object_in_current_block(const Game& g, const WorldObject& o);
bool site_in_current_block(const Game& g, const LandingSite& s);
// Whether a position lies over a landing site's square (square-local on both axes).
bool position_over_site(uint32_t x, uint32_t z, const LandingSite& s);

void restore_world(Game& g);
void objects_reset(Game& g);
void lay_out_sams(Game& g);
// The block change: returns true when the panel map should then update the player's map
// position and trail (no change, or a change into a block with non-negative coordinates).
bool block_change(Game& g);
void object_pass(Game& g);
// Start values of a new game: current block 0,0 (surveyed), marker blink 0, next tank 39,
// map refresh flag.
void world_start_values(Game& g);

}  // namespace vex
