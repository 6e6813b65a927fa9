// State of the enemy behaviour.
#pragma once

#include <cstdint>

namespace vex {

struct EnemyState {
  uint8_t next_tank;  // slot of the next tank to move
};

}  // namespace vex
