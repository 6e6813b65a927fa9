#include "vex/render/sprites.h"

#include "vex/shell/game.h"

namespace vex {

void draw_sprite_queue(Game& /*g*/) {}

}  // namespace vex
