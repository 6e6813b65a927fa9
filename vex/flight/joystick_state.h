// State of the joystick.
#pragma once

#include <cstdint>

namespace vex {

struct JoystickState {
  uint8_t joystick_enabled = 0;  // 0 or 0xFF
};

}  // namespace vex
