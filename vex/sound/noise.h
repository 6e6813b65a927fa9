// The noise generator of the bursts: the game's random rule with its own seed.
#pragma once

#include <cstdint>

namespace vex {

// x := rotate-right-by-3(x + 0x9248) on 16 bits; returns lo + ((hi - lo) * x) >> 16.
// Inline: a burst takes one step per pass, hundreds in a row.
inline uint16_t next_noise(uint16_t* seed, uint16_t lo, uint16_t hi) {
  const uint16_t x = static_cast<uint16_t>(*seed + 0x9248);
  *seed = static_cast<uint16_t>((x >> 3) | (x << 13));
  const uint32_t span = static_cast<uint16_t>(hi - lo);
  return static_cast<uint16_t>(lo + ((span * *seed) >> 16));
}

}  // namespace vex
