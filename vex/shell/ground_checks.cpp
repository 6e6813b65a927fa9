#include "vex/shell/ground_checks.h"

#include "vex/shell/game.h"

namespace vex {

void ground_checks(Game& /*g*/) {}
void show_debriefing(Game& /*g*/) {}
void mission_end_start_values(Game& /*g*/) {}

}  // namespace vex
