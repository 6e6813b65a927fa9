#include "vex/world/weapons.h"
#include "vex/game.h"

namespace vex {

void weapons_step(Game& /*g*/) {}
void own_missile_step(Game& /*g*/) {}
void missile_reset(Game& /*g*/) {}
void tracer_reset(Game& /*g*/) {}
void enemy_missile_step(Game& /*g*/) {}

void weapons_start_values(Game& g) {
  g.s.weapons.enemy_missile_life = 0;
  g.s.weapons.enemy_guidance = kGuidanceRadar;
}

}  // namespace vex
