// The noise generator of the bursts: the game's random rule with its own seed.
#pragma once

#include <cstdint>

namespace vex {

// x := rotate-right-by-3(x + 0x9248) on 16 bits; returns lo + ((hi - lo) * x) >> 16.
uint16_t next_noise(uint16_t* seed, uint16_t lo, uint16_t hi);

}  // namespace vex
