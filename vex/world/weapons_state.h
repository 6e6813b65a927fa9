// State of the weapons and countermeasures.
#pragma once

#include <cstdint>

namespace vex {

struct WeaponState {
  uint8_t missile_flight = 0;  // 0: no missile in flight; else frames of flight left
  uint8_t chaff_count = 0;     // countermeasure stocks, 9 at mission start
  uint8_t flare_count = 0;
  uint8_t impact_delay = 0;         // frames from the bomb impact flash to the impact test
  uint16_t resupply_countdown = 0;  // frames until supplies reach a newly set site; 0 = none
  uint16_t missile_target = 0;      // slot of the missile's target, set by the lock-on
  uint16_t enemy_missile_life = 0;  // 0: no enemy missile; else frames left, 255 at launch
};

}  // namespace vex
