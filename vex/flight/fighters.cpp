#include "vex/flight/fighters.h"
#include "vex/game.h"

namespace vex {

void reset_fighters(Game& /*g*/) {}
uint16_t world_random(Game& g, uint16_t lo, uint16_t hi) {
  uint16_t& x = g.s.fighters.world_seed;
  const uint16_t sum = static_cast<uint16_t>(x + 0x9248);
  x = static_cast<uint16_t>((sum >> 3) | (sum << 13));
  return static_cast<uint16_t>(lo + ((static_cast<uint32_t>(hi - lo) * x) >> 16));
}

void fly_fighters(Game& /*g*/) {}
void fighters_start_values(Game& /*g*/) {}

}  // namespace vex
