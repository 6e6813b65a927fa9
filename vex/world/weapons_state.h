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
  // The enemy missile (object slot 13), launched by a SAM site or a fighter. One at a time.
  uint16_t enemy_missile_life = 0;  // 0: none in flight; otherwise frames left, 255 at launch
  uint8_t enemy_guidance = 0;       // kGuidanceRadar (decoyed by chaff) or kGuidanceHeat (flares)
  uint8_t track_lost = 0;           // 1 once the missile has lost the aircraft
  uint8_t jink_count = 0;           // alternating roll inputs counted against the missile
  uint8_t chaff_out = 0;            // 1 during the frame after chaff was dispensed
  uint8_t flares_out = 0;           // 1 during the frame after a flare was dispensed
  uint16_t aim_altitude = 0;        // the point the enemy missile flies to
  uint32_t aim_x = 0;
  uint32_t aim_z = 0;
  uint16_t missile_target = 0;  // slot of the own missile's target, set by the lock-on
  // The gun's tracer in view coordinates; tracer_x0 = 0 while none is running.
  int16_t tracer_x0 = 0;
  int16_t tracer_y0 = 0;
  int16_t tracer_x1 = 0;
  int16_t tracer_y1 = 0;
  int16_t tracer_size = 0;  // segment length, halved every frame
  // The predicted bomb impact point, also copied into the marker point (slot 49).
  uint32_t impact_x = 0;
  uint32_t impact_z = 0;
};

constexpr uint8_t kGuidanceRadar = 0;
constexpr uint8_t kGuidanceHeat = 1;
constexpr uint16_t kEnemyMissileLaunchLife = 255;
constexpr uint8_t kMissileLaunched = 255;  // missile_flight on the frame it leaves the rail
constexpr uint8_t kCountermeasureStock = 9;

}  // namespace vex
