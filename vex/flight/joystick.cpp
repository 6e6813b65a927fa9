#include "vex/flight/joystick.h"

namespace vex {

void joystick_to_keys(Game& /*g*/) {}
void enable_joystick(Game& /*g*/) {}

}  // namespace vex
