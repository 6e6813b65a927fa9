// Joystick on the game port.
#pragma once

#include <cstdint>

#include "vex/flight/joystick_state.h"

namespace vex {

struct Game;

void joystick_to_keys(Game& g);
void enable_joystick(Game& g);

}  // namespace vex
