// Panel map, radar and targeting.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct RadarMapState {
  uint8_t lock_countdown = 0;  // counts down while a fighter is in the lock window; 0xFF = locked
};

constexpr uint8_t kLocked = 0xFF;
constexpr uint8_t kLockCountdownStart = 10;

void map_step(Game& g);
void lock_step(Game& g);
// Clears the panel map (block change, key 6, a counted kill).
void clear_map(Game& g);

}  // namespace vex
