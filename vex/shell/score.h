// Score and the greatest-aces table.
#pragma once

#include <cstdint>

#include "vex/shell/score_state.h"

namespace vex {

struct Game;

void score_pause(Game& g);
void show_aces(Game& g);

}  // namespace vex
