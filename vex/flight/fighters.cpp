#include "vex/flight/fighters.h"

namespace vex {

void reset_fighters(Game& /*g*/) {}
void fly_fighters(Game& /*g*/) {}
void fighters_start_values(Game& /*g*/) {}

}  // namespace vex
