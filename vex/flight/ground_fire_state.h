// State of the ground fire.
#pragma once

#include <cstdint>

namespace vex {

struct GroundFireState {
  uint8_t launch_step = 0;   // 0 none; 1..16 = frame of the missile-launch picture sequence
  uint8_t damage_level = 0;  // hits taken, 0..4
};

}  // namespace vex
