// State of the panel map, radar and targeting.
#pragma once

#include <cstdint>

namespace vex {

struct RadarMapState {
  uint8_t lock_countdown = 0;    // counts down while a fighter is in the lock window; 0xFF = locked
  uint8_t blink_phase = 0;       // 0/1: landing-site symbols, site markers in the view, lock box
  uint8_t map_just_cleared = 0;  // 1 from a map clear to the end of that frame's map step
};

constexpr uint8_t kLocked = 0xFF;
constexpr uint8_t kLockCountdownStart = 10;

}  // namespace vex
