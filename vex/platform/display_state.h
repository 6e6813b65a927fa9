// State of the display: adapter flags, screen shake and effects.
#pragma once

#include <cstdint>

namespace vex {

struct DisplayState {
  uint16_t adapter_cga = 0;   // 0xFFFF or 0
  uint16_t adapter_ega = 0;   // 0xFFFF or 0
  uint16_t shake_active = 0;  // 0 or 0xFFFF
  uint16_t shake_phase = 0;   // 0..3
  uint8_t effect_shown = 0;   // 0xFF while a red-out or black-out was the last frame shown
};

}  // namespace vex
