/*
 * Steps the caller's seed, then scales it into the range.
 */
#include "vex/sound/noise.h"

namespace vex {

uint16_t next_noise(uint16_t* seed, uint16_t lo, uint16_t hi) {
  const uint16_t x = static_cast<uint16_t>(*seed + 0x9248);
  *seed = static_cast<uint16_t>((x >> 3) | (x << 13));
  const uint32_t span = static_cast<uint16_t>(hi - lo);
  // Seed 0 steps to 4681; for 256 to 4096 this gives 256 + 274 = 530.
  return static_cast<uint16_t>(lo + ((span * *seed) >> 16));
}

}  // namespace vex
