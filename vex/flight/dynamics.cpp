#include "vex/flight/aircraft.h"

#include "vex/shell/game.h"

namespace vex {

// Not built yet: the flight model.
void reset_flight(Game& /*g*/) {}
void step_flight(Game& /*g*/) {}
void burn_fuel(Game& /*g*/) {}

}  // namespace vex
