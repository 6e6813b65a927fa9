// Joystick on the game port: stick one's axes and its second button become the cursor keys
// and Space in the key-state table, so everything downstream (and a recorded demo) sees keys.
#pragma once

#include <cstdint>

#include "vex/flight/joystick_state.h"

namespace vex {

struct Game;

// Direction bits of stick_directions().
constexpr uint8_t kStickForward = 0x01;  // Y below its low limit
constexpr uint8_t kStickBack = 0x02;     // Y above its high limit
constexpr uint8_t kStickLeft = 0x04;     // X below its low limit
constexpr uint8_t kStickRight = 0x08;    // X above its high limit
constexpr uint8_t kStickFire = 0x10;     // stick one's second button held

// Measures the four axes and reads the buttons.
void read_stick(Game& g);
// Measures once and takes the present position as the centre, 20 counts either way.
void calibrate_stick(Game& g);
// Measures and returns the direction bits above.
uint8_t stick_directions(Game& g);
// J switches the joystick on: enabled, then calibrated (the stick should be centred).
void enable_joystick(Game& g);
// Turns the stick into key presses; keys change only when a position changes, so the real
// keys keep working while the stick is still.
void joystick_to_keys(Game& g);
// At each new game, with the other control latches: the next reading writes every key.
void joystick_clear_states(Game& g);

}  // namespace vex
