#include "vex/world/radar_map.h"

namespace vex {

void map_step(Game& /*g*/) {}
void lock_step(Game& /*g*/) {}
void clear_map(Game& /*g*/) {}

}  // namespace vex
