#include "vex/shell/score.h"

namespace vex {

void score_pause(Game& /*g*/) {}
void show_aces(Game& /*g*/) {}

}  // namespace vex
