// State of demo recording and replay, and the buffer of recorded key changes.
#pragma once

#include <cstdint>

namespace vex {

struct DemoState {
  uint8_t demo_recording = 0;  // 0 or 0xFF
  uint8_t demo_replaying = 0;  // 0 or 0xFF
};

struct DemoBuffer {};

}  // namespace vex
