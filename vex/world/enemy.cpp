#include "vex/world/enemy.h"

namespace vex {

void tank_step(Game& /*g*/) {}
void sam_step(Game& /*g*/) {}
void threat_reset(Game& /*g*/) {}
void respawn_group(Game& /*g*/, int /*group*/) {}
void enemy_start_values(Game& /*g*/) {}

}  // namespace vex
