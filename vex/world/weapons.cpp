#include "vex/world/weapons.h"

namespace vex {

void weapons_step(Game& /*g*/) {}
void own_missile_step(Game& /*g*/) {}
void missile_reset(Game& /*g*/) {}
void tracer_reset(Game& /*g*/) {}
void weapons_start_values(Game& /*g*/) {}

}  // namespace vex
