#include "vex/world/objects.h"

#include "vex/shell/game.h"

namespace vex {

void restore_world(Game& /*g*/) {}
void objects_reset(Game& /*g*/) {}
void lay_out_sams(Game& /*g*/) {}
void object_pass(Game& /*g*/) {}
void world_start_values(Game& /*g*/) {}

}  // namespace vex
