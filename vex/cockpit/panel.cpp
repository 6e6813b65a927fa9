#include "vex/cockpit/panel.h"

#include "vex/shell/game.h"

namespace vex {

void update_panel(Game& /*g*/) {}
void save_left_display(Game& /*g*/) {}

}  // namespace vex
