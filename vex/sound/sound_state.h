// State of the sound effects.
#pragma once

#include <cstdint>

namespace vex {

struct SoundState {
  uint8_t sound_muted = 0;           // 1 while muted (key S); 0 at each new game
  uint8_t sound_request = 0;         // pending short noise bursts (cannon 8, incoming fire 16)
  uint16_t siren_frequency = 300;    // missile-alert tone, 300..390 Hz; 300 while no alert
  uint16_t whistle_frequency = 900;  // falling-bomb tone; 900 while no bomb falls
  uint8_t lock_beeps = 5;            // remaining calls of the lock beep; 5 while not locked
  uint8_t lock_beep_phase = 0;       // 1: the next lock-beep call sounds
  uint8_t slow_warble_phase = 0;     // 1: the next stall-warning call sounds
  uint16_t noise_seed = 0;           // noise generator state, 0 at the start of every burst
};

}  // namespace vex
