#include "vex/render/terrain.h"

#include "vex/shell/game.h"

namespace vex {

void draw_terrain(Game& /*g*/) {}
void place_mountains(Game& /*g*/) {}

}  // namespace vex
