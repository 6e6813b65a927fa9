#include "vex/shell/menu.h"

#include "vex/shell/game.h"

namespace vex {

void run_menu(Game& /*g*/) {}
void apply_menu_choices(Game& /*g*/) {}
void check_mission_objective(Game& /*g*/) {}

}  // namespace vex
