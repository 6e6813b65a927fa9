// State of the enemy behaviour.
#pragma once

#include <cstdint>

namespace vex {

struct EnemyState {
  uint16_t next_tank_slot;    // the tank moved in the next frame, 39 down to 28
  uint16_t sam_lock_delay;    // tracking site-frames until the launch count starts
  uint16_t sam_launch_delay;  // further tracking site-frames until a launch
};

// The home base: where the player starts, and where an overrun landing site is moved.
constexpr uint32_t kHomeBaseX = 12288;
constexpr uint32_t kHomeBaseZ = 36864;

}  // namespace vex
