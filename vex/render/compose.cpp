#include "vex/render/compose.h"

#include "vex/shell/game.h"

namespace vex {

void render_view(Game& /*g*/) {}

}  // namespace vex
