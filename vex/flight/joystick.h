// Joystick on the game port.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct JoystickState {
  uint8_t joystick_enabled = 0;  // 0 or 0xFF
};

void joystick_to_keys(Game& g);
void enable_joystick(Game& g);

}  // namespace vex
