#include "vex/cockpit/hud.h"

#include "vex/shell/game.h"

namespace vex {

void draw_hud(Game& /*g*/) {}

}  // namespace vex
