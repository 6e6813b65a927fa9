#include "vex/cockpit/panel.h"

#include "vex/shell/game.h"

namespace vex {

void update_panel(Game& /*g*/) {}
void draw_fuel_bar(Game& /*g*/) {}
void save_left_display(Game& /*g*/) {}

}  // namespace vex
