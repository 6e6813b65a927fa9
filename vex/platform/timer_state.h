// State of the frame timer.
#pragma once

#include <cstdint>

namespace vex {

struct TimerState {
  uint16_t elapsed_s = 0;
  uint16_t elapsed_ms = 0;
  uint16_t elapsed_us = 0;
  uint16_t tick_start = 0;  // BIOS tick count at timer_start (low word)
  uint16_t frame_count = 0;
  uint8_t slow_machine = 0;  // 0 or 0xFF
  uint64_t start_us = 0;     // machine clock at timer_start: padding ends the frame on target
};

}  // namespace vex
