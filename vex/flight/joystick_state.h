// State of the joystick.
#pragma once

#include <cstdint>

namespace vex {

// Positions of an axis, as indices into its state bytes.
enum StickPosition : uint8_t { kStickLow = 0, kStickCentre = 1, kStickHigh = 2 };

struct JoystickState {
  uint8_t joystick_enabled = 0;  // 0 or 0xFF; toggled by J, kept from game to game
  uint8_t stick_count[4] = {};   // last one-shot counts: stick one X, Y; stick two X, Y
  uint8_t stick_buttons = 0;     // the port's status byte after the measurement
  uint8_t stick_low[4] = {};     // dead zone per axis, from the calibration
  uint8_t stick_high[4] = {};
  // Which position of each used axis was last turned into keys: 0xFF for that one.
  uint8_t x_axis_state[3] = {};
  uint8_t y_axis_state[3] = {};
  uint8_t fire_button_state = 0;  // 0xFF while the button is known to be down
};

}  // namespace vex
