// State of the sound effects.
#pragma once

#include <cstdint>

namespace vex {

struct SoundState {
  uint8_t sound_muted = 0;    // 1 while muted (key S); 0 at each new game
  uint8_t sound_request = 0;  // count of pending short noise bursts
};

}  // namespace vex
